#include "http_inspector.h"

#include "base/json/record.h"

#include <QRegularExpression>

namespace {

bool isSecretKey(const QString& key) {
    const QString lower = key.toLower();
    return lower.contains(QLatin1String("password")) || lower.contains(QLatin1String("token")) ||
           lower.contains(QLatin1String("authorization"));
}

void maskSecrets(rec::Json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            // An empty value hides nothing (the login's success record blanks its token).
            if (isSecretKey(QString::fromStdString(it.key())))
                it.value() = it.value() == "" ? rec::Json("") : rec::Json(HttpInspector::mask);
            else
                maskSecrets(it.value());
        }
    } else if (value.is_array()) {
        for (auto& item : value)
            maskSecrets(item);
    }
}

// A body that does not parse (cut off, too deep) may still carry "token": "..." pairs.
QByteArray maskSecretPairs(const QByteArray& body) {
    static const QRegularExpression pair(
        QStringLiteral(
            R"re(("[^"\\]*(?:password|token|authorization)[^"\\]*"\s*:\s*)(?:"(?:[^"\\]|\\.)*"?|[^,}\]\s]+))re"),
        QRegularExpression::CaseInsensitiveOption);
    QString text = QString::fromUtf8(body);
    text.replace(pair, QStringLiteral(R"(\1"%1")").arg(QLatin1String(HttpInspector::mask)));
    return text.toUtf8();
}

} // namespace

HttpHeaders HttpInspector::redactHeaders(const HttpHeaders& headers) {
    HttpHeaders out = headers;
    for (auto& [name, value] : out)
        if (name.compare("Authorization", Qt::CaseInsensitive) == 0)
            value = mask;
    return out;
}

QByteArray HttpInspector::redactBody(const QByteArray& body) {
    if (body.isEmpty())
        return body;
    std::optional<rec::Json> json = rec::tryParse(body);
    if (!json)
        return maskSecretPairs(body);
    maskSecrets(*json);
    return QByteArray::fromStdString(
        json->dump(-1, ' ', false, rec::Json::error_handler_t::replace));
}

QByteArray HttpInspector::keptBody(const QByteArray& body) {
    if (body.size() <= maxKeptBody)
        return redactBody(body);
    // Cut, it no longer reads as JSON, so its secret pairs are masked one by one.
    return redactBody(body.left(maxKeptBody)) + QByteArrayLiteral("… (") +
           QByteArray::number(body.size()) + QByteArrayLiteral(" bytes)");
}

int HttpInspector::recordRequest(const HttpRequest& request) {
    HttpExchange exchange;
    exchange.id = m_nextId++;
    exchange.startedAt = QDateTime::currentDateTime();
    exchange.method = request.method;
    exchange.url = request.url;
    exchange.requestHeaders = redactHeaders(request.headers);
    exchange.requestBody = keptBody(request.body);
    m_exchanges.append(exchange);
    trim();
    return exchange.id;
}

void HttpInspector::recordResponse(int id, const HttpResponse& response) {
    if (HttpExchange* exchange = find(id)) {
        exchange->statusCode = response.statusCode;
        exchange->responseHeaders = redactHeaders(response.headers);
        exchange->responseBody = keptBody(response.body);
    }
}

void HttpInspector::recordError(int id, const QString& error) {
    if (HttpExchange* exchange = find(id))
        exchange->error = error;
}

void HttpInspector::setCapacity(int capacity) {
    m_capacity = qMax(1, capacity);
    trim();
}

HttpExchange* HttpInspector::find(int id) {
    for (auto& exchange : m_exchanges)
        if (exchange.id == id)
            return &exchange;
    return nullptr;
}

void HttpInspector::trim() {
    while (m_exchanges.size() > m_capacity)
        m_exchanges.removeFirst();
}

HttpInspector& httpInspector() {
    static HttpInspector inspector;
    return inspector;
}
