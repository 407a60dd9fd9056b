#pragma once

#include "engine/scene.h"

namespace morgla {

class Button;

// The bear trap on the menu: the first press snaps it shut (the open picture gives way to the
// closed one, with the trap's sound); later presses do nothing.
class clickBeartrapMenu : public Behaviour {
  public:
    Ref<GameObject> beartrapOpen, beartrapClose;
    Ref<GameObject> SoundHolder;  // holds ButtonClicks
    bool beartrapOK = false;
    Ref<Button> btn1;  // empty: the button on this object

    void awake() override;
    void TaskOnClick();
    static void declare(ClassDecl<clickBeartrapMenu>& d);
};

}  // namespace morgla
