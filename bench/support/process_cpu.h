#pragma once

// This process's CPU time in milliseconds: what the app's own work costs, whatever the servers
// and printers in their own processes take and however long it waits on sockets.

#include <ctime>

inline double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}
