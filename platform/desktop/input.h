// SPDX-License-Identifier: MIT
#pragma once
// From what the window reports to what the engine understands: window points to the
// engine's pixels, and actions to presses of the on-screen buttons that own them.
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ui.h"
#include "platform/desktop/actions.h"

namespace platform::desktop {

// A mouse point in window units (y down from the top) to drawable pixels with y up from
// the bottom, as the engine's hit-test measures them. The two sizes differ on a
// high-density screen.
engine::Vec2 WindowToScreen(float x, float y, int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
// A finger's place (0..1 across the window, y down) to the same pixels.
engine::Vec2 FingerToScreen(float x, float y, int drawableWidth, int drawableHeight);

// Presses the first of the buttons bound to `operations` that takes the press, as the
// driver's "press" does; the result of the last one tried.
engine::PressResult PressFirst(engine::Ui& ui, const std::vector<std::string>& operations);

// Presses what an action's key presses: its operations in order, then (for Back) the
// screen's own back button, then its `after`, up to the first that takes the press.
// `record`, when given, hears each try as a line of the driver's script.
engine::PressResult PressAction(engine::Ui& ui, const ActionInfo& info,
                                const std::function<void(const std::string&)>& record = {});

// A key or gamepad button that found none of its action's buttons on screen (or only
// covered ones) works the menus instead: Left and Right move the focus, Space presses.
inline bool FoundNothing(engine::PressResult r) {
    return r == engine::PressResult::NoSuchButton || r == engine::PressResult::Hidden ||
        r == engine::PressResult::Covered;
}

}  // namespace platform::desktop
