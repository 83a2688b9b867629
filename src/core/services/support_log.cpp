#include "support_log.h"

#include "configs/api_config.h"
#include "configs/app_config.h"
#include "core/network/http_inspector.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcActions, "zadirav.actions", QtInfoMsg)

namespace support_log {

namespace {

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

struct Sink {
    QMutex mutex;
    QFile file;
    QtMessageHandler previous = nullptr;
    bool installed = false;
};

Sink& sink() {
    static auto* instance = new Sink; // outlives every static that may still log
    return *instance;
}

const char* levelName(QtMsgType type) {
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    return "?";
}

bool openFile(QFile& file) {
    if (!file.open(QIODevice::Append | QIODevice::Text, ownerOnly))
        return false;
    // A file made by an older run, or copied in, is made owner-only too.
    file.setPermissions(ownerOnly);
    return true;
}

void rotate(QFile& file) {
    const QString path = file.fileName();
    file.close();
    QFile::remove(path + QLatin1Char('.') + QString::number(keptFiles - 1));
    for (int i = keptFiles - 2; i >= 1; --i)
        QFile::rename(path + QLatin1Char('.') + QString::number(i),
                      path + QLatin1Char('.') + QString::number(i + 1));
    QFile::rename(path, path + QStringLiteral(".1"));
    file.setFileName(path);
    openFile(file);
}

void write(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    Sink& s = sink();
    // A warning raised while writing (a full disk) must not come back here.
    static thread_local bool writing = false;
    if (writing)
        return;
    writing = true;
    const QByteArray masked = HttpInspector::redactBody(message.toUtf8()).replace('\n', "\\n");
    const QByteArray line =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toUtf8() +
        ' ' + levelName(type) + ' ' + (context.category ? context.category : "default") + ": " +
        masked + '\n';
    {
        QMutexLocker lock(&s.mutex);
        if (s.file.isOpen()) {
            if (s.file.size() > 0 && s.file.size() + line.size() > maxFileBytes)
                rotate(s.file);
            if (s.file.isOpen()) {
                s.file.write(line);
                s.file.flush();
            }
        }
    }
    writing = false;
}

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const bool action =
        context.category && qstrcmp(context.category, lcActions().categoryName()) == 0;
    if (action || type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        write(type, context, message);
    // Action records are for the file; the console keeps the app's own messages.
    if (QtMessageHandler previous = sink().previous; previous && !action)
        previous(type, context, message);
}

} // namespace

QString defaultFolder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QLatin1Char('/') + QCoreApplication::organizationName() + QLatin1Char('/') +
           QCoreApplication::applicationName();
}

bool install(const QString& folder) {
    Sink& s = sink();
    uninstall();
    if (!QDir().mkpath(folder))
        return false;
    QFile::setPermissions(folder, ownerOnly | QFileDevice::ExeOwner);
    {
        QMutexLocker lock(&s.mutex);
        s.file.setFileName(folder + QLatin1Char('/') + fileName);
        if (!openFile(s.file))
            return false;
    }
    s.previous = qInstallMessageHandler(handle);
    s.installed = true;
    return true;
}

void uninstall() {
    Sink& s = sink();
    if (!s.installed)
        return;
    qInstallMessageHandler(s.previous);
    s.previous = nullptr;
    s.installed = false;
    QMutexLocker lock(&s.mutex);
    s.file.close();
}

void record(const ErrorLogModel& log) {
    ErrorLogModel completed = log;
    if (!completed.ipConfig)
        completed.ipConfig = ApiConfig::baseUrl;
    if (!completed.appVersion)
        completed.appVersion = AppConfig::version;
    qCInfo(lcActions).noquote() << QString::fromStdString(
        rec::encode(completed).dump(-1, ' ', false, rec::Json::error_handler_t::replace));
}

} // namespace support_log
