#pragma once

#include "engine/scene.h"

namespace morgla {

class Button;

// Continue on the options panel: starts loading the game scene "Scene" behind the loading
// screen. It acts once, however often it is pressed.
class ClickContinueButton : public Behaviour {
  public:
    Ref<GameObject> LoadingScreen, ljudHolder, button;
    bool buttonPressed = false;
    Ref<Button> btn1;  // empty: the button on this object

    void awake() override;
    void TaskOnClick();
    static void declare(ClassDecl<ClickContinueButton>& d);
};

}  // namespace morgla
