#pragma once

// The demo restaurant a journey runs against, in a folder of its own: printer simulators, each
// writing <name>.txt there, and the server on a free loopback port with its data in server/
// and those printers. Everything stops when it goes out of scope.
//
//   DemoRestaurant restaurant;
//   QVERIFY(restaurant.start({{"kitchen", "kitchen"}, {"bill", "bill"}}));
//   ApiConfig::changeApi(restaurant.apiBase());
//   QVERIFY(restaurant.tickets("kitchen").contains(...));

#include "demo_run.h"

#include <QTemporaryDir>
#include <map>
#include <memory>

class DemoRestaurant {
public:
    // The demo server built beside the tests.
    DemoRestaurant()
        : DemoRestaurant(demoServerPath()) {}
    explicit DemoRestaurant(QString program)
        : m_program(std::move(program))
        , m_server(m_program) {}

    // Only this file's object knows the build folder, so the tests' own objects are alike in
    // every clone and share the compiler cache.
    static QString demoServerPath();

    // `printers`: which simulator serves each of the server's printers ("kitchen", "bar",
    // "bill"); one simulator may serve several. `serverOptions` go to the server as well.
    bool start(const std::map<QString, QString>& printers = {},
               const QStringList& serverOptions = {});
    int port() const { return m_server.port(); }
    // "http://127.0.0.1:<port>/api"
    QString apiBase() const;

    void stopServer() { m_server.stop(); }
    // The server again, on its earlier port and data.
    bool startServerAgain();
    // A simulator again on its port, with `extraArguments` (e.g. its faults).
    bool restartPrinter(const QString& name, const QStringList& extraArguments = {});

    // What a simulator printed so far; "" before its first ticket.
    QString tickets(const QString& printer) const;
    QString ticketFile(const QString& printer) const;

private:
    QString m_program;
    QTemporaryDir m_dir;
    std::map<QString, std::unique_ptr<DemoRun>> m_printers;
    DemoRun m_server;
    QStringList m_serverArguments; // without the port
};
