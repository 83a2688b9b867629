#include "ping_or_connect.h"

#include "tcp_connect.h"

#include <QCoroSignal>

namespace {

// The two answers as they come. Shared with both attempts, which may outlive the check that
// started them: the slower one runs on to its own end after the first yes.
class ReachRace : public QObject {
    Q_OBJECT
public:
    bool reached = false;
    int pending = 2;

    bool decided() const { return reached || pending == 0; }
    void report(bool yes) {
        --pending;
        reached = reached || yes;
        if (decided())
            emit settled();
    }

signals:
    void settled();
};

QCoro::Task<> echoAttempt(std::shared_ptr<Pinger> echo, PingTarget target,
                          std::shared_ptr<ReachRace> race) {
    bool yes = false;
    try {
        yes = co_await echo->ping(std::move(target));
    } catch (...) {
    }
    race->report(yes);
}

QCoro::Task<> connectAttempt(PingTarget target, std::shared_ptr<ReachRace> race) {
    const bool yes = co_await tcpConnects(std::move(target.host), target.port, Pinger::timeout);
    race->report(yes);
}

} // namespace

PingOrConnect::PingOrConnect(std::shared_ptr<Pinger> echo)
    : m_echo(std::move(echo)) {}

QCoro::Task<bool> PingOrConnect::ping(PingTarget target) {
    auto race = std::make_shared<ReachRace>();
    // Neither attempt is awaited here: the first yes ends the check.
    echoAttempt(m_echo, target, race);
    connectAttempt(target, race);
    if (!race->decided())
        co_await qCoro(race.get(), &ReachRace::settled, Pinger::timeout);
    co_return race->reached;
}

std::shared_ptr<Pinger> systemPinger() {
    static auto* pinger =
        new std::shared_ptr<Pinger>(std::make_shared<PingOrConnect>(icmpPinger()));
    return *pinger;
}

#include "ping_or_connect.moc"
