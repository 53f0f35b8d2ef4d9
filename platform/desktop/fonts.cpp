// SPDX-License-Identifier: MIT
#include "platform/desktop/fonts.h"

#include <filesystem>

namespace platform::desktop {

const ImWchar* GameGlyphRanges() {
    static const ImWchar ranges[] = {
        0x0020, 0x00FF,  // Basic Latin and Latin-1: every Spanish letter and sign
        0x2013, 0x2014,  // dashes
        0x2018, 0x201E,  // quotation marks
        0x2022, 0x2022,  // bullet
        0x2026, 0x2026,  // ellipsis
        0x20AC, 0x20AC,  // euro
        0x2190, 0x2193,  // arrows
        0x2605, 0x2606,  // stars
        0x2713, 0x2714,  // ticks
        0,
    };
    return ranges;
}

bool Fonts::Load(const std::string& folder, std::string& error) {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    atlas->Clear();
    atlas->TexDesiredWidth = 2048;
    const char* files[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
    for (int bold = 0; bold < 2; ++bold) {
        const std::string path = folder + "/" + files[bold];
        if (!std::filesystem::exists(path)) {
            error = "the font " + path + " is missing (Debian package fonts-dejavu-core)";
            return false;
        }
        for (int i = 0; i < kSizes; ++i) {
            ImFontConfig config;
            config.OversampleH = kBaked[i] < 30 ? 2 : 1;
            config.OversampleV = 1;
            config.PixelSnapH = false;
            faces_[bold][i] = atlas->AddFontFromFileTTF(path.c_str(), kBaked[i], &config, GameGlyphRanges());
            if (!faces_[bold][i]) {
                error = "the font " + path + " could not be read";
                return false;
            }
        }
    }
    if (!atlas->Build()) {
        error = "the font atlas could not be built";
        return false;
    }
    return true;
}

ImFont* Fonts::Pick(bool bold, float pixels) const {
    const int b = bold ? 1 : 0;
    for (int i = 0; i < kSizes; ++i)
        if (kBaked[i] >= pixels * 0.95f) return faces_[b][i];
    return faces_[b][kSizes - 1];
}

}  // namespace platform::desktop
