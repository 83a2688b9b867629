#include "demo_restaurant.h"

#include <QFile>

namespace {

QStringList printerArguments(int port, const QString& file) {
    return {QStringLiteral("--printer"), QString::number(port), QStringLiteral("--out"), file};
}

} // namespace

bool DemoRestaurant::start(const std::map<QString, QString>& printers,
                           const QStringList& serverOptions) {
    if (!m_dir.isValid())
        return false;
    m_serverArguments =
        QStringList{QStringLiteral("--data"), m_dir.filePath(QStringLiteral("server"))};
    for (const auto& [role, name] : printers) {
        auto& printer = m_printers[name];
        if (!printer) {
            printer = std::make_unique<DemoRun>(m_program);
            if (!printer->start(printerArguments(0, ticketFile(name))))
                return false;
        }
        m_serverArguments << QStringLiteral("--%1-printer").arg(role)
                          << QString::number(printer->port());
    }
    m_serverArguments += serverOptions;
    return m_server.start(QStringList{QStringLiteral("--port"), QStringLiteral("0")} +
                          m_serverArguments);
}

QString DemoRestaurant::apiBase() const {
    return QStringLiteral("http://127.0.0.1:%1/api").arg(m_server.port());
}

bool DemoRestaurant::startServerAgain() {
    const int port = m_server.port();
    m_server.stop();
    return m_server.start(QStringList{QStringLiteral("--port"), QString::number(port)} +
                          m_serverArguments) &&
           m_server.port() == port;
}

bool DemoRestaurant::restartPrinter(const QString& name, const QStringList& extraArguments) {
    const auto found = m_printers.find(name);
    if (found == m_printers.end())
        return false;
    DemoRun& printer = *found->second;
    const int port = printer.port();
    printer.stop();
    return printer.start(printerArguments(port, ticketFile(name)) + extraArguments) &&
           printer.port() == port;
}

QString DemoRestaurant::ticketFile(const QString& printer) const {
    return m_dir.filePath(printer + QStringLiteral(".txt"));
}

QString DemoRestaurant::tickets(const QString& printer) const {
    QFile file(ticketFile(printer));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString DemoRestaurant::demoServerPath() {
    return QStringLiteral(DEMO_SERVER_PATH);
}
