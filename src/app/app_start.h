#pragma once

class QQmlApplicationEngine;
class QQmlEngine;

// The app's entry: creates the application, runs startApp and the event loop.
int runApp(int argc, char* argv[]);

// Names the application (and so its data folder); call right after creating it.
void configureApplication();

// Start-up after the application exists: loads the stored login into memory, resets the
// order type and shows the root. False when the root cannot be loaded.
bool startApp(QQmlApplicationEngine& engine);

// What every engine showing the app's QML needs: the controls style, the import path and
// the on-disk cache of network images.
void prepareEngine(QQmlEngine& engine);
