// Loading the menu, flinging its list from top to bottom and typing a search over it, with the
// screen rendered offscreen: from the two answers' arrival to the menu shown, and while flinging,
// no frame over 16 ms; the whole process under 200 MB with the 5,000-dish menu loaded and
// scrolled. The answers come through the app's own clients (decoded and prepared off the
// screen's thread) from a transport that serves them after a network-like pause. Its bare Qt
// Quick floor is bench_list_baseline, measured the same way (scripts/bench-cheap runs both).
//
//   bench_menu_scroll [dishes] [search rounds]   (defaults 5000 and 5; the README reports 5000
//                                                 and 20000)

#include "app/app_start.h"
#include "base/state/delay.h"
#include "configs/api_config.h"
#include "core/network/rest_client.h"
#include "list_frames.h"
#include "menu_bench_data.h"
#include "ui/pages/menu/menu_id_notifier.h"

#include <QFile>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// VmRSS and VmHWM of this process, in MB.
std::pair<double, double> memoryMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    double rss = 0, peak = 0;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            const auto kb = [&] { return line.simplified().split(' ').value(1).toDouble() / 1024; };
            if (line.startsWith("VmRSS:"))
                rss = kb();
            if (line.startsWith("VmHWM:"))
                peak = kb();
        }
    }
    return {rss, peak};
}

// Serves the two menu answers, each after a pause as a network would.
class MenuTransport : public HttpTransport {
public:
    explicit MenuTransport(MenuAnswers answers)
        : m_answers(std::move(answers)) {}

    QCoro::Task<HttpResponse> send(HttpRequest request) override {
        co_await delay(std::chrono::milliseconds(30));
        const bool categories = request.url.contains(QStringLiteral("restaurant-category"));
        co_return HttpResponse{200, categories ? m_answers.categories : m_answers.products, {}};
    }

private:
    MenuAnswers m_answers;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);

    QTemporaryDir pictures;
    const int dishes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const MenuAnswers answers = menuAnswers(
        dishes, 60, [&](std::int64_t id) { return list_frames::picture(pictures, id); });
    // The transport tells the two answers apart by their endpoints, which need a base address.
    ApiConfig::changeApi(QStringLiteral("http://bench.invalid/api"));
    restClient().setTransport(std::make_shared<MenuTransport>(answers));

    // As the app's start does before its first screen: the device store opened, the login read.
    QCoro::waitFor(loadStoredLogin());
    QQuickView view;
    prepareEngine(*view.engine());
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(1280, 800);
    view.setSource(QUrl(QStringLiteral("qrc:/Zadirav/ui/pages/menu/MenuIdPage.qml")));
    if (view.status() != QQuickView::Ready)
        return 2;
    view.show();
    view.grabWindow();

    // Loading: the screen draws its skeleton while the answers come and are decoded, until the
    // list has drawn its first frame.
    menuIdProvider().reload();
    list_frames::Frames loading;
    const auto loadStart = std::chrono::steady_clock::now();
    QQuickItem* list = nullptr;
    while (!list && loading.wall.size() < 100000) {
        list_frames::drawFrame(view, loading);
        // The menu is shown once the page has taken it over: it may be built over several
        // frames, its list already in the tree before.
        auto* content = view.rootObject()->property("content").value<QQuickItem*>();
        if (menuIdProvider().pageState() == MenuIdNotifier::Normal && content)
            list = content->findChild<QQuickItem*>(QStringLiteral("sectionList"));
        if (menuIdProvider().pageState() == MenuIdNotifier::ErrorLoading)
            return 3;
    }
    if (!list)
        return 3;
    list_frames::drawFrame(view, loading);
    const double loadMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loadStart)
            .count();
    std::printf("%d dishes; loading: %.0f ms from the request to the list drawn\n", dishes, loadMs);
    std::printf("figure load.ms %.3f\n", loadMs);
    list_frames::report("load", loading, false);

    const double end = menuIdProvider().sections()->contentHeight() - list->height();
    std::printf("fling over %.0f px of a %.0f x %.0f list (%s backend)\n", end, list->width(),
                list->height(),
                qgetenv("QT_QUICK_BACKEND").isEmpty() ? "default"
                                                      : qgetenv("QT_QUICK_BACKEND").constData());
    const list_frames::Frames fling = list_frames::fling(view, list);
    std::printf("first fling frame %.2f ms\n", fling.wall.front());
    list_frames::report("fling", fling, true);

    // Search keystrokes over the loaded list, each with the frame that shows its rows.
    const list_frames::Frames keys = list_frames::typeSearch(
        view, [](const QString& keyword) { menuIdProvider().changeSearch(keyword); }, rounds);
    list_frames::report("keystroke", keys, false);

    const auto [rss, peak] = memoryMb();
    std::printf("memory: rss %.1f MB, peak %.1f MB (target < 200 MB)\n", rss, peak);
    std::printf("last selected section: %d\n", menuIdProvider().categoryIdViewOrNone());
    const auto sorted = fling.wall.size() > 1
                            ? std::vector<double>(fling.wall.begin() + 1, fling.wall.end())
                            : std::vector<double>{};
    return list_frames::over16(sorted) == 0 && list_frames::over16(loading.wall) == 0 && peak < 200
               ? 0
               : 1;
}
