// SPDX-License-Identifier: MIT
#pragma once
// Draws the widget model: every active canvas in its sorting order, each tree parent
// first and children in order, as the one hit-test sees it. Images are drawn as their
// sprites, labels in DejaVu fitted to their rectangles, buttons tinted by their state;
// an animation controller's values (alpha, scale, glow) are drawn as they stand, never
// worked out here.
#include <imgui.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/tags.h"
#include "platform/desktop/fonts.h"
#include "platform/desktop/text_layout.h"
#include "platform/translation.h"

namespace engine {
class Button;
class Engine;
class Label3D;
class Object;
}  // namespace engine

namespace platform::desktop {

struct View;

// The widgets' font sizes measure the letters; a DejaVu size measures the whole line.
constexpr float kFontScale = 1.1f;
// How long a pressed button keeps its pressed look after a tap, in seconds.
constexpr double kPressedLook = 0.15;
class WidgetPainter {
public:
    explicit WidgetPainter(const Fonts& fonts) : fonts_(fonts) {}

    // The names above the cars (Label3D) where the engine lays them out, behind the widgets.
    void DrawNames(engine::Engine& engine, ImDrawList* list, const View& view);
    // `held`: the button under a finger or mouse still down, drawn pressed.
    void DrawCanvases(engine::Engine& engine, ImDrawList* list, const engine::Button* held);

    // Glyphs put on screen by the last frame's labels and names.
    std::size_t glyphs() const { return glyphs_; }
    void BeginFrame() { glyphs_ = 0; }
    // Widgets without their words: for checking that the words are really drawn.
    void SetHideText(bool hide) { hideText_ = hide; }
    // The catalogues the labels are translated from as they are drawn (none: as they stand).
    void SetTranslator(Translator* translator) { translator_ = translator; }

private:
    // The names' layout, its room kept from frame to frame.
    engine::TagLayout tagLayout_;
    // A uniform scale about a point, for pulses and presses: p' = p * scale + offset.
    struct Placement {
        float scale = 1;
        ImVec2 offset{0, 0};
        ImVec2 Apply(ImVec2 p) const { return {p.x * scale + offset.x, p.y * scale + offset.y}; }
        Placement Around(ImVec2 centre, float s) const;
    };
    void DrawObject(engine::Engine& engine, ImDrawList* list, engine::Object& o, float canvasScale, Placement place,
                    float opacity, const engine::Button* held);
    // The focus ring of the keys and the gamepad, over everything, as the engine holds it.
    void DrawFocusRing(engine::Engine& engine, ImDrawList* list);
    // `smallest`: the size in pixels it never shrinks below (0: none).
    void DrawText(ImDrawList* list, const std::string& text, ImVec2 min, ImVec2 max, float pixels, bool bold,
                  engine::Color color, const std::string& alignment, float smallest = 0);
    const TextBlock& Layout(const std::string& text, float width, float height, float pixels, bool bold,
                            float smallest = 0);

    // A text laid out in a box of a size (in quarter pixels) at a letter size and above a
    // floor (in sixteenths): looked up with a view of the text, so that a frame builds no key.
    struct LayoutKey {
        std::string_view text;
        int width, height, pixels, smallest;
        bool bold;
    };
    struct StoredKey {
        std::string text;
        int width, height, pixels, smallest;
        bool bold;
        LayoutKey View() const { return {text, width, height, pixels, smallest, bold}; }
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const LayoutKey& k) const;
        std::size_t operator()(const StoredKey& k) const { return (*this)(k.View()); }
    };
    struct KeyEqual {
        using is_transparent = void;
        static bool Same(const LayoutKey& a, const LayoutKey& b) {
            return a.text == b.text && a.width == b.width && a.height == b.height && a.pixels == b.pixels &&
                a.smallest == b.smallest && a.bold == b.bold;
        }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return Same(ViewOf(a), ViewOf(b));
        }
        static LayoutKey ViewOf(const LayoutKey& k) { return k; }
        static LayoutKey ViewOf(const StoredKey& k) { return k.View(); }
    };

    const Fonts& fonts_;
    std::unordered_map<StoredKey, TextBlock, KeyHash, KeyEqual> layouts_;
    std::size_t glyphs_ = 0;
    bool hideText_ = false;
    Translator* translator_ = nullptr;
    float screenHeight_ = 0;
};

}  // namespace platform::desktop
