#include "keyed_servers.h"

#include "configs/api_config.h"

#include <QSet>
#include <QUrl>

namespace {

const QByteArray echoedKeyHeader = QByteArrayLiteral("Idempotency-Key");

QSet<QString>& keyedOrigins() {
    static QSet<QString> origins;
    return origins;
}

QString originOf(const QString& url) {
    return QUrl(url)
        .adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                  QUrl::RemoveUserInfo)
        .toString();
}

} // namespace

namespace keyed_servers {

void noteAnswer(const HttpRequest& request, const HttpResponse& response) {
    const QByteArray sent = headerValue(request.headers, echoedKeyHeader);
    if (sent.isEmpty())
        return;
    // An answer without the key unlearns it: the address may now lead to another server.
    if (headerValue(response.headers, echoedKeyHeader) == sent)
        keyedOrigins().insert(originOf(request.url));
    else
        keyedOrigins().remove(originOf(request.url));
}

bool honoursKeys(const QString& url) {
    return keyedOrigins().contains(originOf(url));
}

bool configuredServerHonoursKeys() {
    return honoursKeys(ApiConfig::baseUrl);
}

void forget() {
    keyedOrigins().clear();
}

} // namespace keyed_servers
