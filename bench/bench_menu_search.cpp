// One search keystroke over the menu: filtering and rebuilding the list rows. Target: under a
// tenth of a 60 Hz frame (1.67 ms).
//
//   bench_menu_search [dishes]     (default 5000)

#include "list_frames.h"
#include "menu_bench_data.h"
#include "ui/pages/menu/menu_id_notifier.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // An argument that is not a number reads as 0 and is raised to 1, so the menu has at least one
    // dish.
    const int dishes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5000;
    const MenuAnswers answers = menuAnswers(dishes, 60, serverImage);
    MenuIdNotifier notifier(nullptr);
    notifier.sections()->setListWidth(940);
    notifier.sections()->setEndMarkerHeight(480);
    notifier.applyMenuAnswers(QString::fromUtf8(answers.categories),
                              QString::fromUtf8(answers.products));

    const std::vector<QString> keystrokes = list_frames::searchKeystrokes();

    std::vector<double> times;
    std::vector<std::vector<double>> byKeystroke(keystrokes.size());
    // Each round types the same keystrokes in the same order, so from the second round on a
    // keystroke is timed from the same list state as before. Every keystroke ends up with 200
    // samples.
    for (int round = 0; round < 200; ++round) {
        for (std::size_t k = 0; k < keystrokes.size(); ++k) {
            const auto start = std::chrono::steady_clock::now();
            notifier.changeSearch(keystrokes[k]);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            times.push_back(ms);
            byKeystroke[k].push_back(ms);
        }
    }
    // The slowest keystroke by its median: the shared machine's noise stays out of it.
    double worstMedian = 0;
    QString worst;
    for (std::size_t k = 0; k < keystrokes.size(); ++k) {
        auto& t = byKeystroke[k];
        std::sort(t.begin(), t.end());
        // With 200 sorted samples the median is the one at index 100. The strict comparison keeps
        // the earlier of two equally slow keystrokes.
        if (t[t.size() / 2] > worstMedian) {
            worstMedian = t[t.size() / 2];
            worst = keystrokes[k];
        }
    }
    std::printf("slowest keystroke \"%s\": median %.3f ms\n", worst.toUtf8().constData(),
                worstMedian);
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    // Whole-number arithmetic on the sorted samples: 1000 of them give index 990, and the index
    // stays below the size for any count above zero.
    const double p99 = times[times.size() * 99 / 100];
    std::printf(
        "search keystroke over %d dishes (%zu samples): median %.3f ms, p99 %.3f ms, max %.3f ms "
        "(target < 1.67 ms)\n",
        dishes, times.size(), median, p99, times.back());
    // The exit status follows the slowest keystroke's median alone, so a single slow sample shows
    // in the max but does not fail the run.
    return worstMedian < 1.67 ? 0 : 1;
}
