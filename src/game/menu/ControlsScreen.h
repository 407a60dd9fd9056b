#pragma once

#include <string>

#include "engine/scene.h"

namespace morgla {

class Text;

// The controls screen: one row per player action (CONTROL_ACTIONS), each with the keys (and mouse
// buttons) and the gamepad buttons that do it. A click on a row's "Keys" or "Pad" button waits for
// the next key or gamepad button, which then does that action instead of the ones of its device;
// a key that already does another action is refused with a message naming it, and a click on the
// waiting button again gives up. "Defaults" puts the whole table back. Every change is written to
// bindings.json at once and works from the next frame. The rows are this object's children
// "Row1" ... in the table's order, each with a "Words" text and the buttons "Row1Keys" and
// "Row1Pad" ... with a "Label" text.
#define ControlsScreen_FIELDS(X)                                         \
    X(Ref<Text>, message, )                                              \
    X(int, waitingRow, -1)     /* the row waiting for an input, or -1 */ \
    X(bool, waitingPad, false) /* for a gamepad button */
class ControlsScreen : public Behaviour {
  public:
    MORGLA_FIELDS(ControlsScreen)

    void awake() override;
    void onEnable() override;
    void update() override;
    void onDisable() override;

    // Starts waiting for a new input for a row (a second call for the same gives up). The input
    // that started it (Return or A on the focused button) is not taken: the next one is.
    void listen(int row, bool pad);
    // The name of the button waiting for an input ("Row3Pad"), or "" when none waits.
    std::string waitingButton() const;
    // Gives `input` to the waiting row, or refuses it; true if it was taken.
    bool take(const std::string& input);
    void restoreDefaults();

    static void declare(ClassDecl<ControlsScreen>& d);

  private:
    void showRows();
    GameObject* row(int i) const;
    long listenedAt_ = -1;  // the frame the wait began
};

}  // namespace morgla
