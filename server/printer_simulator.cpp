#include "printer_simulator.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace demo {

namespace {

constexpr int kIdleTimeoutMs = 5000;
// How much of a ticket a printer that cuts the connection takes in first.
constexpr std::size_t kCutAfterBytes = 16;

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// The closing then resets the connection: the sender learns at once that the ticket was not
// taken.
void resetOnClose(int fd) {
    const linger abort{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
}

} // namespace

PrinterSimulator::PrinterSimulator(int port, std::filesystem::path out, FaultOptions faults)
    : out_(std::move(out))
    , faults_(faults) {
    if (::pipe2(wake_, O_CLOEXEC) != 0) {
        fail("pipe");
    }
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) {
        fail("socket");
    }
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0) {
        fail("cannot listen on port " + std::to_string(port));
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
}

PrinterSimulator::~PrinterSimulator() {
    for (int fd : {listener_, wake_[0], wake_[1]}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

void PrinterSimulator::run() {
    for (;;) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("poll");
        }
        if (fds[1].revents != 0) {
            return;
        }
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) {
            const PrinterFault fault =
                faults_.options().enabled() ? faults_.nextConnection() : PrinterFault::none;
            if (fault == PrinterFault::none) {
                serve(client);
            } else {
                serveFaulty(client, fault);
            }
            ::close(client);
        }
    }
}

void PrinterSimulator::stop() {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wake_[1], &byte, 1);
}

// Reads until the sender closes its side, then files the ticket before closing ours, so the
// sender knows the ticket is on file once it sees the close.
void PrinterSimulator::serve(int client) {
    std::string ticket;
    char buffer[4096];
    for (;;) {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, kIdleTimeoutMs) <= 0) {
            break;
        }
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) {
            break;
        }
        ticket.append(buffer, static_cast<std::size_t>(n));
    }
    if (!ticket.empty()) {
        append(ticket);
    }
}

// A connection that sends nothing (a printer check) still ends cleanly when it is cut: only a
// ticket is cut.
void PrinterSimulator::serveFaulty(int client, PrinterFault fault) {
    if (fault == PrinterFault::refuse) {
        resetOnClose(client);
        return;
    }
    char buffer[kCutAfterBytes];
    pollfd p{client, POLLIN, 0};
    if (::poll(&p, 1, kIdleTimeoutMs) > 0 && ::recv(client, buffer, sizeof buffer, 0) > 0) {
        resetOnClose(client);
    }
}

void PrinterSimulator::append(const std::string& ticket) {
    ++count_;
    std::ofstream file(out_, std::ios::app | std::ios::binary);
    file << "===== BEGIN TICKET " << count_ << " =====\n"
         << ticket << (ticket.back() == '\n' ? "" : "\n") << "===== END TICKET " << count_
         << " =====\n";
}

} // namespace demo
