#pragma once

#include "closed_port.h"

#include <QMetaType>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

using Json = nlohmann::ordered_json;
Q_DECLARE_METATYPE(Json)

// The demo executable built with these tests.
QString demoServerPath();

struct Answer {
    int status = 0; // 0 when no answer came
    std::string body;
    Json json;                                 // discarded when the body is not JSON
    std::optional<std::string> idempotencyKey; // the "Idempotency-Key" the answer carried back
};

// One run of the demo executable (server or printer simulator), started with the given
// arguments; the port is read from its "listening on" line.
class DemoProcess {
public:
    DemoProcess() = default;
    ~DemoProcess();
    DemoProcess(const DemoProcess&) = delete;
    DemoProcess& operator=(const DemoProcess&) = delete;

    bool start(const QStringList& arguments);
    int port() const { return port_; }
    // SIGTERM, then the exit code (-1 when it did not exit cleanly in time).
    int stop();

private:
    QProcess process_;
    int port_ = 0;
};

// The restaurant server on a free port with its own data folder.
class DemoServer {
public:
    explicit DemoServer(const QStringList& extraArguments = {});
    bool started() const { return started_; }
    int port() const { return process_.port(); }
    QString dataDir() const { return dataDir_.path(); }
    // Stops and starts again on the same data folder (and a new port).
    bool restart(const QStringList& extraArguments = {});
    int stop() { return process_.stop(); }

    Answer get(const std::string& path, const std::string& token = {});
    Answer send(const std::string& method, const std::string& path, const std::string& body,
                const std::string& token = {}, const std::string& idempotencyKey = {});
    Answer post(const std::string& path, const Json& body, const std::string& token = {},
                const std::string& idempotencyKey = {});
    // The "x-status-order" header sent from now on; empty sends none.
    void setOrderType(const std::string& type) { orderType_ = type; }
    std::string login(const std::string& user = "waiter@zadirav.vn",
                      const std::string& password = "123456");

private:
    QTemporaryDir dataDir_;
    DemoProcess process_;
    bool started_ = false;
    std::string orderType_ = "2";
};

// A printer simulator writing to a file of its own.
class DemoPrinter {
public:
    DemoPrinter();
    bool started() const { return started_; }
    int port() const { return process_.port(); }
    QString tickets() const;
    int stop() { return process_.stop(); }

private:
    QTemporaryDir dir_;
    DemoProcess process_;
    bool started_ = false;
};

// A plain socket connected to 127.0.0.1:port, for requests the HTTP client cannot make; -1
// when the connection fails.
int connectToLoopback(int port);
