#pragma once

#include <string>

#include "engine/scene.h"
#include "engine/ui.h"

namespace morgla {

// A gamepad (or the keyboard) works every control of a menu page without a pointer. The left
// stick (past `deadZone`), the pad's arrows or the arrow keys move the focus to the nearest control
// that way, once at the push and again every `repeatEvery` seconds after `repeatDelay` while held.
// A (or Return) clicks the focused button or toggle and opens a focused list; left and right move
// a focused slider by a twentieth of its range. In an open list up and down point at an entry, A
// chooses it and B closes the list unchanged. B (or Backspace) otherwise clicks `backButton`, the
// page's way back. The focused control is tinted `focusColor` (a slider is framed in it). It acts
// while its page is shown and the mouse does not look (in play the same inputs drive the game),
// and stands still while a controls screen on the page waits for an input to bind (A on the
// waiting button gives up, as a second click does).
#define padMenuFocus_FIELDS(X)                                                              \
    X(std::string, focused, )                                                               \
    X(Color, focusColor, (Color{2.6f, 1.7f, 0.9f, 1})) /* over 1: lights a dark plate up */ \
    X(Ref<Button>, backButton, , MayBeEmpty)                                                \
    X(float, deadZone, 0.5f)    /* of the stick's push past the engine's own dead zone */   \
    X(float, repeatDelay, 0.4f) /* seconds held before the focus moves on again */          \
    X(float, repeatEvery, 0.12f)
class padMenuFocus : public Behaviour {
  public:
    MORGLA_FIELDS(padMenuFocus)

    void update() override;
    void onEnable() override;
    void onDisable() override;

    // One step that way (x right, y down, on the screen): in an open list the entry, on a slider
    // (left, right) its value, else the focus (the first control when none has it).
    void move(Vec2 way);
    // A: clicks the focused control, or chooses the open list's entry.
    void press();
    // B: closes the open list, or clicks the way back.
    void back();

    static void declare(ClassDecl<padMenuFocus>& d);

  private:
    // A control the focus can land on: a page control, or a named slider drawn over the page.
    struct Spot {
        std::string name;
        Rect r;
        Selectable* control = nullptr;
    };
    std::vector<Spot> spots() const;
    Selectable* focusedControl() const;
    void focusOn(const Spot* s);
    Vec2 heldWay() const;
    Ref<Selectable> tinted_;
    Color tintedColor_;
    Vec2 lastWay_{0, 0};
    float nextRepeat_ = 0;
    long shownAt_ = -1;  // the frame the page was shown
};

}  // namespace morgla
