// SPDX-License-Identifier: MIT
#pragma once
// How the window's frames are paced and how large the 3D picture is drawn. Both decide
// from numbers handed to them (the frame's own time, the settings, whether the last two
// frames looked alike), never from a clock of their own, so that they can be tried out
// with any run of frame times.
#include <array>
#include <cstddef>

namespace platform::desktop {

// The shortest time a frame may take, in seconds (0: as soon as it is drawn). `cap`:
// frames a second at most, 0 for no cap; with vertical sync on and no cap, the display's
// rate (a virtual display may not hold the swap). A frame that looks like the one before
// (a menu or a pause with nothing moving) comes at most 30 times a second.
double FrameBudget(int cap, bool verticalSync, int refresh, bool still);

// Auto's choice of the 3D picture's size: each frame's own time in, a scale out. It holds
// 60 frames a second with room to spare, the 95th percentile of the frame times under
// 14 ms: a second of frames slower than that lowers the scale a step; a second of frames
// fast enough that the next step up should still keep well under it raises it a step.
// It changes at most once a second, and never while the game holds the picture steady.
class AutoScale {
public:
    static constexpr std::array<float, 4> kSteps{1.0f, 0.85f, 0.7f, 0.5f};
    static constexpr double kGoalMs = 14;       // the 95th percentile to stay under
    static constexpr double kRaiseShare = 0.8;  // the next step up must look this far under it
    static constexpr double kSettle = 1.0;      // seconds of frames between changes
    static constexpr std::size_t kLeast = 30;   // frames measured before a change

    // One drawn frame: `ms`, its own time in milliseconds from its start to its picture
    // shown, without the wait that paces it; `seconds`, the time since the frame before,
    // wait and all; `hold`: the scale must not change now.
    void Frame(double ms, double seconds, bool hold);
    float scale() const { return kSteps[step_]; }
    std::size_t step() const { return step_; }
    // 100% again, with nothing measured (the setting was changed).
    void Reset();

private:
    double Percentile95() const;

    std::array<float, 240> times_{};  // the frames since the last change, the oldest dropped
    std::size_t count_ = 0, next_ = 0;
    double since_ = 0;  // seconds since the last change
    std::size_t step_ = 0;
};

}  // namespace platform::desktop
