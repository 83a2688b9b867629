#pragma once

// Frames of a list drawn offscreen, measured the same way for the app's menu and for its bare Qt
// Quick baseline: each frame's wall time, the screen's thread's own CPU time and the whole
// process's CPU time (the raster engine's helper threads included). Header only and Qt only, so
// the baseline links nothing of the app.

#include "process_cpu.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace list_frames {

inline double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Frame times in ms, one entry per frame.
struct Frames {
    std::vector<double> wall;
    std::vector<double> thread;
    std::vector<double> process;
};

// A dish's picture: one of 24 local files written into `dir` on first use, a few distinct ones as
// a real menu has many.
inline std::string picture(const QTemporaryDir& dir, long long dishId) {
    const QString path = dir.filePath(QStringLiteral("%1.png").arg(dishId % 24));
    if (!QFileInfo::exists(path)) {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(int(dishId % 24) * 15, 160, 200));
        image.save(path);
    }
    return QUrl::fromLocalFile(path).toString().toStdString();
}

// What the event loop does, the rows let go of deleted, and one frame drawn; `work` runs first
// inside the frame (a scroll step, a keystroke).
inline void drawFrame(QQuickWindow& view, Frames& frames, const std::function<void()>& work = {}) {
    const auto start = std::chrono::steady_clock::now();
    const double thread = threadCpuMs();
    const double process = processCpuMs();
    if (work)
        work();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    view.grabWindow();
    frames.wall.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    frames.thread.push_back(threadCpuMs() - thread);
    frames.process.push_back(processCpuMs() - process);
}

// A fast fling: 60 px per frame (3,600 px/s) from the top of the list to its end. Not inlined,
// so that callgrind can count it alone (--toggle-collect='list_frames::fling*').
[[gnu::noinline]] inline Frames fling(QQuickView& view, QQuickItem* list) {
    Frames frames;
    double previous = -1;
    while (frames.wall.size() <= 20000) {
        drawFrame(view, frames, [list] {
            list->setProperty("contentY", list->property("contentY").toDouble() + 60);
        });
        const double y = list->property("contentY").toDouble();
        if (list->property("atYEnd").toBool() || y == previous)
            break;
        previous = y;
    }
    return frames;
}

// Typing "mon so 12" as waiters do, without accents, and deleting it again: the search after
// each keystroke.
inline std::vector<QString> searchKeystrokes() {
    const QString word = QStringLiteral("mon so 12");
    std::vector<QString> keystrokes;
    for (qsizetype i = 1; i <= word.size(); ++i)
        keystrokes.push_back(word.left(i).trimmed());
    for (qsizetype i = word.size() - 1; i >= 0; --i)
        keystrokes.push_back(word.left(i).trimmed());
    return keystrokes;
}

// The keystrokes above `rounds` times, one frame each; `search` sets the list's search.
[[gnu::noinline]] inline Frames
typeSearch(QQuickView& view, const std::function<void(const QString&)>& search, int rounds) {
    const std::vector<QString> keystrokes = searchKeystrokes();
    Frames frames;
    for (int round = 0; round < rounds; ++round) {
        for (const QString& keystroke : keystrokes)
            drawFrame(view, frames, [&] { search(keystroke); });
    }
    return frames;
}

inline double percentile(std::vector<double> v, int p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * static_cast<std::size_t>(p) / 100)];
}

inline long over16(const std::vector<double>& v) {
    return std::count_if(v.begin(), v.end(), [](double ms) { return ms > 16.0; });
}

// One line for a reader, then "figure <phase>.<name> <value>" lines for scripts/bench-cheap.
// The first frame of a phase (the view's first layout of it) is left out when `skipFirst`.
inline void report(const char* phase, Frames frames, bool skipFirst) {
    if (skipFirst && frames.wall.size() > 1) {
        frames.wall.erase(frames.wall.begin());
        frames.thread.erase(frames.thread.begin());
        frames.process.erase(frames.process.begin());
    }
    const auto& w = frames.wall;
    const auto maxOf = [](const std::vector<double>& v) {
        return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
    };
    std::printf("%s: %zu frames, median %.2f ms, p99 %.2f ms, max %.2f ms, %ld over 16 ms; "
                "own CPU of the screen's thread: median %.2f ms, max %.2f ms, %ld over 16 ms; "
                "process CPU median %.2f ms\n",
                phase, w.size(), percentile(w, 50), percentile(w, 99), maxOf(w), over16(w),
                percentile(frames.thread, 50), maxOf(frames.thread), over16(frames.thread),
                percentile(frames.process, 50));
    const std::vector<std::pair<std::string, double>> figures = {
        {"frames", double(w.size())},
        {"median", percentile(w, 50)},
        {"p99", percentile(w, 99)},
        {"max", maxOf(w)},
        {"over16", double(over16(w))},
        {"cpu_median", percentile(frames.thread, 50)},
        {"cpu_p99", percentile(frames.thread, 99)},
        {"cpu_max", maxOf(frames.thread)},
        {"cpu_over16", double(over16(frames.thread))},
        {"process_cpu_median", percentile(frames.process, 50)},
        {"process_cpu_p99", percentile(frames.process, 99)},
    };
    for (const auto& [name, value] : figures)
        std::printf("figure %s.%s %.3f\n", phase, name.c_str(), value);
}

} // namespace list_frames
