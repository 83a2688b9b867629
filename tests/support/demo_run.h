#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// One run of the demo executable (restaurant server or printer simulator), stopped when it goes
// out of scope; its port is read from the "listening on <port>" line it prints on start.
class DemoRun {
public:
    explicit DemoRun(QString program)
        : m_program(std::move(program)) {}
    ~DemoRun() { stop(); }
    DemoRun(const DemoRun&) = delete;
    DemoRun& operator=(const DemoRun&) = delete;

    // False when the program does not start or announce its port within waitMs.
    bool start(const QStringList& arguments, int waitMs = 20000);
    int port() const { return m_port; }
    void stop();

private:
    QString m_program;
    QProcess m_process;
    int m_port = 0;
};
