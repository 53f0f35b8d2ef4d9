// SPDX-License-Identifier: MIT
// The window's pacing and Auto's choice of the 3D picture's size, fed frame times as a
// machine would give them, and the countdown's last second that holds the picture steady.
#include "platform/desktop/pacing.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/race_fixture.h"

namespace prueba {
namespace {

using platform::desktop::AutoScale;
using platform::desktop::FrameBudget;

TEST(Pacing, TheFrameBudgetFollowsTheCapTheSyncAndAStillPicture) {
    struct Case {
        int cap;
        bool sync;
        int refresh;
        bool still;
        double budget;
    };
    const Case cases[] = {
        {60, true, 144, false, 1.0 / 60}, {144, false, 60, false, 1.0 / 144}, {30, false, 60, false, 1.0 / 30},
        {0, true, 75, false, 1.0 / 75},   {0, false, 60, false, 0},           {120, true, 60, true, 1.0 / 30},
        {0, false, 60, true, 1.0 / 30},   {30, false, 60, true, 1.0 / 30},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(FrameBudget(c.cap, c.sync, c.refresh, c.still), c.budget)
            << "cap " << c.cap << " sync " << c.sync << " refresh " << c.refresh << " still " << c.still;
}

// Feeds `frames` frames of `ms` each at 60 a second; the scales seen after each.
std::vector<float> Feed(AutoScale& a, int frames, double ms, bool hold = false) {
    std::vector<float> seen;
    for (int i = 0; i < frames; ++i) {
        a.Frame(ms, 1.0 / 60, hold);
        seen.push_back(a.scale());
    }
    return seen;
}

// How many times the scale changed in what was seen, and the fewest frames between two
// changes.
struct Changes {
    int count = 0;
    int shortest = 1 << 30;
};
Changes CountChanges(const std::vector<float>& seen, float from) {
    Changes c;
    int last = -1;
    for (int i = 0; i < static_cast<int>(seen.size()); ++i) {
        if (seen[i] == from) continue;
        ++c.count;
        if (last >= 0) c.shortest = std::min(c.shortest, i - last);
        last = i;
        from = seen[i];
    }
    return c;
}

TEST(Pacing, AutoStepsDownUnderSlowFramesAtMostOnceASecondAndBackUpWhenThereIsRoom) {
    AutoScale a;
    // Comfortable frames keep the full size.
    Feed(a, 300, 8);
    EXPECT_EQ(a.scale(), 1.0f);
    // Slow frames take it down one step a second (fifty frames of 20 ms), no faster, and
    // no lower than half.
    const std::vector<float> slow = Feed(a, 60 * 6, 20);
    const Changes down = CountChanges(slow, 1.0f);
    EXPECT_EQ(down.count, 3);
    EXPECT_GE(down.shortest, 50);
    EXPECT_EQ(a.scale(), 0.5f);
    // A few slow frames in a second (under one in twenty) do not count against it.
    AutoScale b;
    for (int i = 0; i < 600; ++i) b.Frame(i % 25 == 0 ? 30 : 9, 1.0 / 60, false);
    EXPECT_EQ(b.scale(), 1.0f);
    // Quick frames bring it back a step at a time, each only when the larger picture
    // should still keep well under the goal.
    const Changes up = CountChanges(Feed(a, 60 * 8, 5), 0.5f);
    EXPECT_EQ(up.count, 3);
    EXPECT_GE(up.shortest, 60);
    EXPECT_EQ(a.scale(), 1.0f);
    // Frames that are fine where they are but would be too slow one step up stay put.
    AutoScale c;
    Feed(c, 60, 16);
    ASSERT_EQ(c.scale(), 0.85f);
    Feed(c, 600, 9.5);  // 9.5 ms at 85% is some 13 ms at 100%: too near the goal
    EXPECT_EQ(c.scale(), 0.85f);
}

TEST(Pacing, AutoCountsASecondOfRealTimeNotOfFrames) {
    // Thirty frames a second, each slow: a change still waits for a second of them.
    AutoScale a;
    int frames = 0;
    while (a.scale() == 1.0f && frames < 1000) {
        a.Frame(20, 1.0 / 30, false);
        ++frames;
    }
    EXPECT_EQ(frames, 30);
}

class ElUltimoSegundo : public RaceTest {};

TEST_F(ElUltimoSegundo, TheCountdownsLastSecondHoldsThePictureAndAutoWithIt) {
    EnterRace();
    AutoScale a;
    std::vector<int> held;  // the frames the picture was held on
    int started = -1;
    for (int f = 0; f < 60 * 9 && started < 0; ++f) {
        Run("frames 1");
        const bool hold = E().pictureHeldSteady();
        if (hold) held.push_back(f);
        // Frames far too slow all through the countdown.
        const float before = a.scale();
        a.Frame(30, 1.0 / 60, hold);
        if (hold) { EXPECT_EQ(a.scale(), before) << "frame " << f; }
        if (Canvas().PanelControles->activeInHierarchy()) started = f;
    }
    ASSERT_GT(started, 0);
    ASSERT_FALSE(held.empty());
    // One second without a gap, up to the start of the race.
    EXPECT_NEAR(static_cast<int>(held.size()), 60, 1);
    EXPECT_EQ(held.back() - held.front() + 1, static_cast<int>(held.size()));
    EXPECT_GE(held.back(), started - 1);
    EXPECT_FALSE(E().pictureHeldSteady());
    EXPECT_LT(a.scale(), 1.0f) << "Auto had stepped down before the hold";
}

}  // namespace
}  // namespace prueba
