#pragma once

#include <string>

#include "engine/scene.h"

namespace morgla {

class Selectable;

// A gamepad (or the arrow keys) works the buttons, toggles and lists of a menu page without a
// pointer: the pad's arrows (PadUp ... or Up ...) move the focus to the nearest control that way,
// A (or Return) clicks the focused one. The focused control is tinted `focusColor`. It acts while
// its page is shown and the mouse does not look (in play the same inputs drive the game).
#define padMenuFocus_FIELDS(X) \
    X(std::string, focused, )  \
    X(Color, focusColor, (Color{1, 0.72f, 0.4f, 1}))
class padMenuFocus : public Behaviour {
  public:
    MORGLA_FIELDS(padMenuFocus)

    void update() override;
    void onDisable() override;

    // Moves the focus one step that way (x right, y down, on the screen); the first control when
    // none has it.
    void move(Vec2 way);
    void press();

    static void declare(ClassDecl<padMenuFocus>& d);

  private:
    std::vector<Selectable*> candidates() const;
    void focusOn(Selectable* s);
    Ref<Selectable> tinted_;
    Color tintedColor_;
};

}  // namespace morgla
