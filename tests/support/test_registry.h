// Test classes register themselves here, so every test file links into one executable that runs
// the test named by its first argument: `unit_tests test_login [QtTest arguments...]`.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace TestRegistry {

// The application a test runs under, as QTEST_APPLESS_MAIN, QTEST_GUILESS_MAIN and QTEST_MAIN.
enum class Application { None, Core, Gui };

using Factory = std::function<std::unique_ptr<QObject>()>;

// Registers the test named after its source file's base name.
bool add(const char* sourceFile, Application application, Factory factory);

// Runs the test named by argv[1] with the remaining arguments.
int run(int argc, char** argv);

} // namespace TestRegistry

#define ZADIRAV_TEST_REGISTER(TestObject, application)                                             \
    [[maybe_unused]] static const bool zadiravTestRegistered =                                     \
        TestRegistry::add(__FILE__, TestRegistry::Application::application,                        \
                          [] { return std::unique_ptr<QObject>(new TestObject); });

#define ZADIRAV_TEST_MAIN(TestObject) ZADIRAV_TEST_REGISTER(TestObject, Gui)
#define ZADIRAV_TEST_GUILESS_MAIN(TestObject) ZADIRAV_TEST_REGISTER(TestObject, Core)
#define ZADIRAV_TEST_APPLESS_MAIN(TestObject) ZADIRAV_TEST_REGISTER(TestObject, None)
