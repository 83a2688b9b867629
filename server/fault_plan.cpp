#include "fault_plan.h"

namespace demo {

FaultPlan::FaultPlan(FaultOptions options)
    : options_(options)
    , random_(options.seed) {
    if (!options_.log.empty()) {
        log_.open(options_.log, std::ios::app);
    }
}

int FaultPlan::draw(const std::array<const char*, 3>& kindNames, int kinds,
                    const std::string& what) {
    std::lock_guard lock(mutex_);
    ++counts_[0];
    // Both numbers are drawn every time, so a request's fault depends only on its place in
    // the sequence.
    const double chance = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
    const int kind = std::uniform_int_distribution<int>(1, kinds)(random_);
    if (chance >= options_.rate) {
        return 0;
    }
    ++counts_[kind];
    if (log_.is_open()) {
        // Flushed before the fault happens: the client reads it once its answer went wrong.
        log_ << counts_[0] << ' ' << kindNames[kind - 1] << (what.empty() ? "" : " ") << what
             << std::endl;
    }
    return kind;
}

AnswerFault FaultPlan::nextAnswer(const std::string& request) {
    return static_cast<AnswerFault>(draw({"dropped", "late", "cut"}, 3, request));
}

PrinterFault FaultPlan::nextConnection() {
    return static_cast<PrinterFault>(draw({"refused", "cut", ""}, 2, {}));
}

std::string FaultPlan::answerSummary() const {
    std::lock_guard lock(mutex_);
    const auto n = [&](int i) { return std::to_string(counts_[i]); };
    return "faults: " + n(1) + " dropped, " + n(2) + " late, " + n(3) + " cut of " + n(0) +
           " answers";
}

std::string FaultPlan::connectionSummary() const {
    std::lock_guard lock(mutex_);
    const auto n = [&](int i) { return std::to_string(counts_[i]); };
    return "faults: " + n(1) + " refused, " + n(2) + " cut tickets of " + n(0) + " connections";
}

} // namespace demo
