#include "printer_connection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>

namespace demo {

namespace {

class Socket {
public:
    Socket()
        : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
    ~Socket() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

using Clock = std::chrono::steady_clock;

// Every wait of one exchange counts against the same deadline, so a printer that trickles a
// byte now and then cannot stretch it.
bool waitFor(int fd, short events, Clock::time_point deadline) {
    pollfd p{fd, events, 0};
    int rc;
    do {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
        rc = ::poll(&p, 1, static_cast<int>(std::min<std::int64_t>(left, 60000)));
    } while ((rc < 0 && errno == EINTR) || (rc == 0 && Clock::now() < deadline));
    return rc > 0;
}

bool connectWithTimeout(int fd, const sockaddr_in& address, Clock::time_point deadline) {
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (errno != EINPROGRESS || !waitFor(fd, POLLOUT, deadline)) {
            return false;
        }
        int error = 0;
        socklen_t length = sizeof error;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
            return false;
        }
    }
    return true;
}

bool writeAll(int fd, const std::string& data, Clock::time_point deadline) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        if (!waitFor(fd, POLLOUT, deadline)) {
            return false;
        }
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        }
        sent += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    return true;
}

// A printer closes its side once the whole ticket is on paper (the simulator: on file); a
// reset or a printer that stays silent may have lost it.
bool awaitPeerClose(int fd, Clock::time_point deadline) {
    char buffer[256];
    while (waitFor(fd, POLLIN, deadline)) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n == 0) {
            return true;
        }
        if (n < 0 && errno != EINTR && errno != EAGAIN) {
            return false;
        }
    }
    return false;
}

} // namespace

bool sendToPrinter(const std::string& ip, int port, const std::string& data,
                   std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (port <= 0 || port > 65535 || ::inet_pton(AF_INET, ip.c_str(), &address.sin_addr) != 1 ||
        (ntohl(address.sin_addr.s_addr) >> 24) != 127) {
        return false;
    }
    Socket socket;
    return socket.fd() >= 0 && connectWithTimeout(socket.fd(), address, deadline) &&
           writeAll(socket.fd(), data, deadline) && ::shutdown(socket.fd(), SHUT_WR) == 0 &&
           awaitPeerClose(socket.fd(), deadline);
}

std::unique_lock<std::mutex> printerTurn(const std::string& ip, int port) {
    static std::mutex registry;
    static std::map<std::string, std::unique_ptr<std::mutex>> turns;
    std::mutex* turn = nullptr;
    {
        const std::lock_guard<std::mutex> guard(registry);
        auto& slot = turns[ip + ":" + std::to_string(port)];
        if (!slot) {
            slot = std::make_unique<std::mutex>();
        }
        turn = slot.get();
    }
    return std::unique_lock<std::mutex>(*turn);
}

} // namespace demo
