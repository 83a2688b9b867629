#include "test_registry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMap>
#include <QtTest>

#include <cstdio>
#include <vector>

namespace TestRegistry {
namespace {

struct Entry {
    Application application;
    Factory factory;
};

// Filled while the executable's statics are initialised, so it must exist before the first.
QMap<QString, Entry>& entries() {
    static QMap<QString, Entry> registered;
    return registered;
}

int runTest(const Entry& entry, int argc, char** argv) {
    // As QTEST_MAIN: the application first, then the test object.
    std::unique_ptr<QCoreApplication> app;
    if (entry.application == Application::Gui) {
        app = std::make_unique<QGuiApplication>(argc, argv);
        app->setAttribute(Qt::AA_Use96Dpi, true);
    } else if (entry.application == Application::Core) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    const std::unique_ptr<QObject> test = entry.factory();
    return QTest::qExec(test.get(), argc, argv);
}

} // namespace

bool add(const char* sourceFile, Application application, Factory factory) {
    const QString name = QFileInfo(QString::fromUtf8(sourceFile)).completeBaseName();
    Q_ASSERT(!entries().contains(name));
    entries().insert(name, Entry{application, std::move(factory)});
    return true;
}

int run(int argc, char** argv) {
    const auto found =
        argc > 1 ? entries().constFind(QString::fromUtf8(argv[1])) : entries().constEnd();
    if (found == entries().constEnd()) {
        std::fprintf(stderr, "usage: %s TEST [QtTest arguments]\ntests:", argv[0]);
        for (const QString& name : entries().keys())
            std::fprintf(stderr, " %s", qPrintable(name));
        std::fprintf(stderr, "\n");
        return 2;
    }
    // The test sees its own arguments only, as when it had its own executable.
    std::vector<char*> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    return runTest(*found, count, arguments.data());
}

} // namespace TestRegistry
