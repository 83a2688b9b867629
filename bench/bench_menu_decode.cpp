// Decoding both menu answers and building the menu (sections, rail, list rows) against parsing
// the same bytes with nlohmann::json alone. Target: at most 2x the plain parse.

#include "menu_bench_data.h"
#include "menu_id_notifier.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F> double millis(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const MenuAnswers answers = menuAnswers(5000, 60, serverImage);
    MenuIdNotifier notifier(nullptr);
    std::vector<double> parse, decode, ratio;
    for (int run = 0; run < 30; ++run) {
        const double p = millis([&] {
            auto c = nlohmann::json::parse(answers.categories.begin(), answers.categories.end());
            auto d = nlohmann::json::parse(answers.products.begin(), answers.products.end());
            if (c.empty() || d.empty())
                std::abort();
        });
        const double m = millis([&] {
            notifier.applyMenu(rec::fromJson<CategoryRepository>(rec::parse(answers.categories)),
                               rec::fromJson<ProductRepository>(rec::parse(answers.products)));
        });
        if (notifier.sections()->visibleSectionCount() != 60)
            std::abort();
        parse.push_back(p);
        decode.push_back(m);
        ratio.push_back(m / p);
    }
    std::printf("menu answers: %lld + %lld bytes, 5000 dishes, 60 sections\n",
                static_cast<long long>(answers.categories.size()),
                static_cast<long long>(answers.products.size()));
    std::printf("nlohmann::json parse only: median %.2f ms\n", median(parse));
    std::printf("decode + build menu:       median %.2f ms\n", median(decode));
    std::printf("ratio: median %.2fx (target <= 2x)\n", median(ratio));
    return median(ratio) <= 2.0 ? 0 : 1;
}
