#pragma once

// A restaurant server, printers and cloud log as the kitchen tests arrange them: the app's
// requests are answered by path through FakeTransport, printers through a recording probe,
// and failed calls land in a FakeCloud (isAndroid on).

#include "await.h"
#include "configs/api_config.h"
#include "core/network/app_helper.h"
#include "core/network/keyed_servers.h"
#include "core/network/rest_client.h"
#include "core/network/standard_retry.h"
#include "core/services/firebase_message_service.h"
#include "core/services/printer_check.h"
#include "core/storages/local_storage.h"
#include "fake_cloud.h"
#include "fake_dialog_service.h"
#include "fake_push.h"
#include "fake_transport.h"
#include "test_setup.h"

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QSet>
#include <QUuid>
#include <QtTest>
#include <deque>
#include <map>
#include <variant>

class RecordingPrinterProbe : public PrinterProbe {
public:
    QSet<int> unreachablePorts;
    QList<QPair<QString, int>> tried;

    QCoro::Task<bool> canConnect(QString address, int port) override {
        tried.append({address, port});
        co_return !unreachablePorts.contains(port);
    }
};

inline rec::Json printerJson(int port, int type) {
    return {{"ip", "192.168.1.50"}, {"port", port}, {"type", type}};
}

inline rec::Json printerAnswer(const rec::Json& ipOrder) {
    return {
        {"status", 200},
        {"message", "ok"},
        {"data",
         {{"not_use", rec::Json::array()},
          {"using", rec::Json::array()},
          // The order the kitchen tests send to is open.
          {"user_using", rec::Json::array({{{"id", 41}, {"name", "A3"}, {"misc", "DH000041"}}})},
          {"ip_order", ipOrder}}}};
}

inline QByteArray billAnswer(int portions) {
    rec::Json lines = rec::Json::array();
    if (portions > 0)
        lines.push_back({{"id", 1},
                         {"quantity", portions},
                         {"unit_price", "50000"},
                         {"name", "Món 1"},
                         {"unit", "Phần"},
                         {"tax", 0},
                         {"total_ordered", 50000.0 * portions},
                         {"quantity_cancel", 0}});
    const rec::Json answer = {{"status", 200},
                              {"data", rec::Json::array({{{"id", 41}, {"order_item", lines}}})}};
    return QByteArray::fromStdString(answer.dump());
}

// A bill with one line per dish and its portions, as a server without keys is read here.
inline QByteArray billOfPortions(const std::map<int, int>& portions) {
    rec::Json lines = rec::Json::array();
    for (const auto& [id, count] : portions)
        lines.push_back({{"id", id},
                         {"quantity", count},
                         {"unit_price", "50000"},
                         {"name", "Món " + std::to_string(id)},
                         {"unit", "Phần"},
                         {"tax", 0},
                         {"total_ordered", 50000.0 * count},
                         {"quantity_cancel", 0}});
    const rec::Json answer = {{"status", 200},
                              {"data", rec::Json::array({{{"id", 41}, {"order_item", lines}}})}};
    return QByteArray::fromStdString(answer.dump());
}

inline QString jsonText(const rec::Json& value) {
    return QString::fromStdString(value.get<std::string>());
}

struct KitchenFixture {
    using Answer = FakeTransport::Answer;

    std::shared_ptr<FakeTransport> rest = std::make_shared<FakeTransport>();
    std::shared_ptr<FakeTransport> alerts = std::make_shared<FakeTransport>();
    std::shared_ptr<FakeCloud> cloud = std::make_shared<FakeCloud>();
    std::shared_ptr<RecordingPrinterProbe> printers = std::make_shared<RecordingPrinterProbe>();

    // Per path: scripted answers first, then the default.
    std::deque<Answer> printerQuery;
    std::deque<Answer> confirm;
    std::deque<Answer> print;
    Answer printerQueryDefault = FakeTransport::reply(
        200, QByteArray::fromStdString(
                 printerAnswer({printerJson(9100, 2), printerJson(9101, 4)}).dump()));
    Answer confirmDefault =
        FakeTransport::reply(200, R"({"status":200,"message":"Thành công","times_order":3})");
    Answer printDefault = FakeTransport::reply(200, "1");
    // The server's bill of the order: one line counting the sendings it has accepted. Like the
    // restaurant's server it applies a key once and gives a repeated key its first answer.
    int accepted = 0;
    std::map<QByteArray, HttpResponse> answerOfKey;
    // The next this many answers of accepted sendings are lost on the way back: the server has
    // applied the request, the app sees a broken connection.
    int answersLost = 0;
    // Like the demo server, it honours keys and shows it by sending the key back on its
    // answers, and the app has seen that before; withoutKeys() makes it the server the API
    // describes: every sending applied, nothing echoed, nothing known to the app.
    bool honoursKeys = true;
    // Without keys: the portions per dish the server has applied, which its bill shows.
    std::map<int, int> onBill;

    void withoutKeys() {
        honoursKeys = false;
        rest->echoKeys = false;
        keyed_servers::forget();
    }

    // A fresh server, cloud and printers for every test.
    void install() {
        rest = std::make_shared<FakeTransport>();
        alerts = std::make_shared<FakeTransport>();
        cloud = std::make_shared<FakeCloud>();
        printers = std::make_shared<RecordingPrinterProbe>();
        printerQuery.clear();
        confirm.clear();
        print.clear();
        resetDevice();
        isAndroid = true;
        restClient().setTransport(rest);
        restClient().setTimeout(RestClient::defaultTimeout);
        FirebaseMessageService::setTransport(alerts);
        FirebaseMessageService::setSettings(
            MessagingSettings{QStringLiteral("http://push/send"), QStringLiteral("k")});
        setCloudStore(cloud);
        setNetworkInfo(std::make_shared<FakeNetworkInfo>());
        PrinterCheck::setProbe(printers);
        ApiConfig::changeApi(QStringLiteral("http://server/api"));
        RetryPolicy::sleeper() = [](std::chrono::milliseconds) -> QCoro::Task<> { co_return; };
        accepted = 0;
        answerOfKey.clear();
        answersLost = 0;
        honoursKeys = true;
        rest->echoKeys = true;
        onBill.clear();
        keyed_servers::forget();
        const HttpHeaders shown{{"Idempotency-Key", "shown"}};
        keyed_servers::noteAnswer({"POST", ApiConfig::baseUrl, {}, shown}, {200, {}, shown});
        rest->handler = [this](const HttpRequest& request) -> Answer {
            if (request.url.contains(QStringLiteral("/v2/list-table-using")))
                return next(printerQuery, printerQueryDefault);
            if (request.url.contains(QStringLiteral("/v1/confirm-orders")))
                return confirmAnswer(request);
            if (request.url.contains(QStringLiteral("/v2/print-in-bill-order")))
                return next(print, printDefault);
            if (request.url.contains(QStringLiteral("/v1/orders-for-table")))
                return HttpResponse{
                    200, honoursKeys ? billAnswer(accepted) : billOfPortions(onBill), {}};
            return HttpResponse{404, "{}", {}};
        };
    }

    static Answer next(std::deque<Answer>& queue, const Answer& fallback) {
        Answer answer = fallback;
        if (!queue.empty()) {
            answer = queue.front();
            queue.pop_front();
        }
        return answer;
    }

    // The server's side of a sending: the scripted answer, unless the key was applied before.
    Answer confirmAnswer(const HttpRequest& request) {
        const QByteArray key =
            honoursKeys ? headerValue(request.headers, "Idempotency-Key") : QByteArray();
        const auto earlier = key.isEmpty() ? answerOfKey.end() : answerOfKey.find(key);
        Answer answer =
            earlier != answerOfKey.end() ? Answer(earlier->second) : next(confirm, confirmDefault);
        auto* response = std::get_if<HttpResponse>(&answer);
        if (earlier == answerOfKey.end() && response && response->statusCode == 200) {
            ++accepted;
            if (!key.isEmpty())
                answerOfKey[key] = *response;
            const rec::Json items =
                rec::Json::parse(rec::parse(request.body)["items"].get<std::string>());
            for (const rec::Json& item : items)
                onBill[item["menuItem_id"].get<int>()] += item["quantity"].get<int>();
        }
        if (response && response->statusCode == 200 && answersLost > 0) {
            --answersLost;
            return NetworkError("Connection reset by peer");
        }
        return answer;
    }

    static void uninstall() {
        isAndroid = false;
        RetryPolicy::restoreDefaults();
        PrinterCheck::setProbe(nullptr);
        restClient().setTransport(nullptr);
        FirebaseMessageService::setTransport(nullptr);
        FirebaseMessageService::setSettings(std::nullopt);
        setCloudStore(nullptr);
        setNetworkInfo(nullptr);
    }

    QList<HttpRequest> requestsTo(const QString& path) const {
        QList<HttpRequest> found;
        for (const HttpRequest& request : rest->calls)
            if (request.url.contains(path))
                found.append(request);
        return found;
    }

    // The action log records, in the order written.
    QList<rec::Json> logs() const {
        QList<rec::Json> found;
        for (const CloudDocument& document :
             cloud->collection(QStringLiteral("restaurants/null/logs")))
            found.append(document.data);
        return found;
    }
    QList<rec::Json> logsWithAction(const QString& action) const {
        QList<rec::Json> found;
        for (const rec::Json& log : logs())
            if (jsonText(log["action"]) == action)
                found.append(log);
        return found;
    }
};
