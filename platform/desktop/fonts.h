// SPDX-License-Identifier: MIT
#pragma once
// The DejaVu faces, regular and bold, found through fontconfig by their family's name and
// baked at a few sizes into Dear ImGui's atlas with every Latin-1 letter (á é í ó ú ñ Ñ ü
// ¿ ¡ ...) and the few signs the game writes.
#include <fontconfig/fontconfig.h>
#include <imgui.h>

#include <string>

namespace platform::desktop {

// The family every word of the game is set in, and the Debian package that holds it.
inline constexpr const char* kFontFamily = "DejaVu Sans";
inline constexpr const char* kFontPackage = "fonts-dejavu-core";

// The file of the family's regular or bold face as fontconfig knows it; `config` null is
// the system's own configuration. False, with an error naming the package, when fontconfig
// would only offer a face of another family.
bool FindFace(bool bold, std::string& path, std::string& error, FcConfig* config = nullptr);

class Fonts {
public:
    // Needs a current ImGui context; the atlas is built here. False when a face is missing.
    bool Load(std::string& error);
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
