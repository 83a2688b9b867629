#include "firestore_rest_store.h"

#include <QUrl>

namespace {

constexpr int pageSize = 300;

rec::Json toValue(const rec::Json& value) {
    if (value.is_null())
        return {{"nullValue", nullptr}};
    if (value.is_boolean())
        return {{"booleanValue", value.get<bool>()}};
    if (value.is_number_integer())
        return {{"integerValue", std::to_string(value.get<std::int64_t>())}};
    if (value.is_number())
        return {{"doubleValue", value.get<double>()}};
    if (value.is_string())
        return {{"stringValue", value.get<std::string>()}};
    // Built in place: a braced initialiser would copy the subtree at every level.
    rec::Json out = rec::Json::object();
    if (value.is_array()) {
        rec::Json& values = out["arrayValue"]["values"] = rec::Json::array();
        for (const auto& item : value)
            values.push_back(toValue(item));
        return out;
    }
    if (cloudTimestampOf(value))
        return value;
    out["mapValue"]["fields"] = FirestoreRestStore::toFields(value);
    return out;
}

// The member under `key` when it is there, without copying it.
const rec::Json* member(const rec::Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

rec::Json fromValue(const rec::Json& value) {
    if (!value.is_object() || value.size() != 1)
        throw CloudError("Malformed value in the cloud answer");
    // Not through items(): its element is a temporary that a reference would outlive.
    const auto only = value.begin();
    const std::string& type = only.key();
    const rec::Json& inner = only.value();
    if (type == "nullValue")
        return nullptr;
    if (type == "booleanValue" && inner.is_boolean())
        return inner;
    if (type == "integerValue" && inner.is_number_integer())
        return inner;
    if (type == "integerValue" && inner.is_string()) {
        bool ok = false;
        const qint64 number = QString::fromStdString(inner.get<std::string>()).toLongLong(&ok);
        if (!ok)
            throw CloudError("Malformed integer in the cloud answer");
        return number;
    }
    if (type == "doubleValue" && inner.is_number())
        return inner.get<double>();
    if ((type == "stringValue" || type == "referenceValue" || type == "bytesValue") &&
        inner.is_string())
        return inner;
    if (type == "timestampValue" && inner.is_string())
        return value;
    if (type == "geoPointValue" && inner.is_object())
        return inner;
    if (type == "arrayValue" && inner.is_object()) {
        rec::Json out = rec::Json::array();
        if (const rec::Json* values = member(inner, "values")) {
            if (!values->is_array())
                throw CloudError("Malformed array in the cloud answer");
            for (const auto& item : *values)
                out.push_back(fromValue(item));
        }
        return out;
    }
    if (type == "mapValue" && inner.is_object()) {
        const rec::Json* fields = member(inner, "fields");
        return fields ? FirestoreRestStore::fromFields(*fields) : rec::Json::object();
    }
    throw CloudError("Unsupported value in the cloud answer: " + type);
}

QString encodePath(const QString& path) {
    QStringList segments;
    for (const QString& segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        segments << QString::fromLatin1(QUrl::toPercentEncoding(segment));
    return segments.join(QLatin1Char('/'));
}

} // namespace

rec::Json FirestoreRestStore::toFields(const rec::Json& data) {
    if (!data.is_object())
        throw CloudError("A cloud document must be a JSON object");
    rec::Json fields = rec::Json::object();
    for (const auto& [key, value] : data.items())
        fields[key] = toValue(value);
    return fields;
}

rec::Json FirestoreRestStore::fromFields(const rec::Json& fields) {
    if (!fields.is_object())
        throw CloudError("Malformed fields in the cloud answer");
    rec::Json data = rec::Json::object();
    for (const auto& [key, value] : fields.items())
        data[key] = fromValue(value);
    return data;
}

FirestoreRestStore::FirestoreRestStore(FirebaseOptions options,
                                       std::shared_ptr<HttpTransport> transport)
    : m_options(std::move(options))
    , m_transport(std::move(transport)) {
    while (m_options.firestoreEndpoint.endsWith(QLatin1Char('/')))
        m_options.firestoreEndpoint.chop(1);
}

QString FirestoreRestStore::url(const QString& path, const QString& query) const {
    QString out = m_options.firestoreEndpoint + QStringLiteral("/v1/projects/") +
                  QString::fromLatin1(QUrl::toPercentEncoding(m_options.projectId)) +
                  QStringLiteral("/databases/(default)/documents/") + encodePath(path);
    QStringList params;
    if (!query.isEmpty())
        params << query;
    if (!m_options.apiKey.isEmpty())
        params << QStringLiteral("key=") +
                      QString::fromLatin1(QUrl::toPercentEncoding(m_options.apiKey));
    if (!params.isEmpty())
        out += QLatin1Char('?') + params.join(QLatin1Char('&'));
    return out;
}

QCoro::Task<rec::Json> FirestoreRestStore::call(QByteArray method, QString url, rec::Json body,
                                                bool allowMissing) {
    HttpRequest request;
    request.method = method;
    request.url = url;
    request.headers.append(qMakePair(QByteArray("Accept"), QByteArray("application/json")));
    if (!body.is_null()) {
        request.body = QByteArray::fromStdString(body.dump());
        request.headers.append(
            qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    }
    HttpResponse response;
    try {
        const std::shared_ptr<HttpTransport> transport = m_transport;
        response = co_await transport->send(std::move(request));
    } catch (const NetworkError& e) {
        throw CloudError(e.what());
    }
    if (allowMissing && response.statusCode == 404)
        co_return rec::Json();
    const rec::Json json = rec::tryParse(response.body).value_or(rec::Json());
    if (response.statusCode != 200) {
        std::string message =
            "Cloud request failed with status " + std::to_string(response.statusCode);
        if (json.is_object() && json.contains("error") && json["error"].is_object() &&
            json["error"].value("message", rec::Json()).is_string())
            message += ": " + json["error"]["message"].get<std::string>();
        throw CloudError(message);
    }
    if (!json.is_object())
        throw CloudError("Malformed cloud answer");
    co_return json;
}

CloudDocument FirestoreRestStore::document(const rec::Json& wire) const {
    if (!wire.is_object() || !wire.value("name", rec::Json()).is_string())
        throw CloudError("Malformed document in the cloud answer");
    const QString name = QString::fromStdString(wire["name"].get<std::string>());
    const QString marker = QStringLiteral("/documents/");
    const qsizetype at = name.indexOf(marker);
    QString path = at < 0 ? name : name.mid(at + marker.size());
    path = QUrl::fromPercentEncoding(path.toUtf8());
    CloudDocument out;
    out.path = path;
    out.id = path.section(QLatin1Char('/'), -1);
    const auto fields = wire.find("fields");
    out.data = fields == wire.end() ? rec::Json::object() : fromFields(*fields);
    return out;
}

QCoro::Task<QList<CloudDocument>> FirestoreRestStore::documents(QString collectionPath) {
    QList<CloudDocument> out;
    QString pageToken;
    do {
        QString query = QStringLiteral("pageSize=%1").arg(pageSize);
        if (!pageToken.isEmpty())
            query += QStringLiteral("&pageToken=") +
                     QString::fromLatin1(QUrl::toPercentEncoding(pageToken));
        const QString pageUrl = url(collectionPath, query);
        const rec::Json page = co_await call("GET", pageUrl, rec::Json(), false);
        if (const auto wires = page.find("documents"); wires != page.end() && wires->is_array())
            for (const auto& wire : *wires)
                out.append(document(wire));
        const rec::Json next = page.value("nextPageToken", rec::Json());
        pageToken = next.is_string() ? QString::fromStdString(next.get<std::string>()) : QString();
    } while (!pageToken.isEmpty());
    co_return out;
}

QCoro::Task<std::optional<CloudDocument>> FirestoreRestStore::get(QString documentPath) {
    const QString documentUrl = url(documentPath);
    const rec::Json wire = co_await call("GET", documentUrl, rec::Json(), true);
    if (wire.is_null())
        co_return std::nullopt;
    co_return document(wire);
}

QCoro::Task<QString> FirestoreRestStore::add(QString collectionPath, rec::Json data) {
    const rec::Json body = {{"fields", toFields(data)}};
    const QString collectionUrl = url(collectionPath);
    const rec::Json wire = co_await call("POST", collectionUrl, body, false);
    co_return document(wire).id;
}

QCoro::Task<> FirestoreRestStore::set(QString documentPath, rec::Json data) {
    const rec::Json body = {{"fields", toFields(data)}};
    const QString documentUrl = url(documentPath);
    co_await call("PATCH", documentUrl, body, false);
}

void initializeCloudServices(const QString& name, const std::optional<FirebaseOptions>& options) {
    Q_UNUSED(name) // one instance per run; the name only matters to the platform SDKs
    if (options)
        setCloudStore(std::make_shared<FirestoreRestStore>(*options, platformHttpTransport()));
}
