#include "time_uuid.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QUuid>

QString newTimeUuid() {
    // 100 ns intervals since 1582-10-15, the UUID epoch.
    static constexpr quint64 gregorianOffset = 0x01B21DD213814000ULL;
    static quint64 last = 0;
    quint64 ticks = quint64(QDateTime::currentMSecsSinceEpoch()) * 10000ULL + gregorianOffset;
    if (ticks <= last)
        ticks = last + 1; // unique within this run even inside one millisecond
    last = ticks;

    auto* random = QRandomGenerator::global();
    const quint16 clockSeq = quint16((random->generate() & 0x3FFF) | 0x8000); // RFC 4122 variant
    uchar node[6];
    for (uchar& byte : node)
        byte = uchar(random->bounded(256));
    node[0] |= 0x01; // multicast bit: a random node, not a hardware address

    const QUuid uuid(quint32(ticks & 0xFFFFFFFF), quint16((ticks >> 32) & 0xFFFF),
                     quint16(((ticks >> 48) & 0x0FFF) | 0x1000), uchar(clockSeq >> 8),
                     uchar(clockSeq & 0xFF), node[0], node[1], node[2], node[3], node[4], node[5]);
    return uuid.toString(QUuid::WithoutBraces);
}
