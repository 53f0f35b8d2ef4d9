// SPDX-License-Identifier: MIT
// The keyboard and the gamepad on the opening splash: every key of the game skips it.
#include "tests/support/game_fixture.h"

#include "platform/desktop/actions.h"
#include "platform/desktop/input.h"

namespace prueba {
namespace {

using platform::desktop::Action;

class SplashKeys : public GameTest {
protected:
    SplashKeys() { intro_ = true; }
};

TEST_F(SplashKeys, EveryKeyOfTheGameSkipsTheSplash) {
    for (Action a : {Action::Left, Action::Right, Action::Nitro, Action::Ability, Action::Pause}) {
        const platform::desktop::ActionInfo& key = platform::desktop::InfoOf(a);
        SCOPED_TRACE(key.name);
        Launch();
        Run("frames 60");
        EXPECT_EQ(platform::desktop::PressFirst(E().ui(), key.operations), engine::PressResult::Pressed);
        Run("frames 40");
        EXPECT_FALSE(Dump()["objects"].contains("Intro"));
    }
}

}  // namespace
}  // namespace prueba
