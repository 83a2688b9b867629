#pragma once

#include "fault_plan.h"

#include <filesystem>
#include <string>

namespace demo {

// A raw TCP printer on 127.0.0.1: every connection that sends bytes is one ticket, appended to
// the output file between BEGIN/END marker lines. Connections that send nothing (the app's
// printer checks) leave no trace. In fault mode a share of the connections is refused (reset
// before anything is read) or cut mid-ticket (reset after its first bytes); neither is filed.
class PrinterSimulator {
public:
    PrinterSimulator(int port, std::filesystem::path out, FaultOptions faults = {});
    ~PrinterSimulator();
    PrinterSimulator(const PrinterSimulator&) = delete;
    PrinterSimulator& operator=(const PrinterSimulator&) = delete;

    int port() const { return port_; }
    void run();  // serves until stop()
    void stop(); // safe from another thread
    const FaultPlan& faults() const { return faults_; }

private:
    void serve(int client);
    void serveFaulty(int client, PrinterFault fault);
    void append(const std::string& ticket);

    std::filesystem::path out_;
    int listener_ = -1;
    int port_ = 0;
    int wake_[2] = {-1, -1};
    int count_ = 0;
    FaultPlan faults_;
};

} // namespace demo
