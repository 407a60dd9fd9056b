#pragma once

#include "engine/scene.h"

namespace morgla {

class Button;

// Quit on the main menu: the click, then the application ends.
class clickQuitButton : public Behaviour {
  public:
    Ref<GameObject> ljudHolder;
    bool buttonPressed = false;
    Ref<Button> btn1;  // empty: the button on this object

    void awake() override;
    void TaskOnClick();
    static void declare(ClassDecl<clickQuitButton>& d);
};

}  // namespace morgla
