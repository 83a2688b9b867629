// Flinging the menu list from top to bottom with the screen rendered offscreen: every frame after
// the first under 16 ms, and the whole process under 200 MB with the 5,000-dish menu loaded and
// scrolled. Run with QT_QPA_PLATFORM=offscreen.

#include "app_start.h"
#include "menu_bench_data.h"
#include "menu_id_notifier.h"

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

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);

    // Dish pictures from local files, a few distinct ones as a real menu has many.
    QTemporaryDir pictures;
    for (int i = 0; i < 24; ++i) {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 15, 160, 200));
        image.save(pictures.filePath(QStringLiteral("%1.png").arg(i)));
    }
    const std::string base = QUrl::fromLocalFile(pictures.path()).toString().toStdString();
    const MenuAnswers answers =
        menuAnswers(5000, 60, [&](std::int64_t id) { return base + "/" + std::to_string(id % 24) + ".png"; });
    menuIdProvider().applyMenuAnswers(QString::fromUtf8(answers.categories),
                                      QString::fromUtf8(answers.products));

    QQuickView view;
    prepareEngine(*view.engine());
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(1280, 800);
    view.setSource(QUrl(QStringLiteral("qrc:/Zadirav/ui/pages/menu/MenuIdPage.qml")));
    if (view.status() != QQuickView::Ready)
        return 2;
    view.show();
    view.grabWindow();
    auto* list = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("sectionList"));
    if (!list)
        return 3;

    // A fast fling: 60 px per frame (3,600 px/s) until the end of the list.
    std::vector<double> frames;
    const double end = menuIdProvider().sections()->contentHeight() - list->height();
    double previous = -1;
    while (true) {
        const auto start = std::chrono::steady_clock::now();
        list->setProperty("contentY", list->property("contentY").toDouble() + 60);
        QCoreApplication::processEvents();
        // What the event loop does between frames: rows it let go of are deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        view.grabWindow();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        const double y = list->property("contentY").toDouble();
        const bool atEnd = list->property("atYEnd").toBool();
        if (atEnd || y == previous || frames.size() > 20000)
            break;
        previous = y;
    }
    const auto [rss, peak] = memoryMb();
    std::vector<double> sorted(frames.begin() + 1, frames.end());
    std::sort(sorted.begin(), sorted.end());
    const long over = std::count_if(sorted.begin(), sorted.end(), [](double t) { return t > 16.0; });
    std::printf("fling over %.0f px of list in %zu frames (%s backend)\n", end, frames.size(),
                qgetenv("QT_QUICK_BACKEND").isEmpty() ? "default" : qgetenv("QT_QUICK_BACKEND").constData());
    std::printf("first frame %.2f ms; after it: median %.2f ms, p99 %.2f ms, max %.2f ms, %ld over 16 ms\n",
                frames.front(), sorted[sorted.size() / 2], sorted[sorted.size() * 99 / 100], sorted.back(), over);
    std::printf("memory: rss %.1f MB, peak %.1f MB (target < 200 MB)\n", rss, peak);
    std::printf("last selected section: %d\n", menuIdProvider().categoryIdViewOrNone());
    return over == 0 && peak < 200 ? 0 : 1;
}
