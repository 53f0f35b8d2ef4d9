// SPDX-License-Identifier: MIT
#include "platform/desktop/fonts.h"

#include <memory>

namespace platform::desktop {

const ImWchar* GameGlyphRanges() {
    // Static, because the atlas keeps the pointer and reads the pairs when it is built, after this
    // call has returned.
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

bool FindFace(bool bold, std::string& path, std::string& error, FcConfig* config) {
    const std::string name = std::string(kFontFamily) + (bold ? " Bold" : "");
    const auto missing = [&] {
        error = "the font " + name + " is missing (Debian package " + kFontPackage + ")";
        return false;
    };
    // The system's configuration is loaded for this look-up alone and let go after it:
    // fontconfig keeps nothing of ours for the rest of the run.
    using Config = std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)>;
    Config own(config ? nullptr : FcInitLoadConfigAndFonts(), FcConfigDestroy);
    if (!config) config = own.get();
    if (!config) return missing();
    using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
    Pattern want(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddString(want.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(kFontFamily));
    FcPatternAddInteger(want.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(want.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddInteger(want.get(), FC_WIDTH, FC_WIDTH_NORMAL);
    FcPatternAddBool(want.get(), FC_OUTLINE, FcTrue);
    FcConfigSubstitute(config, want.get(), FcMatchPattern);
    FcDefaultSubstitute(want.get());
    FcResult result = FcResultNoMatch;
    Pattern got(FcFontMatch(config, want.get(), &result), FcPatternDestroy);
    if (!got || result != FcResultMatch) return missing();
    // fontconfig always answers with some face: it has to be of the family asked for, of
    // the weight asked for, in a file.
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    int weight = 0;
    if (FcPatternGetString(got.get(), FC_FAMILY, 0, &family) != FcResultMatch ||
        std::string(reinterpret_cast<const char*>(family)) != kFontFamily ||
        FcPatternGetString(got.get(), FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetInteger(got.get(), FC_WEIGHT, 0, &weight) != FcResultMatch ||
        (weight >= FC_WEIGHT_DEMIBOLD) != bold)
        return missing();
    path = reinterpret_cast<const char*>(file);
    return true;
}

bool Fonts::Load(std::string& error) {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    atlas->Clear();
    atlas->TexDesiredWidth = 2048;
    // Room round each glyph for its drop shadow, which the letter's own quad reaches over:
    // the longest drop is about a sixteenth of the largest size baked (under 5 texels).
    atlas->TexGlyphPadding = 6;
    for (int bold = 0; bold < 2; ++bold) {
        std::string path;
        if (!FindFace(bold == 1, path, error)) return false;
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
    // The sizes rise, so the first match is the smallest that will do. The 5% slack accepts a
    // slight enlargement: 21 pixels needs 19.95 and gets the 20 face, 22 needs 20.9 and gets the
    // 40.
    for (int i = 0; i < kSizes; ++i)
        if (kBaked[i] >= pixels * 0.95f) return faces_[b][i];
    return faces_[b][kSizes - 1];
}

}  // namespace platform::desktop
