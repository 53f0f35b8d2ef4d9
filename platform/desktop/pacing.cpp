// SPDX-License-Identifier: MIT
#include "platform/desktop/pacing.h"

#include <algorithm>

namespace platform::desktop {

// Turns settings and measured times into two decisions. FrameBudget gives the shortest frame time:
// a cap wins over the display's rate, and a still picture can only lengthen it, so a cap of 144
// becomes 1/30 s while a cap of 20 stays 1/20 s. AutoScale gathers frame times and moves the scale
// one step at a time, starting its measurements afresh after a move.
double FrameBudget(int cap, bool verticalSync, int refresh, bool still) {
    double budget = 0;
    if (cap > 0)
        budget = 1.0 / cap;
    else if (verticalSync && refresh > 0)
        budget = 1.0 / refresh;
    return still ? std::max(budget, 1.0 / 30) : budget;
}

void AutoScale::Reset() {
    *this = AutoScale{};
}

double AutoScale::Percentile95() const {
    std::array<float, std::tuple_size_v<decltype(times_)>> sorted;
    std::copy_n(times_.begin(), count_, sorted.begin());
    // With all 240 times held this is index 227, the 228th smallest.
    const auto at = static_cast<std::size_t>(static_cast<double>(count_) * 0.95 + 0.5) - 1;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at),
                     sorted.begin() + static_cast<std::ptrdiff_t>(count_));
    return sorted[at];
}

void AutoScale::Frame(double ms, double seconds, bool hold) {
    times_[next_] = static_cast<float>(ms);
    next_ = (next_ + 1) % times_.size();
    count_ = std::min(count_ + 1, times_.size());
    since_ += std::max(seconds, ms / 1000.0);
    if (hold || since_ + 1e-9 < kSettle || count_ < kLeast) return;
    const double p95 = Percentile95();
    std::size_t want = step_;
    if (p95 > kGoalMs && step_ + 1 < kSteps.size()) {
        want = step_ + 1;
    } else if (step_ > 0) {
        // The picture's cost goes with its pixels; the rest of the frame does not, so
        // this guess of the larger picture's time is on the safe side.
        const double ratio = kSteps[step_ - 1] / kSteps[step_];
        // Going from 0.5 to 0.7 means 1.96 times the pixels, so p95 must be under about 5.7 ms to
        // stay below 11.2.
        if (p95 * ratio * ratio < kGoalMs * kRaiseShare) want = step_ - 1;
    }
    if (want == step_) return;
    step_ = want;
    count_ = next_ = 0;
    since_ = 0;
}

}  // namespace platform::desktop
