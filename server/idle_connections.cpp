#include "idle_connections.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace demo {

namespace {

bool isConnectionToPort(int fd, int port) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) {
        return false;
    }
    sockaddr_in local{};
    sockaddr_in peer{};
    socklen_t localLength = sizeof local;
    socklen_t peerLength = sizeof peer;
    return ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) == 0 &&
           local.sin_family == AF_INET && ntohs(local.sin_port) == port &&
           ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0;
}

} // namespace

// The library keeps no list of its connections, so they are found among the process's open
// descriptors.
void closeIdleConnections(int port) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const std::string name = entry.path().filename().string();
        const int fd = std::stoi(name);
        if (isConnectionToPort(fd, port)) {
            ::shutdown(fd, SHUT_RD);
        }
    }
}

} // namespace demo
