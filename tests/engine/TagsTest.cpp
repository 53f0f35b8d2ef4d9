// SPDX-License-Identifier: MIT
// Names laid out on the screen from where the camera sees them: piled names stack, a widget
// pushes a name off itself, the player's own hangs under its place and never climbs over the
// road, a long name is cut with an ellipsis at a whole letter.
#include <gtest/gtest.h>

#include "engine/tags.h"
#include "engine/ui.h"

namespace {

using engine::ScreenBox;
using engine::TagPlace;
using engine::TagSight;

constexpr engine::Vec2 kWindow{1280, 720};

class Tags : public ::testing::Test {
protected:
    TagSight Sight(const engine::Label3D& l, engine::Vec2 point, float depth) {
        return {&l, point, 40, depth, -10, l.own};
    }
    const TagPlace& Of(const std::vector<TagPlace>& tags, const engine::Label3D& l) {
        for (const TagPlace& t : tags)
            if (t.label == &l) return t;
        ADD_FAILURE() << l.text << " is not shown";
        return tags.front();
    }
    engine::Label3D a_, b_, c_, own_;
    engine::TagLimits limits_ = engine::TagLimitsFor(1);
    void SetUp() override {
        a_.text = "Bot 1";
        b_.text = "Bot 2";
        c_.text = "Bot 3";
        own_.text = "Lía";
        own_.own = true;
    }
};

TEST_F(Tags, NamesOnOnePlaceStackUpwardsNearestWhereItStands) {
    const auto tags = engine::LayOutTags(
        {Sight(a_, {640, 300}, 20), Sight(b_, {645, 302}, 12), Sight(c_, {650, 298}, 30)}, {}, kWindow, limits_);
    ASSERT_EQ(tags.size(), 3u);
    const TagPlace &a = Of(tags, a_), &b = Of(tags, b_), &c = Of(tags, c_);
    EXPECT_NEAR(b.box.y + b.box.h, 302, 0.01f) << "the nearest stands on its place";
    EXPECT_LT(a.box.y + a.box.h, b.box.y + 0.01f) << "the next over it";
    EXPECT_LT(c.box.y + c.box.h, a.box.y + 0.01f) << "and the furthest over both";
    EXPECT_EQ(tags.back().label, &b_) << "drawn last, on top";
}

TEST_F(Tags, AWidgetPushesANameOffItselfAndAFullWindowBackdropDoesNot) {
    const ScreenBox nitro{560, 200, 200, 120};
    const ScreenBox veil{0, 0, kWindow.x, kWindow.y};
    const auto tags = engine::LayOutTags({Sight(a_, {640, 300}, 20)}, {{nitro}, {}}, kWindow, limits_);
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_FALSE(tags[0].box.Overlaps(nitro));
    EXPECT_TRUE(tags[0].box.Within(kWindow));
    // Hemmed in on every side, it is not shown rather than drawn over the widget.
    EXPECT_TRUE(engine::LayOutTags({Sight(a_, {640, 300}, 20)}, {{veil}, {}}, kWindow, limits_).empty());
}

TEST_F(Tags, ThePlayersOwnNameHangsUnderItsPlaceSmallerAndNeverClimbs) {
    const ScreenBox under{600, 560, 80, 40};  // a widget right under the car
    const ScreenBox car{560, 470, 160, 90};   // where the player's car shows, kept clear
    for (const engine::HudBoxes& hud : {engine::HudBoxes{{}, {car}}, engine::HudBoxes{{under}, {car}}}) {
        const auto tags =
            engine::LayOutTags({Sight(own_, {640, 540}, 6), Sight(a_, {640, 540}, 6)}, hud, kWindow, limits_);
        const TagPlace& own = Of(tags, own_);
        EXPECT_GE(own.box.y, 540 - 0.01f) << "never over the road ahead";
        EXPECT_LE(own.pixels, limits_.own);
        EXPECT_LT(own.pixels, Of(tags, a_).pixels);
        EXPECT_EQ(own.alpha, 1) << "the player's own name does not fade by the camera";
        EXPECT_FALSE(Of(tags, a_).box.Overlaps(car)) << "a rival's name keeps off the player's car";
    }
}

TEST_F(Tags, ALongNameIsCutAtAWholeLetterWithAnEllipsis) {
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Bot 1", "Bot 1"},
        {"PríncipeDeLaGuerra", "PríncipeDeLa…"},  // a letter of two bytes is kept whole
        {"Ñandú Veloz Del Sur", "Ñandú Veloz…"},  // no space before the ellipsis
    };
    for (const Case& c : cases) {
        const std::string shown = engine::ShortenToWidth(c.text, engine::kTagWidest * 20, 20);
        EXPECT_LE(engine::TagTextWidth(shown, 20), engine::kTagWidest * 20) << c.text;
        EXPECT_EQ(shown, c.shown);
    }
}

}  // namespace
