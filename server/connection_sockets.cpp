#include "connection_sockets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace demo {

namespace {

// The peer's port of a connected IPv4 socket whose local end is on `port`, or -1.
int peerPortOn(int fd, int port) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) {
        return -1;
    }
    sockaddr_in local{};
    sockaddr_in peer{};
    socklen_t localLength = sizeof local;
    socklen_t peerLength = sizeof peer;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 ||
        local.sin_family != AF_INET || ntohs(local.sin_port) != port ||
        ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0) {
        return -1;
    }
    return ntohs(peer.sin_port);
}

template <class Visit> void forEachConnection(int port, Visit visit) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const int fd = std::stoi(entry.path().filename().string());
        if (const int peerPort = peerPortOn(fd, port); peerPort >= 0 && !visit(fd, peerPort)) {
            return;
        }
    }
}

} // namespace

std::vector<int> connectionsToPort(int port) {
    std::vector<int> sockets;
    forEachConnection(port, [&](int fd, int) {
        sockets.push_back(fd);
        return true;
    });
    return sockets;
}

int connectionSocket(int port, int peerPort) {
    int found = -1;
    forEachConnection(port, [&](int fd, int peer) {
        found = peer == peerPort ? fd : -1;
        return found < 0;
    });
    return found;
}

} // namespace demo
