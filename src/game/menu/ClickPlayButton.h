#pragma once

#include "engine/scene.h"

namespace morgla {

class Button;

// Play on the main menu: swaps the main screen for the options panel, from which the game starts.
class ClickPlayButton : public Behaviour {
  public:
    Ref<GameObject> allButtons, ljudHolder, OptionButtons, Menubackground, optionbackground;
    bool buttonPressed = false, buttonsounds = false;
    Ref<Button> btn1;  // empty: the button on this object

    void awake() override;
    void TaskOnClick();
    static void declare(ClassDecl<ClickPlayButton>& d);
};

}  // namespace morgla
