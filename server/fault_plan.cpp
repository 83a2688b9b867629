#include "fault_plan.h"

namespace demo {

FaultPlan::FaultPlan(FaultOptions options)
    : options_(options)
    , random_(options.seed) {}

int FaultPlan::draw(int kinds) {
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
    return kind;
}

AnswerFault FaultPlan::nextAnswer() {
    return static_cast<AnswerFault>(draw(3));
}

PrinterFault FaultPlan::nextConnection() {
    return static_cast<PrinterFault>(draw(2));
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
