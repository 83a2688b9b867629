// Decoding both menu answers and preparing the menu (sections, prices, search names) on the
// worker thread, and taking it over on the screen's thread, against parsing the same bytes with
// nlohmann::json alone and, when built with it, simdjson's bare parse. Targets: the screen's part
// under a 60 Hz frame (16 ms); the worker's part within 8x simdjson's parse.
//
//   bench_menu_decode [dishes] [runs]   (default 5000 dishes, 30 runs, 12 over 10,000 dishes;
//                                        the README reports 5000 and 20000)

#include "core/network/menu_answer_decoder.h"
#include "menu_bench_data.h"
#include "ui/pages/menu/menu_id_notifier.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#ifdef ZADIRAV_BENCH_SIMDJSON
#include <simdjson.h>
#endif

// Each side of the comparison is a function of its own, so that callgrind can count it alone:
// --toggle-collect='menu_decode::worker*' or 'menu_decode::simdjsonParse*'.
namespace menu_decode {

// What the worker does: the two clients' decoding, then preparing the menu.
[[gnu::noinline]] PreparedMenu worker(const MenuAnswers& answers) {
    return prepareMenu(menu_answer::decodeCategories(answers.categories),
                       menu_answer::decodeProducts(answers.products));
}

#ifdef ZADIRAV_BENCH_SIMDJSON
[[gnu::noinline]] void simdjsonParse(simdjson::dom::parser& parser,
                                     const simdjson::padded_string& categories,
                                     const simdjson::padded_string& products) {
    for (const auto* padded : {&categories, &products}) {
        simdjson::dom::element root;
        if (parser.parse(*padded).get(root) != simdjson::SUCCESS)
            std::abort();
    }
}
#endif

} // namespace menu_decode

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F> double millis(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double fastest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int dishes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5000;
    const int sectionCount = 60;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : dishes > 10000 ? 12 : 30;
    const MenuAnswers answers = menuAnswers(dishes, sectionCount, serverImage);
    MenuIdNotifier notifier(nullptr);
    std::vector<double> parse, decode, worker, screen, simd;

#ifdef ZADIRAV_BENCH_SIMDJSON
    const simdjson::padded_string categoriesPadded(
        answers.categories.constData(), static_cast<std::size_t>(answers.categories.size()));
    const simdjson::padded_string productsPadded(answers.products.constData(),
                                                 static_cast<std::size_t>(answers.products.size()));
    simdjson::dom::parser parser;
#endif

    for (int run = 0; run < runs; ++run) {
        parse.push_back(millis([&] {
            auto c = nlohmann::json::parse(answers.categories.begin(), answers.categories.end());
            auto d = nlohmann::json::parse(answers.products.begin(), answers.products.end());
            if (c.empty() || d.empty())
                std::abort();
        }));
#ifdef ZADIRAV_BENCH_SIMDJSON
        simd.push_back(
            millis([&] { menu_decode::simdjsonParse(parser, categoriesPadded, productsPadded); }));
#endif
        // The decoding alone, the records kept so that freeing them is not counted.
        CategoryRepository categories;
        ProductRepository products;
        decode.push_back(millis([&] {
            categories = menu_answer::decodeCategories(answers.categories);
            products = menu_answer::decodeProducts(answers.products);
        }));
        if (categories.data.data.empty() || !products.data.data || products.data.data->empty())
            std::abort();
        PreparedMenu prepared;
        worker.push_back(millis([&] { prepared = menu_decode::worker(answers); }));
        // What the screen's thread does when the prepared menu arrives.
        screen.push_back(millis([&] { notifier.applyMenu(std::move(prepared)); }));
        if (notifier.sections()->visibleSectionCount() != sectionCount)
            std::abort();
    }

    std::printf("menu answers: %lld + %lld bytes, %d dishes, %d sections, %d runs\n",
                static_cast<long long>(answers.categories.size()),
                static_cast<long long>(answers.products.size()), dishes, sectionCount, runs);
    std::printf("nlohmann::json parse only:             median %7.2f ms\n", median(parse));
#ifdef ZADIRAV_BENCH_SIMDJSON
    std::printf("simdjson parse only (the floor):       median %7.2f ms, fastest %.2f ms\n",
                median(simd), fastest(simd));
#endif
    std::printf("worker: decode the answers only:       median %7.2f ms\n", median(decode));
    std::printf(
        "worker: decode + prepare the menu:     median %7.2f ms, fastest %.2f ms (%.2fx the "
        "nlohmann parse)\n",
        median(worker), fastest(worker), median(worker) / median(parse));
    std::printf(
        "screen's thread: take the menu over:   median %7.2f ms, max %.2f ms (target < 16 ms)\n",
        median(screen), *std::max_element(screen.begin(), screen.end()));
    bool met = *std::max_element(screen.begin(), screen.end()) < 16.0;
#ifdef ZADIRAV_BENCH_SIMDJSON
    // The fastest runs compare what each side costs when the shared machine leaves it alone.
    const double floorRatio = median(worker) / median(simd);
    std::printf("worker against simdjson's parse:       %.1fx, fastest runs %.1fx (target <= 8x)\n",
                floorRatio, fastest(worker) / fastest(simd));
    met = met && floorRatio <= 8.0;
#endif
    return met ? 0 : 1;
}
