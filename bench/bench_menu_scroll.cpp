// Loading the menu and flinging its list from top to bottom with the screen rendered offscreen:
// from the two answers' arrival to the menu shown, and while flinging, no frame over 16 ms; the
// whole process under 200 MB with the 5,000-dish menu loaded and scrolled. The answers come
// through the app's own clients (decoded and prepared off the screen's thread) from a transport
// that serves them after a network-like pause. Run with QT_QPA_PLATFORM=offscreen.
//
//   bench_menu_scroll [dishes]     (default 5000; the README reports 5000 and 20000)

#include "api_config.h"
#include "app_start.h"
#include "delay.h"
#include "menu_bench_data.h"
#include "menu_id_notifier.h"
#include "rest_client.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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

// CPU time of the calling thread, in ms: a frame that took long while its thread was busy for
// little of it was waiting (on the rasteriser's helper threads, or for a processor).
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

std::vector<double> sortedAfterFirst(const std::vector<double>& frames) {
    std::vector<double> sorted(frames.begin() + 1, frames.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);

    // Dish pictures from local files, a few distinct ones as a real menu has many.
    QTemporaryDir pictures;
    for (int i = 0; i < 24; ++i) {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 15, 160, 200));
        image.save(pictures.filePath(QStringLiteral("%1.png").arg(i)));
    }
    const std::string base = QUrl::fromLocalFile(pictures.path()).toString().toStdString();
    const int dishes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5000;
    const MenuAnswers answers = menuAnswers(
        dishes, 60, [&](std::int64_t id) { return base + "/" + std::to_string(id % 24) + ".png"; });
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

    // Frames over 16 ms of the screen's thread's own CPU time, beside those over 16 ms.
    long busyOver = 0;
    double cpuStart = 0;
    const auto frame = [&] {
        const auto start = std::chrono::steady_clock::now();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        view.grabWindow();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    };
    const auto countBusy = [&](double cpuBefore) {
        if (threadCpuMs() - cpuBefore > 16.0)
            ++busyOver;
    };
    // Loading: the screen draws its skeleton while the answers come and are decoded, until the
    // list has drawn its first frame.
    menuIdProvider().reload();
    std::vector<double> loading;
    const auto loadStart = std::chrono::steady_clock::now();
    QQuickItem* list = nullptr;
    while (!list && loading.size() < 100000) {
        cpuStart = threadCpuMs();
        loading.push_back(frame());
        countBusy(cpuStart);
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
    cpuStart = threadCpuMs();
    loading.push_back(frame());
    countBusy(cpuStart);
    const long loadBusyOver = busyOver;
    busyOver = 0;
    const double loadMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loadStart)
            .count();

    // A fast fling: 60 px per frame (3,600 px/s) until the end of the list.
    std::vector<double> frames;
    const double end = menuIdProvider().sections()->contentHeight() - list->height();
    double previous = -1;
    while (true) {
        const auto start = std::chrono::steady_clock::now();
        cpuStart = threadCpuMs();
        list->setProperty("contentY", list->property("contentY").toDouble() + 60);
        // What the event loop does between frames: rows it let go of are deleted.
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count() +
            frame());
        if (frames.size() > 1)
            countBusy(cpuStart);
        const double y = list->property("contentY").toDouble();
        const bool atEnd = list->property("atYEnd").toBool();
        if (atEnd || y == previous || frames.size() > 20000)
            break;
        previous = y;
    }
    const auto [rss, peak] = memoryMb();
    const auto overFrame = [](const std::vector<double>& t) {
        return std::count_if(t.begin(), t.end(), [](double ms) { return ms > 16.0; });
    };
    std::vector<double> load = loading;
    std::sort(load.begin(), load.end());
    const long loadOver = overFrame(load);
    std::printf("%d dishes; loading: %.0f ms from the request to the list drawn, %zu frames: "
                "median %.2f ms, "
                "max %.2f ms, %ld over 16 ms (%ld with over 16 ms of CPU)\n",
                dishes, loadMs, loading.size(), load[load.size() / 2], load.back(), loadOver,
                loadBusyOver);
    const std::vector<double> sorted = sortedAfterFirst(frames);
    const long over = overFrame(sorted);
    std::printf("fling over %.0f px of list in %zu frames (%s backend)\n", end, frames.size(),
                qgetenv("QT_QUICK_BACKEND").isEmpty() ? "default"
                                                      : qgetenv("QT_QUICK_BACKEND").constData());
    std::printf(
        "first frame %.2f ms; after it: median %.2f ms, p99 %.2f ms, max %.2f ms, %ld over 16 ms "
        "(%ld with over 16 ms of CPU)\n",
        frames.front(), sorted[sorted.size() / 2], sorted[sorted.size() * 99 / 100], sorted.back(),
        over, busyOver);
    std::printf("memory: rss %.1f MB, peak %.1f MB (target < 200 MB)\n", rss, peak);
    std::printf("last selected section: %d\n", menuIdProvider().categoryIdViewOrNone());
    return over == 0 && loadOver == 0 && peak < 200 ? 0 : 1;
}
