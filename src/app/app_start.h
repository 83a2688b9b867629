#pragma once

#include "core/services/firebase_options.h"

#include <QCoroTask>

#include <optional>

class QQmlApplicationEngine;
class QQmlEngine;

// The app's entry: creates the application, runs startApp and the event loop.
int runApp(int argc, char* argv[]);

// Names the application (and so its data folder); call right after creating it.
void configureApplication();

// Start-up after the application exists: starts the cloud store when its settings are set
// (on every platform: the setup screen reads its ready-made configurations there), loads the
// stored login into memory, resets the order type and shows the root. False when the root
// cannot be loaded.
bool startApp(QQmlApplicationEngine& engine, const std::optional<FirebaseOptions>& cloud =
                                                 DefaultFirebaseOptions::currentPlatform());

// Loads the stored login and order type into memory (opening the device store); a store that
// cannot be read is logged and left to the login check.
QCoro::Task<> loadStoredLogin();

// What every engine showing the app's QML needs: the controls style, the import path and
// the on-disk cache of network images, and asynchronous QML built in short slices.
void prepareEngine(QQmlEngine& engine);
