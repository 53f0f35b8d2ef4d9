// SPDX-License-Identifier: MIT
#pragma once
// The widget model: canvases, rectangles with anchors, panels and images, text labels,
// buttons with their bound operations, animation controllers and 3D labels. The front
// end draws it; touches, clicks and the driver's presses all go through one hit-test.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace engine {

// The root of a widget tree. Its rectangle is the screen, measured in canvas units that
// scale with the window so that the reference size always fits.
class Canvas : public Component {
public:
    Vec2 referenceSize{1920, 1080};
    float matchWidthOrHeight = 0.5f;  // 0: scale with the width, 1: with the height
    std::int32_t sortingOrder = 0;
    // A window narrower than this (width over height) is tall: its widgets that carry a
    // UiRectTall are laid out by it instead. 0: never.
    float tallBelowAspect = 0;
    // The least room, in canvas units, that the layout needs (wide and tall): a player's
    // larger interface grows only until the canvas would hold less. 0: no limit.
    Vec2 minimumSize{0, 0};
    Vec2 minimumSizeTall{0, 0};
    static void Describe(TypeBuilder<Canvas>& t);
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    float ScaleFor(Vec2 screen) const;
    bool IsTall(Vec2 screen) const { return screen.y > 0 && screen.x / screen.y < tallBelowAspect; }
};

// A widget's rectangle relative to its parent's (y grows upwards, as on the canvas).
class UiRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    static void Describe(TypeBuilder<UiRect>& t);
};

// Where the widget goes when its canvas is tall, read as a UiRect: a phone held upright
// stacks what a wide window sets side by side.
class UiRectTall : public UiRect {
public:
    static void Describe(TypeBuilder<UiRectTall>& t);
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // canvas units, origin bottom-left
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

// A filled rectangle: a panel, a picture, an icon. `sprite` names a picture drawn in
// code ("", "rounded", "circle", "check", "coin", "shield", "bolt", "lock", ...).
class Image : public Component {
public:
    Color color{1, 1, 1, 1};
    std::string sprite;
    bool raycastTarget = true;

    static void Describe(TypeBuilder<Image>& t);
};

class Label : public Component {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    float fontSize = 36;
    // 0: a text too long for its box shrinks as far as it must. Above 0: it never shrinks
    // below this many pixels on the screen at an interface size of 100% (more at a larger
    // one), and a text still too long is cut to one line ending in "…".
    float minPixels = 0;
    std::string alignment = "center";  // "left", "center", "right"
    bool bold = false;
    bool raycastTarget = false;

    static void Describe(TypeBuilder<Label>& t);
};

class Button : public Component {
public:
    bool interactable = true;
    // The screen's own back or close button: the keys and the gamepad's back presses it.
    bool back = false;
    std::vector<Binding> onClick;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    static void Describe(TypeBuilder<Button>& t);
    void SetInteractable(bool v) { interactable = v; }
    // Runs the bound operations in order.
    void Press();
    double lastPressTime = -1;  // real time of the last press, for the pressed look
    // Real time at which it last came into sight. A touch in its first kSettleSeconds is
    // refused: the second click of a double click must not press a button that has just
    // appeared under the pointer in place of the one the first click pressed.
    double shownTime = -1;
    static constexpr double kSettleSeconds = 0.3;
    void OnEnable() override;
};

// One motion of an animation controller: it drives one value of its widget from `from`
// to `to` over `duration` seconds of game time. A trigger of its name plays it from the
// start; a boolean of its name plays it for as long as it is true.
struct Clip {
    enum class Easing : std::uint8_t { Linear, Smooth };  // Smooth: slow at both ends
    enum class Play : std::uint8_t { Once, Loop, Pulse };
    std::string on;        // the trigger or boolean that plays it
    std::string property;  // what it drives: "alpha", "scale" or "glow"
    float rest = 0;        // the value before it ever plays, and once its boolean is false
    float from = 0;
    float to = 1;
    float duration = 0.5f;  // one play; for a pulse, there and back
    Easing easing = Easing::Smooth;
    // Once: stops at `to` and holds it; Loop: from `from` to `to` again and again;
    // Pulse: from `from` to `to` and back again, again and again.
    Play play = Play::Once;

    // The clip as it plays (not read from scenes).
    float time = 0;             // seconds into the current play
    std::uint32_t started = 0;  // the animator's count of starts when it began; 0 while still
    bool byTrigger = false;     // a trigger started it: a boolean does not stop it
    std::uint32_t drives = 0;   // the place of its value among the animator's, as last found

    // The value at `time`.
    float Sample() const;
};

// An animation controller: boolean parameters and triggers, and the clips they play. The
// engine moves the clips on in the animation part of each frame, at game time; what they
// drive is read by the front end (alpha fades the widget and all on it, scale grows it
// about its centre, glow is a warm halo behind it) and shown in the state dump.
//
// A value follows the clip of that property that started last and still plays; when none
// plays it rests at the `rest` of its first clip.
class Animator : public Component {
public:
    std::map<std::string, bool> bools;
    // Unless the scene gives its own: "Disponible" breathes (a glow and a slight swell)
    // while true; "FadeSale" uncovers (alpha from 1 to 0) and "FadeEntra" covers (from 0
    // to 1), in half a second each.
    std::vector<Clip> clips = StandardClips();

    struct Driven {
        std::string property;
        float value = 0;
    };

    static void Describe(TypeBuilder<Animator>& t);
    static std::vector<Clip> StandardClips();
    void OnCreate() override;
    void OnAnimate() override;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Plays every clip of that name from its start; a name no clip has is a warning.
    void SetTrigger(const std::string& name);
    // The current value of a property, or `otherwise` when no clip drives it.
    float Value(std::string_view property, float otherwise) const;
    const std::vector<Driven>& values() const { return values_; }

private:
    bool Bool(const std::string& name) const;
    void FollowBools();
    void Follow(Clip& c, bool on);
    void Evaluate();
    void Drive(Clip& c);
    void Rebind(Clip& c);
    void BeginFollowing();
    void Track(const Clip& c);
    void Show();

    std::vector<Driven> values_;
    struct Following {
        const Clip* first = nullptr;
        const Clip* latest = nullptr;
    };
    std::vector<Following> following_;  // by value, kept to spare the frame an allocation
    std::uint32_t starts_ = 0;
};

// Text shown in the 3D picture standing on its object's place, facing the camera: the
// bottom of its plate there, its letters `size` metres high, so that it shrinks with distance
// (within the bounds engine/tags.h keeps every name in). Its object's parent is the car it
// names.
class Label3D : public Component {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    float size = 0.4f;
    // The player's own name: it hangs from its place (the top of its plate there) instead of
    // standing on it, and reads smaller than the rivals', so that it never covers the road ahead.
    bool own = false;

    static void Describe(TypeBuilder<Label3D>& t);
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

// Settling: a touch on a button that came into sight less than Button::kSettleSeconds ago.
enum class PressResult { Pressed, Covered, NotInteractable, Hidden, NoSuchButton, Settling };
const char* PressResultName(PressResult r);

struct Hit {
    Object* widget = nullptr;  // topmost widget that takes touches at that point
    Button* button = nullptr;  // the button that owns it, if any
};

// Where the keys and the gamepad move the focus: to the nearest button on screen in a
// direction, or through every button in reading order (Tab, Shift+Tab).
enum class FocusMove : std::uint8_t { Up, Down, Left, Right, Next, Previous };
const char* FocusMoveName(FocusMove m);
bool ParseFocusMove(std::string_view name, FocusMove& out);

class Ui {
public:
    explicit Ui(Engine& engine) : engine_(engine) {}
    // The player's interface size, over every canvas of the game: 1 is the layout as made.
    float playerScale = 1;
    // The player's language for every text drawn: empty follows the environment, else "es",
    // "en", ... The widgets keep the game's own texts; the painter translates as it draws.
    std::string playerLanguage;

    // The screen in pixels; the headless engine keeps the reference size of 1920x1080.
    void SetScreen(Vec2 pixels) { screen_ = pixels; }
    Vec2 screen() const { return screen_; }

    // Canvases in drawing order (by sorting order, then scene order). Kept from one call
    // to the next: the scene is walked for them again only once a canvas came or went.
    const std::vector<Canvas*>& Canvases() const;
    void CanvasesChanged() { canvasesChanged_ = true; }
    // Rectangle of a widget object in pixels, y upwards.
    Rect ScreenRect(const Object& widget) const;
    Hit HitTest(Vec2 pixel) const;
    // A finger at a pixel: presses the button there if it takes the touch and has been in
    // sight for long enough.
    PressResult Touch(Vec2 pixel);

    struct Found {
        Button* button = nullptr;
        PressResult problem = PressResult::NoSuchButton;
    };
    // The first visible button bound to `operation` (and to `argument`, when given).
    Found FindButton(std::string_view operation, const Value* argument) const;
    // A touch at the centre of that button, as a player would.
    PressResult Press(std::string_view operation, const Value* argument, std::string* coveredBy = nullptr);
    // The same for the button on the object at that path ("Canvas/Menu/Jugar").
    PressResult PressAt(std::string_view path, std::string* coveredBy = nullptr);

    // The focus of the keys and the gamepad. A button can have it when a finger at its
    // centre would press it: shown, interactable and not covered, read off the hit-test.
    bool CanFocus(const Button& button) const;
    // Every button that can have the focus now, in reading order (top to bottom, then left
    // to right).
    std::vector<Button*> Focusable() const;
    Button* focused() const { return focused_.get(); }
    // Moves the focus and shows its ring; with no button focused yet, the first move
    // only gives the focus to the screen's first choice.
    void MoveFocus(FocusMove move);
    // Presses the focused button as a finger at its centre would (focusing the screen's
    // first choice when none has it yet) and shows the ring.
    PressResult PressFocused();
    // Presses the back button of the screen on top: the last drawn of those that can
    // have the focus.
    PressResult PressBack();
    // Keys and the gamepad show the ring; a mouse or a finger hides it.
    bool focusShown() const { return focusShown_ && focused_.get(); }
    // Seconds of game time the ring has been on its button: it grows in and breathes.
    float focusTime() const { return focusTime_; }
    // The ring around a button, in pixels: its rectangle grown by the ring's margin, kept
    // within the screen.
    Rect FocusRing(const Button& button) const;
    // At the end of each frame: a focused button that can no longer have it gives the
    // focus back to the one that was pressed before it (closing a panel returns it to the
    // button that opened it), or else to the screen's first choice; the ring moves on.
    void KeepFocus(float deltaTime);

private:
    PressResult TouchCentre(Button& button, std::string* coveredBy);
    Found WalkForButton(std::string_view operation, const Value* argument) const;
    Button* FirstChoice() const;
    void SetFocus(Button* button);
    Engine& engine_;
    Vec2 screen_{1920, 1080};
    mutable std::vector<Canvas*> canvases_;
    mutable bool canvasesChanged_ = true;
    // The first button of each object of the scene, in scene order, as a walk found them
    // when the handle table had that many changes.
    mutable std::vector<Button*> buttons_;
    mutable std::uint64_t buttonsAt_ = UINT64_MAX;
    Ref<Button> focused_;
    std::vector<Ref<Button>> pressed_;  // the buttons pressed with the focus, oldest first
    bool focusShown_ = false;
    float focusTime_ = 0;
};

}  // namespace engine
