#include "demo_process.h"
#include "end_with_test.h"

#include <QDeadlineTimer>
#include <QFile>

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kStartDeadlineMs = 15000;

Answer toAnswer(const httplib::Result& result) {
    Answer answer;
    if (!result) {
        return answer;
    }
    answer.status = result->status;
    answer.body = result->body;
    answer.json = Json::parse(answer.body, nullptr, false);
    if (result->has_header("Idempotency-Key")) {
        answer.idempotencyKey = result->get_header_value("Idempotency-Key");
    }
    return answer;
}

httplib::Headers headers(const std::string& token, const std::string& idempotencyKey,
                         const std::string& orderType) {
    httplib::Headers h{{"Accept", "application/json"}};
    if (!orderType.empty()) {
        h.emplace("x-status-order", orderType);
    }
    if (!token.empty()) {
        h.emplace("Authorization", "Bearer " + token);
    }
    if (!idempotencyKey.empty()) {
        h.emplace("Idempotency-Key", idempotencyKey);
    }
    return h;
}

} // namespace

QString demoServerPath() {
    return QStringLiteral(DEMO_SERVER_PATH);
}

DemoProcess::~DemoProcess() {
    stop();
}

bool DemoProcess::start(const QStringList& arguments) {
    process_.setProgram(demoServerPath());
    process_.setArguments(arguments);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    endWithTest(process_);
    process_.start();
    if (!process_.waitForStarted(kStartDeadlineMs)) {
        return false;
    }
    const QDeadlineTimer deadline(kStartDeadlineMs);
    while (!process_.canReadLine()) {
        if (deadline.hasExpired() ||
            !process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            return false;
        }
    }
    const QByteArray line = process_.readLine().trimmed();
    if (!line.startsWith("listening on ")) {
        return false;
    }
    port_ = line.mid(13).toInt();
    return port_ > 0;
}

int DemoProcess::stop() {
    if (process_.state() == QProcess::NotRunning) {
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }
    process_.terminate();
    if (!process_.waitForFinished(kStartDeadlineMs)) {
        process_.kill();
        process_.waitForFinished();
        return -1;
    }
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

DemoServer::DemoServer(const QStringList& extraArguments) {
    restart(extraArguments);
}

bool DemoServer::restart(const QStringList& extraArguments) {
    process_.stop();
    started_ =
        process_.start(QStringList{"--port", "0", "--data", dataDir_.path()} + extraArguments);
    return started_;
}

Answer DemoServer::get(const std::string& path, const std::string& token) {
    httplib::Client client("127.0.0.1", port());
    return toAnswer(client.Get(path.c_str(), headers(token, {}, orderType_)));
}

Answer DemoServer::send(const std::string& method, const std::string& path, const std::string& body,
                        const std::string& token, const std::string& idempotencyKey) {
    httplib::Client client("127.0.0.1", port());
    const auto h = headers(token, idempotencyKey, orderType_);
    const char* type = "application/json";
    if (method == "POST") {
        return toAnswer(client.Post(path.c_str(), h, body, type));
    }
    if (method == "PATCH") {
        return toAnswer(client.Patch(path.c_str(), h, body, type));
    }
    if (method == "DELETE") {
        return toAnswer(client.Delete(path.c_str(), h, body, type));
    }
    return toAnswer(client.Get(path.c_str(), h));
}

Answer DemoServer::post(const std::string& path, const Json& body, const std::string& token,
                        const std::string& idempotencyKey) {
    return send("POST", path, body.dump(), token, idempotencyKey);
}

std::string DemoServer::login(const std::string& user, const std::string& password) {
    const Answer answer =
        post("/api/v1/login", {{"email", user}, {"password", password}, {"role", 5}});
    if (answer.status != 200 || !answer.json.is_object() || !answer.json["token"].is_string()) {
        return {};
    }
    return answer.json["token"].get<std::string>();
}

DemoPrinter::DemoPrinter() {
    started_ = process_.start({"--printer", "0", "--out", dir_.filePath("tickets.txt")});
}

QString DemoPrinter::tickets() const {
    QFile file(dir_.filePath("tickets.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

int connectToLoopback(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
