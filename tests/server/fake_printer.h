#pragma once

#include <atomic>
#include <future>
#include <thread>

// A raw printer on loopback that takes one connection and ends it its way.
class FakePrinter {
public:
    enum class Ending {
        close,     // closes once the ticket is read: the ticket is taken
        reset,     // resets the connection after reading
        silent,    // reads and keeps the connection open until released
        earlyStop, // resets before reading anything
        hang,      // accepts and reads nothing until released, then resets
        trickle    // reads, then sends a status byte every 100 ms until released
    };

    explicit FakePrinter(Ending ending);
    ~FakePrinter();
    FakePrinter(const FakePrinter&) = delete;
    FakePrinter& operator=(const FakePrinter&) = delete;

    int port() const { return port_; }
    // Whether the connection was taken within `timeoutMs`.
    bool connectedWithin(int timeoutMs);
    // Ends the connection now (a hung or silent printer: by a reset).
    void release();

private:
    void serve(Ending ending);
    bool released(int waitMs);

    int listener_;
    int port_ = 0;
    std::promise<void> connected_;
    std::future<void> connectedFuture_ = connected_.get_future();
    std::promise<void> release_;
    std::shared_future<void> releaseFuture_ = release_.get_future().share();
    std::atomic<bool> releasedOnce_{false};
    std::thread thread_;
};
