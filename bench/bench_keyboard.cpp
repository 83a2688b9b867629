// The on-screen keyboard on the sign-in screen, drawn offscreen: from a tap on a field to the
// frame that shows the keyboard, and from a tap on a key to the frame that shows its letter
// (typed in Telex, in the kitchen-note field), in CPU time of the screen's thread (goal: one
// 16 ms frame). The taps are mouse events sent to the window, as a touch screen's arrive.
//
//   bench_keyboard [rounds]     (default 30 shows and 10 times the keys of "phowr banhs mif ")

#include "app/app_start.h"
#include "list_frames.h"
#include "ui/keyboard/screen_keyboard.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <vector>

namespace {

void tap(QQuickWindow& window, QPointF at) {
    const QPointF global = window.mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QGuiApplication::sendEvent(&window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QGuiApplication::sendEvent(&window, &release);
}

QPointF centreOf(const QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

// The visible key that types text.
QQuickItem* keyOf(QQuickItem* item, const QString& text) {
    if (!item->isVisible())
        return nullptr;
    if (item->property("keyType").isValid() &&
        (item->property("text").toString() == text ||
         (text == QLatin1String(" ") && item->inherits("SpaceKey"))))
        return item;
    const auto children = item->childItems();
    for (QQuickItem* child : children)
        if (QQuickItem* key = keyOf(child, text))
            return key;
    return nullptr;
}

// From a tap to the frame that shows what it did, as the app draws (list_frames.h: the event
// loop's turn, then the window drawn): the frames it took, the tap inside the first, and the
// screen's thread's own CPU over them.
struct Timing {
    std::size_t frames = 0;
    double cpu = 0;
    double wall = 0;
    bool done = false;
};

Timing measure(QQuickWindow& window, const std::function<void()>& act,
               const std::function<bool()>& done) {
    list_frames::Frames frames;
    list_frames::drawFrame(window, frames, act);
    while (!done() && frames.wall.size() < 60)
        list_frames::drawFrame(window, frames);
    const auto sum = [](const std::vector<double>& v) {
        return std::accumulate(v.begin(), v.end(), 0.0);
    };
    return {frames.wall.size(), sum(frames.thread), sum(frames.wall), done()};
}

void report(const char* what, std::vector<Timing> timings) {
    if (timings.empty())
        return;
    std::sort(timings.begin(), timings.end(),
              [](const Timing& a, const Timing& b) { return a.cpu < b.cpu; });
    const auto over =
        std::count_if(timings.begin(), timings.end(), [](const Timing& t) { return t.cpu > 16.0; });
    const auto missed =
        std::count_if(timings.begin(), timings.end(), [](const Timing& t) { return !t.done; });
    std::size_t framesMax = 0;
    double wallMax = 0;
    for (const Timing& t : timings) {
        framesMax = std::max(framesMax, t.frames);
        wallMax = std::max(wallMax, t.wall);
    }
    std::printf("%s (%zu): own CPU median %.2f ms, p95 %.2f ms, max %.2f ms, %ld over 16 ms; "
                "at most %zu frame(s), wall max %.2f ms; %ld never shown\n",
                what, timings.size(), timings[timings.size() / 2].cpu,
                timings[timings.size() * 95 / 100].cpu, timings.back().cpu, long(over), framesMax,
                wallMax, long(missed));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    ScreenKeyboard::use();
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;

    QQmlApplicationEngine engine;
    prepareEngine(engine);
    engine.loadData(R"(
        import QtQuick
        import QtQuick.Controls.Basic
        import Zadirav
        Window {
            width: 1280; height: 800; visible: true
            LoginPage { objectName: "page"; anchors.fill: parent }
            TextArea { objectName: "note"; x: 40; y: 560; width: 600; height: 60 }
            ScreenKeyboardPanel { objectName: "panel" }
        })");
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return 2;
    // A field takes the focus only in the active window, as the terminal's one window is.
    window->requestActivate();
    for (int i = 0; i < 500 && !window->isActive(); ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    if (!window->isActive())
        return 2;
    window->grabWindow();
    auto* page = window->findChild<QQuickItem*>(QStringLiteral("page"));
    auto* email = page ? page->findChild<QQuickItem*>(QStringLiteral("emailField")) : nullptr;
    auto* panel = window->findChild<QQuickItem*>(QStringLiteral("panel"));
    auto* note = window->findChild<QQuickItem*>(QStringLiteral("note"));
    if (!email || !panel || !note)
        return 2;
    const auto shown = [&] {
        return panel->property("active").toBool() &&
               qFuzzyCompare(panel->y() + panel->height(), window->height());
    };
    const QPointF field = centreOf(email->property("field").value<QQuickItem*>());
    const QPointF outside(8, 400);

    std::vector<Timing> shows;
    Timing first;
    for (int round = 0; round <= rounds; ++round) {
        const Timing show = measure(
            *window, [&] { tap(*window, field); }, shown);
        if (round == 0)
            first = show;
        else
            shows.push_back(show);
        measure(
            *window, [&] { tap(*window, outside); },
            [&] { return !panel->property("active").toBool(); });
    }

    // The note takes Vietnamese: every letter goes through Telex.
    measure(
        *window, [&] { tap(*window, centreOf(note)); }, shown);
    const QString keys = QStringLiteral("phowr banhs mif ");
    std::vector<Timing> taps;
    for (int round = 0; round < std::max(1, rounds / 3); ++round) {
        note->setProperty("text", QString());
        for (const QChar c : keys) {
            QQuickItem* key = keyOf(panel, QString(c));
            if (!key)
                return 3;
            const QString before = note->property("text").toString();
            taps.push_back(measure(
                *window, [&] { tap(*window, centreOf(key)); },
                [&] { return note->property("text").toString() != before; }));
        }
    }
    if (note->property("text").toString() != QStringLiteral("Phở bánh mì "))
        std::printf("typed: %s\n", qPrintable(note->property("text").toString()));

    std::printf("keyboard %.0fx%.0f on a 1280x800 window (offscreen, %s backend)\n", panel->width(),
                panel->height(),
                qgetenv("QT_QUICK_BACKEND").isEmpty() ? "default"
                                                      : qgetenv("QT_QUICK_BACKEND").constData());
    std::printf("first tap on a field to the keyboard shown: own CPU %.2f ms in %zu frame(s), "
                "wall %.2f ms%s\n",
                first.cpu, first.frames, first.wall, first.done ? "" : "; never shown");
    report("tap on a field to the keyboard shown", shows);
    report("tap on a key to its letter shown", taps);
    return 0;
}
