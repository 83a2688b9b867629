#pragma once

#include <httplib.h>

namespace demo {

// The installer file that the cloud store's "app"/"update" document links to: a small
// stand-in with a fixed size, so a client can tell a whole download from a cut-off one.
void registerDownloadRoutes(httplib::Server& server);

// Its bytes, for tests that compare.
const std::string& demoInstaller();

} // namespace demo
