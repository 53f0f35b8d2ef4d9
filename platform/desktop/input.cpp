// SPDX-License-Identifier: MIT
#include "platform/desktop/input.h"

namespace platform::desktop {

// Converts mouse and finger positions to drawable pixels with y up, and tries button operations on
// the Ui in order, stopping at the first that takes the press. Nothing is kept between calls.
engine::Vec2 WindowToScreen(float x, float y, int ww, int wh, int dw, int dh) {
    // A window size of zero or less gives scale 1 instead of a division by zero. A window 800 wide
    // over 1600 pixels doubles x.
    const float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1;
    const float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1;
    return {x * sx, static_cast<float>(dh) - y * sy};
}

engine::Vec2 FingerToScreen(float x, float y, int dw, int dh) {
    return {x * static_cast<float>(dw), (1 - y) * static_cast<float>(dh)};
}

engine::PressResult PressFirst(engine::Ui& ui, const std::vector<std::string>& operations) {
    engine::PressResult r = engine::PressResult::NoSuchButton;
    for (const std::string& op : operations) {
        r = ui.Press(op, nullptr, nullptr);
        if (r == engine::PressResult::Pressed) break;
    }
    return r;
}

engine::PressResult PressAction(engine::Ui& ui, const ActionInfo& info,
                                const std::function<void(const std::string&)>& record) {
    engine::PressResult r = engine::PressResult::NoSuchButton;
    auto tryAll = [&](const std::vector<std::string>& operations) {
        for (const std::string& op : operations) {
            if (record) record("press " + op);
            r = ui.Press(op, nullptr, nullptr);
            if (r == engine::PressResult::Pressed) return true;
        }
        return false;
    };
    if (tryAll(info.operations)) return r;
    if (info.back) {
        if (record) record("menu back");
        // A back button that exists ends the search here even when it refuses the press; `after`
        // is tried only when there is none.
        if (const engine::PressResult b = ui.PressBack(); b != engine::PressResult::NoSuchButton) return b;
    }
    tryAll(info.after);
    return r;
}

}  // namespace platform::desktop
