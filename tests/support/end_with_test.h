// A demo server or printer a test starts must not outlive it: a test that dies on a failed
// check or a sanitizer report would leave it holding the test's output open, and CTest would
// wait for it until the time-out.
#pragma once

#include <QProcess>

#include <csignal>
#include <sys/prctl.h>

inline void endWithTest(QProcess& process) {
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}
