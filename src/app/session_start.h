#pragma once

// A sign-in starts a new session: whatever the previous waiter's session held in memory (the
// selected order, the menu, possibly from another restaurant's server, the order type shown)
// is dropped, so the home screen shows only what belongs to the new one.
void startNewSession();
