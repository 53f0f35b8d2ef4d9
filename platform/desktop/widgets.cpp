// SPDX-License-Identifier: MIT
#include "platform/desktop/widgets.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/render.h"
#include "engine/tags.h"
#include "engine/ui.h"
#include "platform/desktop/imgui_gl.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/sprites.h"

namespace platform::desktop {

namespace {

// Paints the engine's widgets and name tags into a Dear ImGui draw list. DrawCanvases walks each
// canvas's tree through DrawObject, which hands placement and opacity down to the children, and
// ends with the focus ring. Labels go through DrawText, which takes its broken lines from the
// cache that Layout fills. Widget rectangles have y upwards, so DrawCanvases stores the screen
// height before anything below it flips them; DrawNames uses its boxes as they come. Labels and
// names add to one glyph count, which BeginFrame clears.
ImU32 ToU32(engine::Color c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a, 0.0f, 1.0f)));
}

engine::Color Times(engine::Color a, engine::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The weights add up to 1, so white gives 1 and black 0; DrawText compares the result with its
// threshold for a shadow.
float Luminance(engine::Color c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

}  // namespace

WidgetPainter::Placement WidgetPainter::Placement::Around(ImVec2 c, float s) const {
    // First this placement, then a scale by s about the point c (already placed).
    Placement p;
    // Point c must stay where it is: from the identity, s = 2 about x = 10 gives offset -10, so 10
    // maps to 10 and 15 to 20.
    p.scale = scale * s;
    p.offset = {offset.x * s + c.x * (1 - s), offset.y * s + c.y * (1 - s)};
    return p;
}

std::size_t WidgetPainter::KeyHash::operator()(const LayoutKey& k) const {
    // Stored keys are hashed through their view as well, so a lookup by view lands in the same
    // bucket as the entry that owns its text.
    std::size_t h = std::hash<std::string_view>{}(k.text);
    for (int n : {k.width, k.height, k.pixels, k.smallest, k.bold ? 1 : 0})
        h = (h ^ static_cast<std::size_t>(n)) * 0x100000001B3ull;
    return h;
}

const TextBlock& WidgetPainter::Layout(const std::string& text, float width, float height, float pixels, bool bold,
                                       float smallest) {
    // Truncation lets nearly equal boxes share a layout: widths 100.1 and 100.2 both give 400. The
    // entry keeps the lines fitted for whichever came first.
    const LayoutKey key{text,
                        static_cast<int>(width * 4),
                        static_cast<int>(height * 4),
                        static_cast<int>(pixels * 16),
                        static_cast<int>(smallest * 16),
                        bold};
    if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
    // Clearing ends the life of every layout handed out before, so a returned reference must not
    // be held across another call. The bound keeps changing texts, such as counters, from growing
    // the cache without end.
    if (layouts_.size() > 1024) layouts_.clear();
    // Measures with the face picked for each size tried, as DrawText picks it for the fitted size,
    // so the breaks agree with the letters drawn. FLT_MAX and 0 turn off Dear ImGui's own limit
    // and wrapping.
    const Measure measure = [this, bold](std::string_view t, float size) {
        ImFont* f = fonts_.Pick(bold, size);
        return f->CalcTextSizeA(size, FLT_MAX, 0, t.data(), t.data() + t.size()).x;
    };
    // The stored key owns a copy of the text; the lookup key only views the caller's string, which
    // may be gone by the next frame.
    return layouts_
        .emplace(StoredKey{text, key.width, key.height, key.pixels, key.smallest, key.bold},
                 FitTextOrCut(text, width, height, pixels, smallest, measure))
        .first->second;
}

void WidgetPainter::DrawText(ImDrawList* list, const std::string& text, ImVec2 min, ImVec2 max, float pixels, bool bold,
                             engine::Color color, const std::string& alignment, float smallest) {
    // Leaving before Layout also keeps texts that would not be seen out of the cache.
    if (text.empty() || pixels < 1 || color.a <= 0.002f || hideText_) return;
    const float w = max.x - min.x, h = max.y - min.y;
    const TextBlock& block = Layout(text, w, h, pixels, bold, smallest);
    // Picked for the fitted size, which may be smaller than the one asked for.
    ImFont* font = fonts_.Pick(bold, block.size);
    // Light letters get a soft drop shadow, so that they read over the road and the sky.
    const bool shadow = Luminance(color) > 0.55f;
    const float drop = std::max(1.0f, block.size * 0.06f);
    // Centres the block in height; one taller than its box starts above it and spills equally at
    // top and bottom.
    float y = min.y + (h - block.height()) * 0.5f;
    for (const TextLine& line : block.lines) {
        const float x = LineStart(line, min.x, w, alignment);
        const char* b = line.text.data();
        const char* e = b + line.text.size();
        // A shadowed line is drawn once, each glyph stretched over its own shadow, which
        // falls by whole pixels: words start on a whole pixel. Dear ImGui wants words
        // drawn with their atlas's texture: for this line the atlas goes by the shadowed one.
        ImFontAtlas* atlas = font->ContainerAtlas;
        const ImTextureID own = atlas->TexID;
        if (shadow)
            atlas->TexID = ShadowedLetters(static_cast<int>(std::floor(x + drop * 0.5f) - std::floor(x)),
                                           static_cast<int>(std::floor(y + drop) - std::floor(y)));
        list->PushTextureID(atlas->TexID);
        // Remembers where this line's vertices and indices begin, so that the stretch below and
        // the glyph count touch nothing drawn earlier.
        const int before = list->VtxBuffer.Size, indexBefore = list->IdxBuffer.Size;
        list->AddText(font, block.size, {x, y}, ToU32(color), b, e);
        if (shadow)
            StretchOverShadow(list->VtxBuffer.Data + before, list->VtxBuffer.Data + list->VtxBuffer.Size,
                              list->IdxBuffer.Data + indexBefore, DropOf(atlas->TexID));
        list->PopTextureID();
        // The atlas is shared with other text, so its own texture goes back before anything else
        // is drawn. DropOf reads the shadowed one above, so this cannot come sooner.
        atlas->TexID = own;
        // Dear ImGui adds four vertices for each glyph it draws; spaces add none.
        glyphs_ += static_cast<std::size_t>(list->VtxBuffer.Size - before) / 4;
        y += block.size;
    }
}

void WidgetPainter::DrawObject(engine::Engine& engine, ImDrawList* list, engine::Object& o, float canvasScale,
                               Placement place, float opacity, const engine::Button* held) {
    // Returning here leaves out the whole subtree as well.
    if (!o.activeInHierarchy()) return;
    const engine::Rect r = engine.ui().ScreenRect(o);
    // Flips y, so the rectangle's upper edge becomes the smaller value: on a screen 1080 high, y =
    // 100 and h = 50 run from 930 to 980.
    const ImVec2 min = place.Apply({r.x, screenHeight_ - (r.y + r.h)});
    const ImVec2 max = place.Apply({r.x + r.w, screenHeight_ - r.y});
    const ImVec2 centre{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};

    auto* button = o.GetComponent<engine::Button>();
    // A disabled component counts as absent, but the object's children are still drawn.
    if (button && !button->enabled()) button = nullptr;
    auto* image = o.GetComponent<engine::Image>();
    if (image && !image->enabled()) image = nullptr;
    auto* label = o.GetComponent<engine::Label>();
    if (label && !label->enabled()) label = nullptr;
    auto* animator = o.GetComponent<engine::Animator>();
    if (animator && !animator->enabled()) animator = nullptr;

    Placement inner = place;
    if (animator) {
        // What its clips drive at this moment: the engine moves them on, at game time.
        opacity *= std::clamp(animator->Value("alpha", 1), 0.0f, 1.0f);
        if (opacity <= 0.002f) return;  // faded out, and everything on it
        // Drawn before the image so that it lies behind. It uses the rectangle from before this
        // object's own pulse or press.
        if (const float glow = animator->Value("glow", 0); glow > 0) {
            // A warm halo behind it, wider and brighter as the glow rises.
            const float grow = 16 * glow * place.scale;
            const bool round = image && image->sprite == "circle";
            DrawSprite(list, round ? "circle" : "rounded", {min.x - grow, min.y - grow}, {max.x + grow, max.y + grow},
                       {1.0f, 0.88f, 0.35f, 0.52f * glow * opacity});
        }
        // The pulse goes into `inner`, so the children grow with their parent about the parent's
        // centre.
        inner = inner.Around(centre, animator->Value("scale", 1));
    }

    // A button's look: pressed while held or just tapped, greyed while it cannot be used.
    engine::Color tint{1, 1, 1, 1};
    float childOpacity = opacity;
    if (button) {
        // A negative press time gives no pressed look. Real time is used, not game time.
        const bool recent = button->lastPressTime >= 0 && engine.realTime() - button->lastPressTime < kPressedLook;
        if (!button->interactable) {
            tint = button->disabledColor;
            // Only the alpha of the disabled colour reaches the label and the children; its red,
            // green and blue tint just the image.
            childOpacity *= button->disabledColor.a;
        } else if (button == held || recent) {
            tint = button->pressedColor;
            // A pressed button shrinks about its centre with everything on it: 200 pixels become
            // 188.
            inner = inner.Around(centre, 0.94f);
        } else {
            tint = button->normalColor;
        }
    }
    // Worked out again because the pulse and the press may have changed `inner` since `min` and
    // `max`.
    const ImVec2 imin = inner.Apply({r.x, screenHeight_ - (r.y + r.h)});
    const ImVec2 imax = inner.Apply({r.x + r.w, screenHeight_ - r.y});

    if (image) {
        engine::Color c = Times(image->color, tint);
        // Takes `opacity` and not `childOpacity`: the tint already carries the disabled alpha,
        // which would otherwise count twice.
        c.a *= opacity;
        DrawSprite(list, image->sprite, imin, imax, c);
    }
    if (label) {
        engine::Color c = label->color;
        c.a *= childOpacity;
        // The letters follow the canvas scale and any pulse or press gathered on the way down the
        // tree.
        const float pixels = label->fontSize * canvasScale * kFontScale * inner.scale;
        const std::string& text = translator_ ? translator_->Translate(label->text) : label->text;
        // A floor in pixels grows with the player's interface size, not with the window.
        const float smallest = label->minPixels * std::max(engine.ui().playerScale, 0.1f) * inner.scale;
        DrawText(list, text, imin, imax, pixels, label->bold, c, label->alignment, smallest);
    }
    // Children come after their parent's image and label, so they lie over them.
    for (engine::Object* child : o.children()) DrawObject(engine, list, *child, canvasScale, inner, childOpacity, held);
}

void WidgetPainter::DrawCanvases(engine::Engine& engine, ImDrawList* list, const engine::Button* held) {
    const engine::Vec2 screen = engine.ui().screen();
    // Must be set before the first DrawObject, since every flip of y reads it.
    screenHeight_ = screen.y;
    // The language is chosen before any label asks for its translation.
    if (translator_) translator_->Choose(engine.ui().playerLanguage);
    list->PushTextureID(SolidColour());
    for (engine::Canvas* canvas : engine.ui().Canvases())
        DrawObject(engine, list, canvas->object(), canvas->ScaleFor(screen), {}, 1, held);
    // Last, so that no widget covers the ring.
    DrawFocusRing(engine, list);
    list->PopTextureID();
}

void WidgetPainter::DrawFocusRing(engine::Engine& engine, ImDrawList* list) {
    const engine::Ui& ui = engine.ui();
    const engine::Button* b = ui.focused();
    if (!b || !ui.focusShown()) return;
    const engine::Rect button = ui.ScreenRect(b->object());
    const engine::Rect ring = ui.FocusRing(*b);
    // It comes out of the button's edge in a tenth of a second and then breathes, always
    // within its ring: a dark band outside for light backgrounds, a bright one inside it.
    const float t = ui.focusTime();
    // Runs from 0 to 1 and stays there: 0.05 seconds in, the ring is halfway out.
    const float out = std::min(t / 0.1f, 1.0f);
    // Swings between 0 and 1 once every 1.2 seconds.
    const float breath = 0.5f + 0.5f * std::sin(t * 2 * 3.14159265f / 1.2f);
    auto between = [out](float from, float to) { return from + (to - from) * out; };
    const float margin = std::max({button.x - ring.x, ring.x + ring.w - button.x - button.w, 0.0f});
    const float grow = margin * out;
    // The smaller screen y comes from the upper edges, y + h, because the engine's y points up.
    const ImVec2 min{between(button.x, ring.x), screenHeight_ - between(button.y + button.h, ring.y + ring.h)};
    const ImVec2 max{between(button.x + button.w, ring.x + ring.w), screenHeight_ - between(button.y, ring.y)};
    // While the ring still sits on the button `grow` is 0; these floors keep both bands visible
    // from the first frame.
    const float dark = std::max(2.0f, grow);
    const float bright = std::max(1.5f, dark * (0.45f + 0.2f * breath));
    const float rounding = std::min(button.h, button.w) * 0.18f + grow;
    // A stroke straddles its path, so the path is moved in by half the width to keep the band
    // inside the rectangle.
    list->AddRect({min.x + dark / 2, min.y + dark / 2}, {max.x - dark / 2, max.y - dark / 2},
                  ToU32({0.02f, 0.02f, 0.05f, 0.9f}), rounding, 0, dark);
    const engine::Color shine{1.0f, 0.92f + 0.08f * breath, 0.25f + 0.75f * breath, 1};
    // Lets the bright band start within the dark one: with dark 10 and breath 0.5 it is 5.5 wide
    // and covers 3 to 8.5 pixels from the edge.
    const float in = dark * 0.3f + bright / 2;
    list->AddRect({min.x + in, min.y + in}, {max.x - in, max.y - in}, ToU32(shine), rounding, 0, bright);
}

void WidgetPainter::DrawNames(engine::Engine& engine, ImDrawList* list, const View& view) {
    const std::span<const engine::TagPlace> tags = engine::TagsInView(engine, {view.width, view.height}, tagLayout_);
    list->PushTextureID(SolidColour());
    for (const engine::TagPlace& t : tags) {
        engine::Color plate{0, 0, 0, 0.45f * t.label->color.a * t.alpha};
        FillRounded(list, {t.box.x, t.box.y}, {t.box.x + t.box.w, t.box.y + t.box.h}, ToU32(plate), t.pixels * 0.5f);
        // The plate is already drawn, so hiding the words leaves it in view.
        if (hideText_) continue;
        // The letters as a label's are drawn, a little smaller should the face run wider than
        // the plate the engine measured for them.
        float size = t.pixels * kFontScale;
        ImFont* font = fonts_.Pick(true, size);
        ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, t.shown.c_str());
        // Leaves 0.3 of the letter size free at each end of the plate.
        const float room = t.box.w - t.pixels * 0.6f;
        if (extent.x > room && extent.x > 0) {
            // Scales down in proportion: 100 pixels of text in a room of 90 gives nine tenths of
            // the size. It is measured again because the centring below needs the real extent.
            size *= room / extent.x;
            extent = font->CalcTextSizeA(size, FLT_MAX, 0, t.shown.c_str());
        }
        engine::Color ink = t.label->color;
        ink.a *= t.alpha;
        const int before = list->VtxBuffer.Size;
        // The plates use the solid colour's texture; the letters need their own atlas on top of
        // the stack while they are added.
        list->PushTextureID(font->ContainerAtlas->TexID);
        list->AddText(font, size, {t.box.x + (t.box.w - extent.x) / 2, t.box.y + (t.box.h - extent.y) / 2}, ToU32(ink),
                      t.shown.c_str());
        list->PopTextureID();
        glyphs_ += static_cast<std::size_t>(list->VtxBuffer.Size - before) / 4;
    }
    list->PopTextureID();
}

}  // namespace platform::desktop
