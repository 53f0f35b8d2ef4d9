// SPDX-License-Identifier: MIT
#pragma once
// The DejaVu faces, regular and bold, baked at a few sizes into Dear ImGui's atlas with
// every Latin-1 letter (á é í ó ú ñ Ñ ü ¿ ¡ ...) and the few signs the game writes.
#include <imgui.h>

#include <string>

namespace platform::desktop {

class Fonts {
public:
    // Needs a current ImGui context; the atlas is built here. False when a face is missing.
    bool Load(const std::string& folder, std::string& error);
    // The baked face nearest above `pixels` (the largest when none is).
    ImFont* Pick(bool bold, float pixels) const;
    static constexpr int kSizes = 3;
    static constexpr float kBaked[kSizes] = {20, 40, 80};

private:
    ImFont* faces_[2][kSizes] = {};
};

// The glyph ranges baked: Latin-1 and a handful of signs.
const ImWchar* GameGlyphRanges();

}  // namespace platform::desktop
