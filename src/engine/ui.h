// Screen controls: a canvas, rectangles laid out by anchors, images, text, buttons, toggles,
// drop-down lists, on-screen sticks and look pads, and an immediate-mode slider.
//
// Layout. Screen coordinates are pixels with the origin at the top left and y down (as the
// Painter draws). A `Canvas` on an object makes that object's rectangle the whole screen and sets
// the scale for everything below it: its reference resolution (1280 x 720 by default) is scaled to
// the window by the height, the width, or a blend of the two (`matchWidthOrHeight`). Below a
// canvas, each object's `RectTransform` places it inside its parent's rectangle:
//   anchorMin, anchorMax  fractions of the parent's rectangle, (0, 0) its top left, (1, 1) its bottom right
//   pivot                 the point of the object's own rectangle that `position` moves, same fractions
//   position              offset of the pivot from the anchors' point, in reference pixels (y down)
//   size                  width and height added to the anchors' span, in reference pixels
// With both anchors at one point `size` is simply the size; with anchors (0, 0) and (1, 1) and a
// size of (0, 0) the object fills its parent. An object without a RectTransform fills its
// parent's rectangle; one with no canvas above it lays out against the whole screen at the default
// reference resolution, matched by height.
//
// The control classes are final: the engine finds them on an object by their exact class.
//
// Order. Controls draw in scene order (depth-first, so children over parents and later siblings
// over earlier ones), canvases with a lower `sortOrder` first. Touches and clicks go to the
// topmost active control that takes them: buttons, toggles, lists and sticks while interactable,
// and images that are marked `raycastTarget` (a panel that blocks what lies under it). The
// immediate-mode sliders draw over every control, and an open drop-down list over everything.
//
// Names. Each button, toggle, list and stick registers under its object's name in the engine's
// controls (input.h) while it is active, so the input script, the keyboard and gamepad mapping and
// the tests can drive it: `click`, `press`, `release`, `value` and `axis` act as a player would,
// and do nothing to a control that is not interactable. Setting a value from code (Toggle::setIsOn,
// Dropdown::setValue) works whatever `interactable` says and fires the value-changed handlers, as
// a player's choice does, but only when the value changes.
//
// Handlers. `UiEvent` fields hold calls bound in scene data,
//   "onClick": [ { "target": "Menu/PlayButton", "component": "ClickPlayButton", "method": "TaskOnClick" } ]
// (a value-changed call gets the new value as its argument unless the call sets its own "arg"; a
// toggle passes 1 or 0), and listeners added in code, usually when a behaviour is created:
//   btn1->onClick.addListener(*this, [this] { TaskOnClick(); });
// A listener tied to a component is skipped once that component is destroyed. Each handler runs
// as its own call: one that fails ends only itself, with one line on standard error.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.h"
#include "engine/painter.h"
#include "engine/scene.h"

namespace morgla {

class Canvas;
class UiSystem;
struct TextCache;

// ---- Handlers -----------------------------------------------------------------------------------

namespace ui_detail {
// Runs scene-bound calls; `value` is passed to calls that set no argument of their own.
void runCalls(const Component& source, const char* event, const Calls& calls, const json& value);
// Runs one listener as its own call on behalf of `source`.
void runListener(const Component& source, const char* event, const std::function<void()>& fn);
// Problems of bound calls whose target lacks the method (for Component::check).
void checkCalls(const Calls& calls, const std::string& field, std::vector<std::string>& problems);
inline json argOf() {
    return nullptr;
}
inline json argOf(bool v) {
    return v ? 1 : 0;
}
inline json argOf(int v) {
    return v;
}
inline json argOf(float v) {
    return v;
}
}  // namespace ui_detail

// An event of a control: calls bound in scene data, then listeners added in code. Args is empty
// (a click) or one value (bool for a toggle, int for a list).
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    Calls calls;  // bound in scene data

    int addListener(Listener fn) { return add(nullptr, std::move(fn)); }
    // Not called any more once `owner` is destroyed.
    int addListener(const Component& owner, Listener fn) { return add(&owner, std::move(fn)); }
    void removeListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    // Removes the listeners added in code; the scene's calls stay.
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    // Fires the event on behalf of `source` (the control).
    void invoke(const Component& source, const char* event, Args... args) const {
        ui_detail::runCalls(source, event, calls, ui_detail::argOf(args...));
        std::vector<Entry> copy = listeners_;  // listeners may add or remove listeners
        for (const Entry& e : copy) {
            if (e.owned && e.owner.expired()) continue;
            ui_detail::runListener(source, event, [&] { e.fn(args...); });
        }
    }

  private:
    struct Entry {
        int id;
        bool owned;
        std::weak_ptr<char> owner;
        Listener fn;
    };
    int add(const Component* owner, Listener fn) {
        Entry e{next_++, owner != nullptr,
                owner ? std::weak_ptr<char>(owner->lifeToken()) : std::weak_ptr<char>(), std::move(fn)};
        listeners_.push_back(std::move(e));
        return listeners_.back().id;
    }
    std::vector<Entry> listeners_;
    int next_ = 1;
};

// Scene data of a UiEvent is its list of calls; copies take the calls, not the code's listeners.
template <class... Args>
struct FieldCodec<UiEvent<Args...>> {
    static constexpr const char* type = "calls";
    static void read(UiEvent<Args...>& v, const json& j, FieldReader& r) {
        FieldCodec<Calls>::read(v.calls, j, r);
    }
    static json write(const UiEvent<Args...>& v) { return FieldCodec<Calls>::write(v.calls); }
    static void copy(UiEvent<Args...>& d, const UiEvent<Args...>& s, const CopyMap& m) {
        FieldCodec<Calls>::copy(d.calls, s.calls, m);
    }
    static bool isEmpty(const UiEvent<Args...>& v) { return FieldCodec<Calls>::isEmpty(v.calls); }
};

// How a part of an immediate-mode control looks: a texture (may be empty) tinted by a colour.
// Scene data: {"texture": "SliderTrack", "color": [0.2, 0.2, 0.2, 0.8]}.
struct UiStyle {
    TextureAsset texture;
    Color color;
};

template <>
struct FieldCodec<UiStyle> {
    static constexpr const char* type = "style";
    static void read(UiStyle& v, const json& j, FieldReader& r);
    static json write(const UiStyle& v);
    static void copy(UiStyle& d, const UiStyle& s, const CopyMap&) { d = s; }
    static bool isEmpty(const UiStyle&) { return false; }
};

// ---- Layout -------------------------------------------------------------------------------------

// The root of a screen layout (see the top of this file).
#define Canvas_FIELDS(X)                                                                                \
    X(Vec2, referenceResolution, (Vec2{1280, 720}))                                                     \
    X(float, matchWidthOrHeight, 1) /* 0: scale with the width, 1: with the height, between: a blend */ \
    X(int, sortOrder, 0)            /* canvases with a higher order draw over those with a lower one */
class Canvas final : public Component {
  public:
    MORGLA_FIELDS(Canvas)

    // Screen pixels per reference pixel on a screen of this size.
    float scaleFactor(Vec2 screen) const;
};

// Where a screen object sits inside its parent's rectangle (see the top of this file).
#define RectTransform_FIELDS(X)            \
    X(Vec2, anchorMin, (Vec2{0.5f, 0.5f})) \
    X(Vec2, anchorMax, (Vec2{0.5f, 0.5f})) \
    X(Vec2, pivot, (Vec2{0.5f, 0.5f}))     \
    X(Vec2, position, (Vec2{0, 0}))        \
    X(Vec2, size, (Vec2{100, 100}))
class RectTransform final : public Component {
  public:
    MORGLA_FIELDS(RectTransform)
};

// ---- Controls -----------------------------------------------------------------------------------

// Base of every drawn screen object.
class UiElement : public Component {
  public:
    // The object's rectangle in screen pixels for the current screen size.
    Rect screenRect() const;
    // Screen pixels per reference pixel for this object (its canvas's scale).
    float scale() const;

  protected:
    void onActivated() override;
    void onDeactivated() override;

    // Engine internal: the screen controls' system draws them and hands them the pointer.
    friend class UiSystem;
    virtual void draw(Painter&) {}
    virtual bool takesPointer() const { return false; }
    virtual void pointerDown(int64_t, Vec2) {}
    virtual void pointerMove(int64_t, Vec2) {}
    virtual void pointerUp(int64_t, Vec2, bool inside) { (void)inside; }
};

// A picture on the screen: a texture (or a plain rectangle) tinted by a colour, optionally partly
// filled. (Named UiImage beside painter.h's Image, the picture made on the CPU.)
#define UiImage_FIELDS(X)                                                                     \
    X(TextureAsset, sprite, , MayBeEmpty) /* empty: a plain rectangle of `color` */           \
    X(Color, color, )                                                                         \
    /* "None", "Horizontal" (filled from the left, or from the right with fillOrigin 1) or */ \
    /* "Vertical" (from the bottom, or from the top with fillOrigin 1). */                    \
    X(std::string, fillMethod, "None")                                                        \
    X(int, fillOrigin, 0)                                                                     \
    X(float, fillAmount, 1)       /* 0 to 1 */                                                \
    X(bool, raycastTarget, false) /* blocks touches and clicks on what lies under it */
class UiImage final : public UiElement {
  public:
    MORGLA_FIELDS(UiImage)

    // Moves color.a from its current value to `target` over `seconds` of game time (or of unscaled
    // time), while the image is active; a new fade replaces a running one, 0 s sets it at once.
    // The fade writes color.a every frame until it ends.
    void crossFadeAlpha(float target, float seconds, bool ignoreTimeScale);
    bool fading() const { return fadeDuration_ > 0; }

    void check(std::vector<std::string>& problems) const override;

  private:
    float fadeFrom_ = 0, fadeTo_ = 0, fadeDuration_ = 0, fadeTime_ = 0;
    bool fadeUnscaled_ = false;

  protected:
    // Engine internal: the screen controls' system draws them and hands them the pointer.
    friend class UiSystem;
    void draw(Painter& p) override;
    bool takesPointer() const override { return raycastTarget; }
    // Engine internal: advances the fade by scaled `dt` or `unscaledDt`; false once it has ended.
    bool advanceFade(float dt, float unscaledDt);
};

// A line or block of text drawn with a TrueType font (DejaVuSans unless another font is named),
// wrapped at the rectangle's width, aligned inside the rectangle.
#define Text_FIELDS(X)                                                                           \
    X(std::string, text, )                                                                       \
    X(FontAsset, font, , MayBeEmpty) /* empty: DejaVuSans */                                     \
    X(int, fontSize, 24)             /* reference pixels per em */                               \
    X(Color, color, (Color{0.1f, 0.1f, 0.1f, 1}))                                                \
    /* "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", */ \
    /* "LowerLeft", "LowerCenter", "LowerRight". */                                              \
    X(std::string, alignment, "UpperLeft")                                                       \
    X(bool, wrap, true)                                                                          \
    X(float, lineSpacing, 1)
class Text final : public UiElement {
  public:
    MORGLA_FIELDS(Text)

    // Width and height of the text in reference pixels, unwrapped (lines broken only at "\n").
    Vec2 preferredSize() const;

    void check(std::vector<std::string>& problems) const override;

  private:
    std::shared_ptr<TextCache> cache_;  // the last layout, reused while nothing it depends on changes

  protected:
    // Engine internal: the screen controls' system draws them and hands them the pointer.
    friend class UiSystem;
    void draw(Painter& p) override;
};

// Width and height of a text in pixels at a font size (pixels per em), unwrapped.
Vec2 measureText(const std::string& text, float fontSize, const FontAsset& font = {});

// Base of the controls a player works: an interactable flag and the tints of the image on the
// same object (multiplied into its colour: normal, while held, while not interactable).
#define Selectable_FIELDS(X)                                \
    X(bool, interactable, true)                             \
    X(Color, normalColor, (Color{1, 1, 1, 1}))              \
    X(Color, pressedColor, (Color{0.78f, 0.78f, 0.78f, 1})) \
    X(Color, disabledColor, (Color{0.78f, 0.78f, 0.78f, 0.5f}))
class Selectable : public UiElement {
  public:
    // Each control's declaration starts with these (Selectable::declareFields).
    MORGLA_FIELDS(Selectable)

    Color tint() const;
    // Held down by a finger, the mouse, a key or the script.
    virtual bool isPressed() const { return false; }

    // The control as the input script and the bindings see it (registered under the object's name).
    Control& control() { return adapter_; }

  protected:
    void onActivated() override;
    void onDeactivated() override;
    // Ends every hold without a click (the control went away).
    virtual void cancelHolds() {}
    // Whether the object has an image of its own; if not, the control draws a built-in look.
    bool hasOwnImage() const;

    // The verbs of input.h's Control, as a player would use them.
    virtual void playerAxes(Vec2) {}
    virtual void playerClick() {}
    virtual void playerPress() {}
    virtual void playerRelease() {}
    virtual void playerValue(int) {}
    virtual void deviceAxes(Vec2) {}
    virtual void deviceDrag(Vec2) {}
    virtual bool isLookPad() const { return false; }

  private:
    struct Adapter : Control {
        explicit Adapter(Selectable* s) : self(s) {}
        void setAxes(Vec2 a) override { self->playerAxes(a); }
        void click() override { self->playerClick(); }
        void press() override { self->playerPress(); }
        void release() override { self->playerRelease(); }
        void setValue(int v) override { self->playerValue(v); }
        void setDeviceAxes(Vec2 a) override { self->deviceAxes(a); }
        void drag(Vec2 d) override { self->deviceDrag(d); }
        bool isLookPad() const override { return self->isLookPad(); }
        Selectable* self;
    };
    Adapter adapter_{this};
    std::string registeredName_;

  protected:
    // Engine internal: the screen controls' system draws them and hands them the pointer.
    friend class UiSystem;
    bool takesPointer() const override { return interactable; }
};

// A push button. A press (finger, mouse, key or script) fires onPress; letting go fires onRelease,
// and onClick too when the finger is lifted over the button (a key or the script always clicks).
#define Button_FIELDS(X)                \
    X(UiEvent<>, onClick, , MayBeEmpty) \
    X(UiEvent<>, onPress, , MayBeEmpty) \
    X(UiEvent<>, onRelease, , MayBeEmpty)
class Button final : public Selectable {
  public:
    MORGLA_FIELDS(Button)

    // As a player would: press and release in one go, hold, let go. Nothing while not interactable.
    void click();
    void press();
    void release();
    bool isPressed() const override { return holds_ > 0; }

    void check(std::vector<std::string>& problems) const override;
    static void declare(ClassDecl<Button>& d);

  protected:
    void cancelHolds() override;
    void playerClick() override { click(); }
    void playerPress() override { press(); }
    void playerRelease() override { release(); }

  private:
    void endHold(bool clicked);
    int holds_ = 0;

  protected:
    // Engine internal: the screen controls' system draws them and hands them the pointer.
    friend class UiSystem;
    void draw(Painter& p) override;
    void pointerDown(int64_t id, Vec2 p) override;
    void pointerUp(int64_t id, Vec2 p, bool inside) override;
};

// An on/off switch. A click flips it; `checkmark` (if set) is shown only while it is on.
// Its declaration: the control's, "isOn" (private, read through isOn()), then this list.
#define Toggle_FIELDS(X)                           \
    X(UiEvent<bool>, onValueChanged, , MayBeEmpty) \
    X(Ref<UiImage>, checkmark, , MayBeEmpty) /* may be empty: the toggle draws its own box and tick */
class Toggle final : public Selectable {
  public:
    MORGLA_FIELDS(Toggle)

    bool isOn() const { return isOn_; }
    // Sets the value from code; fires onValueChanged when it changes, whatever `interactable` says.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    // As a player would (nothing while not interactable).
    void click();
    bool isPressed() const override { return pressed_ > 0; }

    void onLoaded() override;
    void check(std::vector<std::string>& problems) const override;
    static void declare(ClassDecl<Toggle>& d);

  protected:
    void cancelHolds() override { pressed_ = 0; }
    void playerClick() override { click(); }
    void playerPress() override;
    void playerRelease() override;
    void playerValue(int v) override;

  private:
    void showCheckmark();
    bool isOn_ = false;
    int pressed_ = 0;

  protected:
    // Engine internal: the screen controls' system draws them and hands them the pointer.
    friend class UiSystem;
    void draw(Painter& p) override;
    void pointerDown(int64_t id, Vec2 p) override;
    void pointerUp(int64_t id, Vec2 p, bool inside) override;
};

// A drop-down list of texts. A click opens the list over everything; choosing an entry sets the
// value and closes it; a click elsewhere closes it unchanged.
// Its declaration: the control's, "options", "value" (private, read through value()), then this list.
#define Dropdown_FIELDS(X)                                                                     \
    X(UiEvent<int>, onValueChanged, , MayBeEmpty)                                              \
    X(Ref<Text>, captionText, , MayBeEmpty) /* may be empty: the list draws its own caption */ \
    X(int, fontSize, 22)                                                                       \
    X(Color, textColor, (Color{0.1f, 0.1f, 0.1f, 1}))                                          \
    X(Color, color, (Color{0.92f, 0.92f, 0.92f, 1})) /* the built-in look's plate */
class Dropdown final : public Selectable {
  public:
    std::vector<std::string> options;
    MORGLA_FIELDS(Dropdown)

    int value() const { return value_; }
    // Sets the value from code (kept within the options); fires onValueChanged when it changes.
    void setValue(int v);
    void setValueWithoutNotify(int v);
    // As a player would (nothing while not interactable).
    void choose(int v);
    void open();
    void close();
    bool isOpen() const;
    // The open list's rows in screen pixels (below the control, or above it near the bottom edge).
    std::vector<Rect> rowRects() const;
    bool isPressed() const override { return pressed_ > 0; }
    // The entry a gamepad or the arrow keys point at in the open list, drawn marked (the chosen
    // entry when the list opens); highlight keeps it within the options.
    int highlighted() const { return highlighted_; }
    void highlight(int row);

    void onLoaded() override;
    void check(std::vector<std::string>& problems) const override;
    static void declare(ClassDecl<Dropdown>& d);

  protected:
    void cancelHolds() override;
    void playerClick() override;
    void playerPress() override;
    void playerRelease() override;
    void playerValue(int v) override { choose(v); }

  private:
    void setValue(int v, bool notify);
    void setCaption();
    int value_ = 0;
    int pressed_ = 0;
    int highlighted_ = 0;

  protected:
    // Engine internal: the screen controls' system draws them and hands them the pointer.
    friend class UiSystem;
    void draw(Painter& p) override;
    void pointerDown(int64_t id, Vec2 p) override;
    void pointerUp(int64_t id, Vec2 p, bool inside) override;
    // Engine internal: the open list.
    void drawList(Painter& p);
};

// An on-screen stick ("Stick") or look pad ("Pad") with the axes "Horizontal" and "Vertical" in
// [-1, 1] (x to the right, y up/forward).
//   Stick: a finger that lands on it owns it until lifted; the axes are the finger's offset from
//          the rectangle's centre over `radius`, kept within the unit circle; `knob` follows it.
//   Pad:   the axes follow the finger's drag speed: `padSpeed` reference pixels per second read
//          as a full deflection; they fall back to 0 as soon as the finger stops.
// The keyboard, the gamepad and the mouse (while looking) drive it through the mapping of input.h;
// the input script's `axis` holds it at a deflection until changed ((0, 0) lets go).
// While held, whileHeld fires every frame (in the input phase); onPress and onRelease fire once.
#define Joystick_FIELDS(X)                                                                              \
    X(std::string, kind, "Stick") /* "Stick" or "Pad" */                                                \
    X(float, radius, 0)           /* reference pixels; 0: half the smaller side of the rectangle */     \
    X(float, deadZone, 0)         /* a stick deflection shorter than this reads as 0 */                 \
    X(float, padSpeed, 1500)      /* Pad: reference pixels per second for a full deflection */          \
    X(float, tapWindow, 0.3f)     /* seconds between presses that count as one series of taps */        \
    X(Ref<RectTransform>, knob, , MayBeEmpty) /* may be empty: the stick draws its own ring and knob */ \
    X(UiEvent<>, onPress, , MayBeEmpty)                                                                 \
    X(UiEvent<>, whileHeld, , MayBeEmpty)                                                               \
    X(UiEvent<>, onRelease, , MayBeEmpty)
class Joystick final : public Selectable {
  public:
    MORGLA_FIELDS(Joystick)

    Vec2 position() const;
    // "Horizontal" or "Vertical"; another name throws std::invalid_argument.
    float axis(std::string_view name) const;
    // Held by a finger, the mouse, a key, the gamepad or the script.
    bool held() const;
    bool isPressed() const override { return held(); }
    // Held by a finger or the mouse.
    bool fingerDown() const { return finger_ != kNoFinger; }
    // Presses in the current series (each within tapWindow of the previous); 0 once tapWindow has
    // passed with the stick let go.
    int tapCount() const { return taps_; }
    // How far the finger (or the mouse, while looking) moved over it this frame, reference pixels, y up.
    Vec2 dragDelta() const { return dragDelta_; }

    void check(std::vector<std::string>& problems) const override;
    static void declare(ClassDecl<Joystick>& d);

  protected:
    void cancelHolds() override;

    void playerAxes(Vec2 a) override;
    void playerPress() override;
    void playerRelease() override;
    void playerClick() override;
    void deviceAxes(Vec2 a) override;
    void deviceDrag(Vec2 screenPixels) override;
    bool isLookPad() const override { return isPad(); }

  private:
    bool isPad() const { return kind == "Pad"; }
    float radiusPixels() const;
    void heldChanged();
    void placeKnob();

    static constexpr int64_t kNoFinger = INT64_MIN;
    int64_t finger_ = kNoFinger;
    Vec2 fingerAxes_{0, 0};
    Vec2 lastPointer_{0, 0};
    Vec2 fingerDrag_{0, 0};  // screen pixels this frame
    Vec2 deviceDrag_{0, 0};  // screen pixels this frame
    Vec2 padFingerAxes_{0, 0}, dragAxes_{0, 0}, dragDelta_{0, 0};
    bool scriptHeld_ = false;
    Vec2 scriptAxes_{0, 0};
    int presses_ = 0;
    Vec2 deviceAxes_{0, 0};
    bool wasHeld_ = false;
    int taps_ = 0;
    double lastPress_ = -1e9;

  protected:
    // Engine internal: the screen controls' system draws them and hands them the pointer.
    friend class UiSystem;
    void draw(Painter& p) override;
    void pointerDown(int64_t id, Vec2 p) override;
    void pointerMove(int64_t id, Vec2 p) override;
    void pointerUp(int64_t id, Vec2 p, bool inside) override;
    // Engine internal, once per frame after the input events: pad axes, held calls, tap series.
    void frameUpdate(float unscaledDt, double now);
};

// ---- Immediate mode, screen, pointers and drawing -----------------------------------------------

namespace Ui {

// A horizontal slider for game code to call every frame: draws a track over `r` (screen pixels)
// with a thumb `thumbWidth` pixels wide, and returns the value, changed if a finger or the mouse
// drags the thumb (a press on the track jumps it there). The result stays within [min, max].
// A slider with a `name` is also a control of that name while it is called each frame, so the
// input script's `value` verb sets it.
float slider(Rect r, float value, float min, float max, float thumbWidth);
float slider(Rect r, float value, float min, float max, float thumbWidth, const UiStyle& track,
             const UiStyle& thumb, const std::string& name = "");

// The named sliders the screen shows (called in the latest frame that called any), in the order
// they were called, so that a gamepad's focus can find and move them: name, rectangle in screen
// pixels, range and value.
struct ShownSlider {
    std::string name;
    Rect r;
    float min = 0, max = 1, value = 0;
};
std::vector<ShownSlider> shownSliders();
// Sets a named slider as a player's drag would: its next call returns `value`, kept within its range.
void setSlider(const std::string& name, float value);
// Frames the named slider in `color` while it is shown (the gamepad's focus); "" frames none.
void setFocusedSlider(const std::string& name, Color color = {1, 1, 1, 1});

// The screen size in pixels used for layout and hit-testing: the window's (the renderer sets it
// each frame), 1280 x 720 in headless runs unless set.
Vec2 screenSize();
void setScreenSize(Vec2 size);

// Where an object lies on the screen, in pixels.
Rect rectOf(const GameObject& o);
// The topmost active control at a screen point that takes touches and clicks, or null.
UiElement* elementAt(Vec2 screenPoint);

// Fingers and the mouse on the controls, in screen pixels (the input system feeds these from the
// window's events; tests may call them). Each pointer id is one finger (or the mouse).
void pointerDown(int64_t id, Vec2 screenPoint);
void pointerMove(int64_t id, Vec2 screenPoint);
void pointerUp(int64_t id, Vec2 screenPoint);
// Lets go of every pointer (the window lost focus).
void cancelPointers();

}  // namespace Ui

// Draws every active control in order, then the sliders called this frame and an open list.
// The renderer calls it once a frame after the 3D pass.
void drawScreenControls(Painter& painter);

}  // namespace morgla
