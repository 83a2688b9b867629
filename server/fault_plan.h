#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>

namespace demo {

// Fault mode: a share of the requests (or printer connections) goes wrong after its work is
// done, so clients can be tried against lost, late and cut answers. Off while the rate is 0.
struct FaultOptions {
    std::uint64_t seed = 1;
    double rate = 0.0;                     // share of requests faulted, 0..1
    std::chrono::milliseconds delay{2000}; // how late a late answer comes
    // Where each fault is written as it is drawn ("3 late POST /api/v1/confirm-orders"), so a
    // client can tell which of its answers were meant to go wrong; empty writes none.
    std::filesystem::path log;

    bool enabled() const { return rate > 0.0; }
};

// What goes wrong with one answer of the server.
enum class AnswerFault { none, drop, late, cut };
// What goes wrong with one connection to a printer simulator.
enum class PrinterFault { none, refuse, cutTicket };

// The faults of one process, drawn in the order the requests come: the same seed gives the
// same sequence. Safe to draw from any thread; counts what it drew for the closing summary.
class FaultPlan {
public:
    explicit FaultPlan(FaultOptions options);

    const FaultOptions& options() const { return options_; }
    // `request` ("POST /api/v1/login") names the answer in the log.
    AnswerFault nextAnswer(const std::string& request);
    PrinterFault nextConnection();
    // "faults: 3 dropped, 2 late, 4 cut of 40 answers", for a server.
    std::string answerSummary() const;
    // "faults: 2 refused, 1 cut tickets of 30 connections", for a printer.
    std::string connectionSummary() const;

private:
    // 0 for no fault, else 1..kinds, each kind equally likely; a fault is logged under its
    // number in the sequence with its kind's name and `what`.
    int draw(const std::array<const char*, 3>& kindNames, int kinds, const std::string& what);

    FaultOptions options_;
    mutable std::mutex mutex_;
    std::mt19937_64 random_;
    std::array<int, 4> counts_{}; // [0] draws, then one per kind
    std::ofstream log_;
};

} // namespace demo
