#include "fake_printer.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>

namespace {

// A trickling printer stops after this many bytes, so a server that never gives up still
// ends the test instead of hanging it.
constexpr int kMaxTrickledBytes = 150;
constexpr int kTrickleEveryMs = 100;

void resetOnClose(int fd) {
    const linger abort{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
}

} // namespace

FakePrinter::FakePrinter(Ending ending)
    : listener_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 4);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this, ending] { serve(ending); });
}

FakePrinter::~FakePrinter() {
    release();
    // A printer never connected to is woken by a connection of its own.
    if (connectedFuture_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port_));
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::close(fd);
    }
    thread_.join();
    ::close(listener_);
}

bool FakePrinter::connectedWithin(int timeoutMs) {
    return connectedFuture_.wait_for(std::chrono::milliseconds(timeoutMs)) ==
           std::future_status::ready;
}

void FakePrinter::release() {
    if (!releasedOnce_.exchange(true)) {
        release_.set_value();
    }
}

bool FakePrinter::released(int waitMs) {
    return releaseFuture_.wait_for(std::chrono::milliseconds(waitMs)) == std::future_status::ready;
}

void FakePrinter::serve(Ending ending) {
    const int client = ::accept(listener_, nullptr, nullptr);
    connected_.set_value();
    char buffer[4096];
    if (ending != Ending::earlyStop && ending != Ending::hang) {
        while (::recv(client, buffer, sizeof buffer, 0) > 0) {
        }
    }
    if (ending == Ending::silent || ending == Ending::hang) {
        releaseFuture_.wait();
    }
    if (ending == Ending::trickle) {
        for (int sent = 0; sent < kMaxTrickledBytes && !released(kTrickleEveryMs); ++sent) {
            if (::send(client, "\x10", 1, MSG_NOSIGNAL) != 1) {
                break;
            }
        }
    }
    if (ending == Ending::reset || ending == Ending::earlyStop || ending == Ending::hang) {
        resetOnClose(client);
    }
    ::close(client);
}
