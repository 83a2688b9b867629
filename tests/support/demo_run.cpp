#include "demo_run.h"

#include "end_with_test.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

bool DemoRun::start(const QStringList& arguments, int waitMs) {
    m_process.setProgram(m_program);
    m_process.setArguments(arguments);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    endWithTest(m_process);
    m_process.start();
    if (!m_process.waitForStarted(waitMs))
        return false;
    static const QRegularExpression listening(QStringLiteral("listening on (\\d+)"));
    QString output;
    const QDeadlineTimer deadline(waitMs);
    while (!listening.match(output).hasMatch()) {
        if (deadline.hasExpired() || !m_process.waitForReadyRead(int(deadline.remainingTime())))
            return false;
        output += QString::fromUtf8(m_process.readAll());
    }
    m_port = listening.match(output).captured(1).toInt();
    return true;
}

void DemoRun::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}
