#include "answer_faults.h"

#include "connection_sockets.h"

#include <csignal>
#include <string>
#include <thread>

#include <sys/socket.h>

namespace demo {

namespace {

void sendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(n);
    }
}

// The status line and headers of the whole answer, then the first half of its body.
std::string cutAnswer(const httplib::Response& res) {
    std::string out =
        "HTTP/1.1 " + std::to_string(res.status) + (res.status == 200 ? " OK" : " Error") + "\r\n";
    for (const auto& [name, value] : res.headers) {
        if (name != "Content-Length" && name != "Connection" && name != "Keep-Alive") {
            out += name + ": " + value + "\r\n";
        }
    }
    out += "Content-Length: " + std::to_string(res.body.size()) + "\r\nConnection: close\r\n\r\n";
    return out + res.body.substr(0, res.body.size() / 2);
}

} // namespace

httplib::Server::Handler answerFaults(FaultPlan& plan) {
    // What the library writes after a fault closed the connection must fail, not end the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    return [&plan](const httplib::Request& req, httplib::Response& res) {
        const AnswerFault fault = plan.nextAnswer(req.method + " " + req.path);
        if (fault == AnswerFault::late) {
            std::this_thread::sleep_for(plan.options().delay);
            return;
        }
        if (fault == AnswerFault::none) {
            return;
        }
        const int fd = connectionSocket(req.local_port, req.remote_port);
        if (fd < 0) {
            return;
        }
        // An answer without a body cannot be cut: it is dropped.
        if (fault == AnswerFault::cut && !res.body.empty()) {
            sendAll(fd, cutAnswer(res));
        }
        ::shutdown(fd, SHUT_RDWR);
    };
}

} // namespace demo
