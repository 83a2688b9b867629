#pragma once

class QQmlEngine;

// Start-up of the app: prepares the device, loads the stored login, shows the root.
int runApp(int argc, char* argv[]);

// What every engine showing the app's QML needs: import path, image cache, dialogs.
void prepareEngine(QQmlEngine& engine);
