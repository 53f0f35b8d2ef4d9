// SPDX-License-Identifier: MIT
#include "engine/ui.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/engine.h"
#include "engine/render.h"
#include "engine/log.h"

namespace engine {

namespace {
// Equal texts, compared in place eight letters at a time, with no call: an animator
// compares its few short names every frame, and most of them are the same. The last
// word read is the text's last eight (or four) letters, overlapping the one before it,
// so that no letter is compared alone unless the text is shorter than four.
template <class Word>
bool SameWord(const char* x, const char* y) {
    Word u, v;
    std::memcpy(&u, x, sizeof u);
    std::memcpy(&v, y, sizeof v);
    return u == v;
}
[[gnu::always_inline]] inline bool Same(const std::string& a, const std::string& b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    const char* x = a.data();
    const char* y = b.data();
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8)
            if (!SameWord<std::uint64_t>(x + i, y + i)) return false;
        return SameWord<std::uint64_t>(x + n - 8, y + n - 8);
    }
    if (n >= 4) return SameWord<std::uint32_t>(x, y) && SameWord<std::uint32_t>(x + n - 4, y + n - 4);
    for (std::size_t i = 0; i < n; ++i)
        if (x[i] != y[i]) return false;
    return true;
}

// A clip's value at its time; inline where the animator shows its values.
[[gnu::always_inline]] inline float Sampled(const Clip& c) {
    float k = c.duration > 0 ? c.time / c.duration : 1;
    switch (c.play) {
    case Clip::Play::Once: k = std::min(k, 1.0f); break;
    case Clip::Play::Loop: k = c.duration > 0 ? k - std::floor(k) : 1; break;
    case Clip::Play::Pulse: {
        const float p = c.duration > 0 ? k - std::floor(k) : 0.5f;
        k = p < 0.5f ? 2 * p : 2 - 2 * p;
        break;
    }
    }
    if (c.easing == Clip::Easing::Smooth) k = k * k * (3 - 2 * k);
    return c.from + (c.to - c.from) * k;
}

// std::fmod(time, period) for a clock that has moved on by less than a period since it was
// last wrapped, without the call: below one period it is the clock itself, and below two it
// is the clock less one period, which is exact there (both are within a factor of two), as
// fmod's result always is. Anything else goes to fmod.
float Wrap(float time, float period) {
    if (time >= 0 && time < period) return time;
    if (time >= period && time < 2 * period) return time - period;
    return std::fmod(time, period);
}
}  // namespace

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.field("referenceSize", &Canvas::referenceSize);
    t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.field("sortingOrder", &Canvas::sortingOrder);
    t.field("tallBelowAspect", &Canvas::tallBelowAspect);
    t.field("minimumSize", &Canvas::minimumSize);
    t.field("minimumSizeTall", &Canvas::minimumSizeTall);
}

float Canvas::ScaleFor(Vec2 screen) const {
    if (referenceSize.x <= 0 || referenceSize.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Blend the width and height ratios in log space, so that the layout neither
    // overflows a tall screen nor a wide one.
    const float lw = std::log2(screen.x / referenceSize.x);
    const float lh = std::log2(screen.y / referenceSize.y);
    const float base = std::exp2(lw + (lh - lw) * matchWidthOrHeight);
    // A smaller interface only leaves more room; a larger one stops where the layout
    // would no longer fit, and never goes below the layout as made.
    const float playerScale = engine().ui().playerScale;
    if (playerScale <= 1) return base * std::max(playerScale, 0.1f);
    const Vec2 least = IsTall(screen) ? minimumSizeTall : minimumSize;
    float s = base * playerScale;
    if (least.x > 0) s = std::min(s, screen.x / least.x);
    if (least.y > 0) s = std::min(s, screen.y / least.y);
    return std::max(s, base);
}

namespace {
template <class R>
void DescribeRect(TypeBuilder<R>& t) {
    // The address of an inherited member has the type of a UiRect member, even when taken for
    // UiRectTall. The cast makes it a member of R, the class being described, so both classes
    // share this one list.
    t.field("anchorMin", static_cast<Vec2 R::*>(&UiRect::anchorMin));
    t.field("anchorMax", static_cast<Vec2 R::*>(&UiRect::anchorMax));
    t.field("pivot", static_cast<Vec2 R::*>(&UiRect::pivot));
    t.field("anchoredPosition", static_cast<Vec2 R::*>(&UiRect::anchoredPosition));
    t.field("sizeDelta", static_cast<Vec2 R::*>(&UiRect::sizeDelta));
}
}  // namespace

void UiRect::Describe(TypeBuilder<UiRect>& t) {
    DescribeRect(t);
}

void UiRectTall::Describe(TypeBuilder<UiRectTall>& t) {
    DescribeRect(t);
}

void Image::Describe(TypeBuilder<Image>& t) {
    t.field("color", &Image::color);
    t.field("sprite", &Image::sprite);
    t.field("raycastTarget", &Image::raycastTarget);
}

void Label::Describe(TypeBuilder<Label>& t) {
    t.field("text", &Label::text);
    t.field("color", &Label::color);
    t.field("fontSize", &Label::fontSize);
    t.field("minPixels", &Label::minPixels);
    t.field("alignment", &Label::alignment);
    t.field("bold", &Label::bold);
    t.field("raycastTarget", &Label::raycastTarget);
}

void Button::Describe(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable);
    t.field("back", &Button::back);
    t.field("onClick", &Button::onClick);
    t.field("normalColor", &Button::normalColor);
    t.field("pressedColor", &Button::pressedColor);
    t.field("disabledColor", &Button::disabledColor);
    t.method("SetInteractable", &Button::SetInteractable);
}

void Button::OnEnable() {
    shownTime = object().engine().realTime();
}

void Button::Press() {
    lastPressTime = object().engine().realTime();
    // Bindings run in order; an earlier one may hide or destroy this button.
    const auto calls = onClick;
    for (const Binding& b : calls) {
        Object* target = b.target.get();
        if (!target) {
            engine().log().Error("Button '" + object().name() + "': the target of " + b.operation + " is missing");
            continue;
        }
        if (b.component == Binding::kObject) {
            if (b.operation == Binding::kSetActive) {
                target->SetActive(std::holds_alternative<bool>(b.argument) && std::get<bool>(b.argument));
            } else {
                engine().log().Error("Button '" + object().name() + "': scene objects have no operation " +
                                     b.operation);
            }
            continue;
        }
        const TypeInfo* type = Registry::Find(b.component);
        Component* c = type ? target->GetComponent(*type) : nullptr;
        if (!c) {
            engine().log().Error("Button '" + object().name() + "': '" + target->name() + "' has no " + b.component);
            continue;
        }
        if (!Engine::Call(*c, b.operation, b.argument))
            engine().log().Error("Button '" + object().name() + "': " + b.component + " has no operation " +
                                 b.operation);
    }
}

float Clip::Sample() const {
    return Sampled(*this);
}

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.field("bools", &Animator::bools);
    t.field("clips", &Animator::clips);
    t.method("SetTrigger", &Animator::SetTrigger);
}

namespace {
// Leaves easing at the default of Clip, which is Smooth, and the clip not started.
Clip Motion(const char* on, const char* property, float rest, float from, float to, float duration, Clip::Play play) {
    Clip c;
    c.on = on;
    c.property = property;
    c.rest = rest;
    c.from = from;
    c.to = to;
    c.duration = duration;
    c.play = play;
    return c;
}
}  // namespace

std::vector<Clip> Animator::StandardClips() {
    // A breath of 1.4 a second: a glow that never quite goes out, and a swell of 5 %.
    constexpr float kBreath = 1 / 1.4f;
    // The cover is down until the scene comes out from under it.
    return {Motion("Disponible", "glow", 0, 0.42f, 1, kBreath, Clip::Play::Pulse),
            Motion("Disponible", "scale", 1, 1, 1.05f, kBreath, Clip::Play::Pulse),
            Motion("FadeSale", "alpha", 1, 1, 0, 0.5f, Clip::Play::Once),
            Motion("FadeEntra", "alpha", 0, 0, 1, 0.5f, Clip::Play::Once)};
}

// Starts the clips of booleans that are already true and fills the values, so that Value has an
// answer before the first animation step.
void Animator::OnCreate() {
    FollowBools();
    Evaluate();
}

// A step follows the booleans, moves the clocks on and works out the values in one walk
// over the clips instead of a pass for each: each clip's boolean, clock and value depend
// on that clip alone, and the values are added in clip order either way, so the walk gives
// the same clips, values and count of starts.
void Animator::OnAnimate() {
    const float dt = object().engine().deltaTime();
    BeginFollowing();
    for (Clip& c : clips) {
        Follow(c, Bool(c.on));
        if (c.started) {
            c.time += dt;
            // Keep the clock small: a finished clip holds, a repeating one wraps.
            if (c.play == Clip::Play::Once)
                c.time = std::min(c.time, std::max(c.duration, 0.0f));
            else if (c.duration > 0)
                c.time = Wrap(c.time, c.duration);
        }
        Drive(c);
        Track(c);
    }
    Show();
}

// Acts at once instead of at the next frame, so Value is right straight after the call. Setting a
// boolean false and then true within one frame therefore restarts its clips.
void Animator::SetBool(const std::string& name, bool value) {
    bools[name] = value;
    FollowBools();
    Evaluate();
}

bool Animator::GetBool(const std::string& name) const {
    return Bool(name);
}

// Walks the booleans in place, without stepping past the last one (a step past it is a
// call): a handful at most.
[[gnu::always_inline]] inline bool Animator::Bool(const std::string& name) const {
    std::size_t left = bools.size();
    if (left == 0) return false;
    for (auto it = bools.begin();; ++it) {
        if (Same(it->first, name)) return it->second;
        if (--left == 0) return false;
    }
}

void Animator::SetTrigger(const std::string& name) {
    bool any = false;
    for (Clip& c : clips) {
        if (c.on != name) continue;
        c.time = 0;
        c.started = ++starts_;
        c.byTrigger = true;
        any = true;
    }
    if (!any) engine().log().Warning("Animator '" + object().name() + "': no clip plays on '" + name + "'");
    Evaluate();
}

float Animator::Value(std::string_view property, float otherwise) const {
    for (const Driven& d : values_)
        if (d.property == property) return d.value;
    return otherwise;
}

void Animator::FollowBools() {
    for (Clip& c : clips) Follow(c, Bool(c.on));
}

[[gnu::always_inline]] inline void Animator::Follow(Clip& c, bool on) {
    if (on && !c.started) {
        c.time = 0;
        c.started = ++starts_;
        c.byTrigger = false;
    } else if (!on && c.started && !c.byTrigger) {
        c.started = 0;
    }
}

void Animator::Evaluate() {
    BeginFollowing();
    for (Clip& c : clips) {
        Drive(c);
        Track(c);
    }
    Show();
}

// Each clip's value, looked up by name only when the place it kept no longer holds its
// name: a value is added only when the clips change.
[[gnu::always_inline]] inline void Animator::Drive(Clip& c) {
    if (c.drives < values_.size() && Same(values_[c.drives].property, c.property)) return;
    Rebind(c);
}

void Animator::Rebind(Clip& c) {
    const auto known =
        std::find_if(values_.begin(), values_.end(), [&](const Driven& d) { return Same(d.property, c.property); });
    c.drives = static_cast<std::uint32_t>(known - values_.begin());
    if (known == values_.end()) {
        values_.push_back({c.property, c.rest});
        following_.emplace_back();
    }
}

// For each value, the first of its clips and the one that started last and still plays.
// Kept cleared between steps (Show clears each entry as it reads it), so a step begins
// with nothing to clear: the values are a handful, and a clearing pass costs more.
[[gnu::always_inline]] inline void Animator::BeginFollowing() {
    if (following_.size() != values_.size()) following_.resize(values_.size());
}

[[gnu::always_inline]] inline void Animator::Track(const Clip& c) {
    Following& f = following_[c.drives];
    if (!f.first) f.first = &c;
    if (c.started && (!f.latest || c.started > f.latest->started)) f.latest = &c;
}

[[gnu::always_inline]] inline void Animator::Show() {
    for (std::size_t i = 0; i < values_.size(); ++i) {
        Following& f = following_[i];
        if (f.latest)
            values_[i].value = Sampled(*f.latest);
        else if (f.first)
            values_[i].value = f.first->rest;
        f = {};
    }
}

void Canvas::OnEnable() {
    engine().ui().CanvasesChanged();
}
void Canvas::OnDisable() {
    engine().ui().CanvasesChanged();
}
void Canvas::OnDestroy() {
    engine().ui().CanvasesChanged();
}

void Label3D::OnEnable() {
    engine().renders().Add(this);
}
void Label3D::OnDisable() {
    engine().renders().Remove(this);
}
void Label3D::OnDestroy() {
    engine().renders().Remove(this);
}

void Label3D::Describe(TypeBuilder<Label3D>& t) {
    t.field("text", &Label3D::text);
    t.field("color", &Label3D::color);
    t.field("size", &Label3D::size);
    t.field("own", &Label3D::own);
}

const char* PressResultName(PressResult r) {
    switch (r) {
    case PressResult::Pressed: return "pressed";
    case PressResult::Covered: return "covered";
    case PressResult::NotInteractable: return "not-interactable";
    case PressResult::Hidden: return "hidden";
    case PressResult::NoSuchButton: return "no-such-button";
    case PressResult::Settling: return "settling";
    }
    return "?";
}

const std::vector<Canvas*>& Ui::Canvases() const {
    const auto order = [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; };
    if (canvasesChanged_) {
        canvasesChanged_ = false;
        canvases_.clear();
        engine_.ForEachObject([&](Object* o) {
            if (auto* c = o->GetComponent<Canvas>(); c && o->activeInHierarchy() && c->enabled())
                canvases_.push_back(c);
            return false;
        });
        std::stable_sort(canvases_.begin(), canvases_.end(), order);
    } else if (!std::is_sorted(canvases_.begin(), canvases_.end(), order)) {
        // A canvas's order was changed where it stood.
        std::stable_sort(canvases_.begin(), canvases_.end(), order);
    }
    return canvases_;
}

namespace {

Rect PlacedIn(const Object& o, const Rect& p, Vec2 screen, const Canvas* canvas);

// The canvas an object's widgets belong to, and the rectangle of the object in canvas
// units (y upwards).
Rect LayoutRect(const Object& o, Vec2 screen, const Canvas*& canvasOut) {
    if (auto* canvas = o.GetComponent<Canvas>()) {
        canvasOut = canvas;
        const float s = canvas->ScaleFor(screen);
        return {0, 0, screen.x / s, screen.y / s};
    }
    if (!o.parent()) {
        canvasOut = nullptr;
        return {0, 0, screen.x, screen.y};
    }
    const Rect p = LayoutRect(*o.parent(), screen, canvasOut);  // finds the canvas first
    return PlacedIn(o, p, screen, canvasOut);
}

// The rectangle of an object that is no canvas, in canvas units, from its parent's.
Rect PlacedIn(const Object& o, const Rect& p, Vec2 screen, const Canvas* canvas) {
    const UiRect* r = o.GetComponent<UiRect>();
    if (canvas && canvas->IsTall(screen))
        if (const UiRectTall* tall = o.GetComponent<UiRectTall>(); tall && tall->enabled()) r = tall;
    if (!r) return p;
    const float ax0 = p.x + r->anchorMin.x * p.w, ay0 = p.y + r->anchorMin.y * p.h;
    const float ax1 = p.x + r->anchorMax.x * p.w, ay1 = p.y + r->anchorMax.y * p.h;
    const float w = (ax1 - ax0) + r->sizeDelta.x;
    const float h = (ay1 - ay0) + r->sizeDelta.y;
    const float px = ax0 + (ax1 - ax0) * r->pivot.x + r->anchoredPosition.x;
    const float py = ay0 + (ay1 - ay0) * r->pivot.y + r->anchoredPosition.y;
    const Vec3 sc = o.localScale();
    const float sw = w * sc.x, sh = h * sc.y;
    return {px - sw * r->pivot.x, py - sh * r->pivot.y, sw, sh};
}

bool TakesTouches(const Object& o) {
    if (auto* i = o.GetComponent<Image>(); i && i->enabled() && i->raycastTarget) return true;
    if (auto* l = o.GetComponent<Label>(); l && l->enabled() && l->raycastTarget) return true;
    return false;
}

}  // namespace

Rect Ui::ScreenRect(const Object& widget) const {
    const Canvas* canvas = nullptr;
    const Rect r = LayoutRect(widget, screen_, canvas);
    // Without a canvas above it, the rectangle was computed from the screen in pixels, so it needs
    // no scaling.
    const float s = canvas ? canvas->ScaleFor(screen_) : 1.0f;
    return {r.x * s, r.y * s, r.w * s, r.h * s};
}

Hit Ui::HitTest(Vec2 pixel) const {
    Hit hit;
    // Drawing order: canvases by sorting order, each tree parent first, children in
    // order; the last widget drawn under the finger is the one on top. So the walk goes
    // backwards through that order (the last canvas first, in each tree the children
    // last to first before their parent) and stops at the first widget under the finger.
    // Each rectangle is worked out from its parent's on the way down, as ScreenRect would.
    // The nearest canvas's scale goes down with it, worked out once a canvas.
    auto walk = [&](auto&& self, Object* o, const Rect& parent, const Canvas* canvas, float s) -> bool {
        if (!o->activeInHierarchy()) return false;
        Rect r;
        if (auto* own = o->GetComponent<Canvas>()) {
            canvas = own;
            s = own->ScaleFor(screen_);
            r = {0, 0, screen_.x / s, screen_.y / s};
        } else {
            r = PlacedIn(*o, parent, screen_, canvas);
        }
        const std::vector<Object*>& children = o->children();
        for (std::size_t i = children.size(); i-- > 0;)
            if (self(self, children[i], r, canvas, s)) return true;
        if (!TakesTouches(*o)) return false;
        if (!Rect{r.x * s, r.y * s, r.w * s, r.h * s}.Contains(pixel)) return false;
        hit.widget = o;
        return true;
    };
    const std::vector<Canvas*>& tops = Canvases();
    for (std::size_t i = tops.size(); i-- > 0;)
        if (walk(walk, &tops[i]->object(), Rect{}, nullptr, 1.0f)) break;
    for (Object* o = hit.widget; o; o = o->parent()) {
        if (auto* b = o->GetComponent<Button>(); b && b->enabled()) {
            hit.button = b;
            break;
        }
        if (o->GetComponent<Canvas>()) break;
    }
    return hit;
}

PressResult Ui::Touch(Vec2 pixel) {
    focusShown_ = false;
    const Hit hit = HitTest(pixel);
    if (!hit.button) return hit.widget ? PressResult::Covered : PressResult::Hidden;
    if (!hit.button->interactable) return PressResult::NotInteractable;
    if (hit.button->object().engine().realTime() - hit.button->shownTime < Button::kSettleSeconds)
        return PressResult::Settling;
    hit.button->Press();
    return PressResult::Pressed;
}

namespace {
bool SameArgument(const Value& bound, const Value& asked) {
    if (bound == asked) return true;
    // The driver reads "1" as a whole number; a float binding of 1 still matches.
    if (auto* f = std::get_if<float>(&bound))
        if (auto* i = std::get_if<std::int32_t>(&asked)) return *f == static_cast<float>(*i);
    return false;
}

bool BoundTo(const Button& b, std::string_view operation, const Value* argument) {
    return std::any_of(b.onClick.begin(), b.onClick.end(), [&](const Binding& x) {
        return x.operation == operation && (!argument || SameArgument(x.argument, *argument));
    });
}
}  // namespace

Ui::Found Ui::FindButton(std::string_view operation, const Value* argument) const {
    // A press each few frames walked every object of the race for its button. The scene's
    // buttons are listed by such a walk instead, again whenever an object or a component
    // came or went: with one of them bound, it is the one a walk finds (a component is
    // marked gone only as its handle is let go, so each listed button is still the first
    // of its object). With several bound, which one a walk finds follows the scene's
    // order, which may have changed: the scene is walked.
    const std::uint64_t now = engine_.handles().changes();
    if (buttonsAt_ != now) {
        buttons_.clear();
        engine_.ForEachObject([&](Object* o) {
            if (auto* b = o->GetComponent<Button>()) buttons_.push_back(b);
            return false;
        });
        buttonsAt_ = now;
    }
    Button* only = nullptr;
    for (Button* b : buttons_) {
        if (!BoundTo(*b, operation, argument)) continue;
        if (only) return WalkForButton(operation, argument);
        only = b;
    }
    if (!only) return {};
    if (only->object().activeInHierarchy() && only->enabled()) return {only, PressResult::Pressed};
    return {nullptr, PressResult::Hidden};
}

Ui::Found Ui::WalkForButton(std::string_view operation, const Value* argument) const {
    Found found;
    engine_.ForEachObject([&](Object* o) {
        auto* b = o->GetComponent<Button>();
        if (!b || !BoundTo(*b, operation, argument)) return false;
        if (o->activeInHierarchy() && b->enabled()) {
            found = {b, PressResult::Pressed};
            return true;
        }
        found.problem = PressResult::Hidden;
        return false;
    });
    return found;
}

PressResult Ui::Press(std::string_view operation, const Value* argument, std::string* coveredBy) {
    const Found found = FindButton(operation, argument);
    if (!found.button) return found.problem;
    return TouchCentre(*found.button, coveredBy);
}

PressResult Ui::PressAt(std::string_view path, std::string* coveredBy) {
    Object* o = engine_.Find(path);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    if (!b) return PressResult::NoSuchButton;
    if (!o->activeInHierarchy() || !b->enabled()) return PressResult::Hidden;
    return TouchCentre(*b, coveredBy);
}

PressResult Ui::TouchCentre(Button& button, std::string* coveredBy) {
    const Hit hit = HitTest(ScreenRect(button.object()).Center());
    // The button itself must be what the hit-test finds at its centre. If nothing there takes
    // touches, the result is still Covered, but coveredBy keeps whatever the caller had in it.
    if (hit.button != &button) {
        if (coveredBy && hit.widget) *coveredBy = hit.widget->name();
        return PressResult::Covered;
    }
    // Checked after the hit-test, so a button that is both covered and not interactable is
    // reported as covered.
    if (!button.interactable) return PressResult::NotInteractable;
    button.Press();
    return PressResult::Pressed;
}

const char* FocusMoveName(FocusMove m) {
    switch (m) {
    case FocusMove::Up: return "up";
    case FocusMove::Down: return "down";
    case FocusMove::Left: return "left";
    case FocusMove::Right: return "right";
    case FocusMove::Next: return "next";
    case FocusMove::Previous: return "previous";
    }
    return "?";
}

bool ParseFocusMove(std::string_view name, FocusMove& out) {
    for (FocusMove m :
         {FocusMove::Up, FocusMove::Down, FocusMove::Left, FocusMove::Right, FocusMove::Next, FocusMove::Previous})
        if (name == FocusMoveName(m)) {
            out = m;
            return true;
        }
    return false;
}

bool Ui::CanFocus(const Button& button) const {
    const Object& o = button.object();
    if (!o.activeInHierarchy() || !button.enabled() || !button.interactable) return false;
    return HitTest(ScreenRect(o).Center()).button == &button;
}

std::vector<Button*> Ui::Focusable() const {
    struct Place {
        Button* button;
        float row, x;
    };
    std::vector<Place> places;
    // Buttons whose centres lie within a twentieth of the screen's height of each other
    // read as one row.
    const float rowHeight = std::max(screen_.y / 20, 1.0f);
    engine_.ForEachObject([&](Object* o) {
        if (auto* b = o->GetComponent<Button>(); b && CanFocus(*b)) {
            const Vec2 c = ScreenRect(*o).Center();
            places.push_back({b, std::floor((screen_.y - c.y) / rowHeight), c.x});
        }
        return false;
    });
    std::stable_sort(places.begin(), places.end(),
                     [](const Place& a, const Place& b) { return a.row != b.row ? a.row < b.row : a.x < b.x; });
    std::vector<Button*> out;
    out.reserve(places.size());
    for (const Place& p : places) out.push_back(p.button);
    return out;
}

Button* Ui::FirstChoice() const {
    // The button nearest the middle of the screen: the main choice of a menu or a dialog.
    Button* best = nullptr;
    float bestDistance = 0;
    const Vec2 middle{screen_.x / 2, screen_.y / 2};
    for (Button* b : Focusable()) {
        const Vec2 c = ScreenRect(b->object()).Center();
        const float d = std::hypot(c.x - middle.x, c.y - middle.y);
        if (!best || d < bestDistance) {
            best = b;
            bestDistance = d;
        }
    }
    return best;
}

void Ui::SetFocus(Button* button) {
    if (button != focused_.get()) focusTime_ = 0;
    focused_ = button;
}

namespace {
// How far apart two ranges lie; 0 when they overlap.
float Gap(float a0, float a1, float b0, float b1) {
    return std::max({0.0f, b0 - a1, a0 - b1});
}
}  // namespace

void Ui::MoveFocus(FocusMove move) {
    Button* current = focused_.get();
    const bool wasShown = focusShown_;
    focusShown_ = true;
    if (!current || !CanFocus(*current)) {
        SetFocus(FirstChoice());
        return;
    }
    // The first key after a mouse or a finger only shows where the focus is.
    if (!wasShown) return;
    const std::vector<Button*> all = Focusable();
    if (move == FocusMove::Next || move == FocusMove::Previous) {
        const auto at = std::find(all.begin(), all.end(), current);
        if (at == all.end() || all.size() < 2) return;
        const auto n = static_cast<std::ptrdiff_t>(all.size());
        std::ptrdiff_t i = (at - all.begin()) + (move == FocusMove::Next ? 1 : -1);
        SetFocus(all[static_cast<std::size_t>((i + n) % n)]);
        return;
    }
    // The nearest button in that direction: along it, with what lies off to the side
    // counting three times over, so that a row or a column is followed first.
    const Rect a = ScreenRect(current->object());
    const Vec2 from = a.Center();
    Button* best = nullptr;
    float bestScore = 0;
    for (Button* b : all) {
        if (b == current) continue;
        const Rect r = ScreenRect(b->object());
        const Vec2 to = r.Center();
        float along = 0, across = 0;
        switch (move) {
        case FocusMove::Up: along = to.y - from.y; break;
        case FocusMove::Down: along = from.y - to.y; break;
        case FocusMove::Left: along = from.x - to.x; break;
        case FocusMove::Right: along = to.x - from.x; break;
        default: break;
        }
        if (move == FocusMove::Up || move == FocusMove::Down)
            across = Gap(a.x, a.x + a.w, r.x, r.x + r.w);
        else
            across = Gap(a.y, a.y + a.h, r.y, r.y + r.h);
        if (along < 1) continue;
        const float score = along + 3 * across;
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    if (best) SetFocus(best);
}

PressResult Ui::PressFocused() {
    Button* current = focused_.get();
    const bool wasShown = focusShown_;
    focusShown_ = true;
    if (!current || !CanFocus(*current)) {
        SetFocus(FirstChoice());
        return PressResult::NoSuchButton;
    }
    if (!wasShown) return PressResult::NoSuchButton;
    std::erase_if(pressed_, [&](const Ref<Button>& r) { return !r || r.get() == current; });
    pressed_.push_back(current);
    return TouchCentre(*current, nullptr);
}

PressResult Ui::PressBack() {
    Button* last = nullptr;
    for (Canvas* canvas : Canvases()) {
        auto walk = [&](auto&& self, Object* o) -> void {
            if (!o->activeInHierarchy()) return;
            if (auto* b = o->GetComponent<Button>(); b && b->back && CanFocus(*b)) last = b;
            for (Object* c : o->children()) self(self, c);
        };
        walk(walk, &canvas->object());
    }
    if (!last) return PressResult::NoSuchButton;
    return TouchCentre(*last, nullptr);
}

Rect Ui::FocusRing(const Button& button) const {
    const Rect r = ScreenRect(button.object());
    const float m = std::max(3.0f, std::min(screen_.x, screen_.y) * 0.006f);
    // A button at the screen's edge keeps its ring whole, drawn over its own edge there.
    const float x0 = std::max(r.x - m, 0.0f), y0 = std::max(r.y - m, 0.0f);
    const float x1 = std::min(r.x + r.w + m, screen_.x), y1 = std::min(r.y + r.h + m, screen_.y);
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

void Ui::KeepFocus(float deltaTime) {
    if (!focusShown_) return;
    focusTime_ += deltaTime;
    Button* current = focused_.get();
    if (current && CanFocus(*current)) return;
    // Back to the latest button pressed before it that can have it again.
    for (std::size_t i = pressed_.size(); i-- > 0;) {
        Button* b = pressed_[i].get();
        if (b && CanFocus(*b)) {
            pressed_.resize(i);
            SetFocus(b);
            return;
        }
    }
    SetFocus(FirstChoice());
}

}  // namespace engine
