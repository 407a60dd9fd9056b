#pragma once

#include "engine/scene.h"
#include "engine/ui.h"

namespace morgla {

// The fields the pause and the resume button (closeOptionMenuIG) share: the option menu, the play
// controls they hide and show, and the holder whose backgroundSound clicks.
#define PAUSE_MENU_FIELDS(X)           \
    X(Ref<GameObject>, optionMenu, )   \
    X(Ref<GameObject>, optionButton, ) \
    X(Ref<GameObject>, joystick, )     \
    X(Ref<GameObject>, crouchButton, ) \
    X(Ref<GameObject>, bedButtons, )   \
    X(Ref<GameObject>, soundHolder, )  \
    X(Ref<GameObject>, carControls, )

// The pause button of the game scene: stops time (timed sequences, physics and animation stand
// still), shows the option menu and hides the play controls. A game in play pauses itself the
// same way when the window loses focus; the menu stays open when the focus comes back.
#define clickOptionButtonIG_FIELDS(X) \
    PAUSE_MENU_FIELDS(X)              \
    X(Ref<Button>, btn1, , MayBeEmpty) /* empty: the button on this object */
class clickOptionButtonIG : public Behaviour {
  public:
    MORGLA_FIELDS(clickOptionButtonIG)

    void awake() override;
    void update() override;
    void TaskOnClick();
    static void declare(ClassDecl<clickOptionButtonIG>& d);
};

// Shows or hides the play controls the pause hides and the resume shows (the pause button, the
// movement stick, the crouch button, the bed buttons and the car's controls).
template <class B>
void showPlayControls(const B& b, bool shown) {
    for (const Ref<GameObject>* o :
         {&b.optionButton, &b.joystick, &b.crouchButton, &b.bedButtons, &b.carControls})
        (*o)->setActive(shown);
}

// The click of the in-game buttons: `backgroundSound.buttonClick` on the sound holder.
void clickSoundOn(const Ref<GameObject>& soundHolder);

}  // namespace morgla
