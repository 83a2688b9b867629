#include "pinger.h"

#include <QCoroSignal>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace {

class LookupResult : public QObject {
    Q_OBJECT
public:
    std::optional<QHostInfo> info;
    void deliver(const QHostInfo& found) {
        info = found;
        emit done();
    }
signals:
    void done();
};

QCoro::Task<std::optional<QHostAddress>> resolve(QString host, std::chrono::milliseconds timeout) {
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    QHostAddress literal;
    if (literal.setAddress(host))
        co_return literal;
    auto result = std::make_shared<LookupResult>();
    const int lookupId = QHostInfo::lookupHost(
        host, result.get(), [result](const QHostInfo& info) { result->deliver(info); });
    if (!result->info)
        co_await qCoro(result.get(), &LookupResult::done, timeout);
    if (!result->info) {
        QHostInfo::abortHostLookup(lookupId);
        co_return std::nullopt;
    }
    std::optional<QHostAddress> chosen;
    for (const QHostAddress& address : result->info->addresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            co_return address;
        if (!chosen)
            chosen = address;
    }
    co_return chosen;
}

quint16 checksum(const QByteArray& data) {
    quint32 sum = 0;
    for (qsizetype i = 0; i + 1 < data.size(); i += 2)
        sum += (quint8(data[i]) << 8) | quint8(data[i + 1]);
    if (data.size() % 2)
        sum += quint8(data.back()) << 8;
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(~sum);
}

// An open ICMP socket; closed when it goes.
struct IcmpSocket {
    int fd = -1;
    bool raw = false;
    ~IcmpSocket() {
        if (fd >= 0)
            ::close(fd);
    }
};

// A datagram socket where the system allows unprivileged echo, a raw one where it does not;
// none (fd -1) when neither is permitted.
void openIcmpSocket(IcmpSocket& socket, bool v6) {
    const int family = v6 ? AF_INET6 : AF_INET;
    const int protocol = v6 ? int(IPPROTO_ICMPV6) : int(IPPROTO_ICMP);
    socket.fd = ::socket(family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol);
    if (socket.fd < 0) {
        socket.fd = ::socket(family, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol);
        socket.raw = socket.fd >= 0;
    }
    if (socket.fd < 0)
        return;
    const int ttl = Pinger::timeToLive;
    if (v6)
        ::setsockopt(socket.fd, IPPROTO_IPV6, IPV6_UNICAST_HOPS, &ttl, sizeof ttl);
    else
        ::setsockopt(socket.fd, IPPROTO_IP, IP_TTL, &ttl, sizeof ttl);
}

QByteArray echoRequest(bool v6, quint16 id, quint16 sequence) {
    QByteArray packet(8 + 16, '\0');
    packet[0] = char(v6 ? 128 : 8);
    packet[4] = char(id >> 8);
    packet[5] = char(id & 0xFF);
    packet[6] = char(sequence >> 8);
    packet[7] = char(sequence & 0xFF);
    for (int i = 8; i < packet.size(); ++i)
        packet[i] = char(i);
    if (!v6) { // the kernel fills the ICMPv6 checksum itself
        const quint16 sum = checksum(packet);
        packet[2] = char(sum >> 8);
        packet[3] = char(sum & 0xFF);
    }
    return packet;
}

// Whether one received datagram is the answer to our request.
bool isEchoReply(QByteArray packet, const IcmpSocket& socket, bool v6, quint16 id,
                 quint16 sequence) {
    if (socket.raw && !v6) {
        if (packet.isEmpty())
            return false;
        const int headerLength = (quint8(packet[0]) & 0x0F) * 4;
        packet = packet.mid(headerLength);
    }
    if (packet.size() < 8 || quint8(packet[0]) != (v6 ? 129 : 0))
        return false;
    const quint16 gotId = quint16((quint8(packet[4]) << 8) | quint8(packet[5]));
    const quint16 gotSequence = quint16((quint8(packet[6]) << 8) | quint8(packet[7]));
    // A datagram socket's id is chosen by the kernel, which already delivers only our replies.
    return gotSequence == sequence && (!socket.raw || gotId == id);
}

class IcmpPinger : public Pinger {
public:
    QCoro::Task<bool> ping(PingTarget target) override {
        const QDeadlineTimer deadline(timeout);
        const auto address = co_await resolve(target.host, timeout);
        if (!address)
            co_return false;
        const bool v6 = address->protocol() == QAbstractSocket::IPv6Protocol;
        IcmpSocket socket;
        openIcmpSocket(socket, v6);
        if (socket.fd < 0)
            co_return false;

        const quint16 id = quint16(QRandomGenerator::global()->bounded(1, 0xFFFF));
        const quint16 sequence = 1;
        const QByteArray request = echoRequest(v6, id, sequence);
        sockaddr_storage to{};
        socklen_t toLength = 0;
        if (v6) {
            auto* in6 = reinterpret_cast<sockaddr_in6*>(&to);
            in6->sin6_family = AF_INET6;
            const Q_IPV6ADDR bytes = address->toIPv6Address();
            memcpy(&in6->sin6_addr, &bytes, sizeof bytes);
            in6->sin6_scope_id = address->scopeId().toUInt();
            toLength = sizeof(sockaddr_in6);
        } else {
            auto* in4 = reinterpret_cast<sockaddr_in*>(&to);
            in4->sin_family = AF_INET;
            in4->sin_addr.s_addr = htonl(address->toIPv4Address());
            toLength = sizeof(sockaddr_in);
        }
        if (::sendto(socket.fd, request.constData(), size_t(request.size()), 0,
                     reinterpret_cast<sockaddr*>(&to), toLength) < 0)
            co_return false;

        QSocketNotifier notifier(qintptr(socket.fd), QSocketNotifier::Read);
        QByteArray buffer(2048, '\0');
        while (!deadline.hasExpired()) {
            for (;;) {
                const ssize_t got = ::recv(socket.fd, buffer.data(), size_t(buffer.size()), 0);
                if (got < 0)
                    break;
                if (isEchoReply(buffer.left(got), socket, v6, id, sequence))
                    co_return true;
            }
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                co_return false;
            const std::chrono::milliseconds left(qMax<qint64>(1, deadline.remainingTime()));
            co_await qCoro(&notifier, &QSocketNotifier::activated, left);
        }
        co_return false;
    }
};

} // namespace

std::shared_ptr<Pinger> icmpPinger() {
    static auto* pinger = new std::shared_ptr<Pinger>(std::make_shared<IcmpPinger>());
    return *pinger;
}

#include "pinger.moc"
