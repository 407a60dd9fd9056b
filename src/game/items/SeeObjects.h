#pragma once

#include "engine/scene.h"

namespace morgla {

class Button;

// The hand button (and the turn button of the hand wheel): a press sets `pickUp` of the PickUp
// on `handHolder`, which acts on whatever the player looks at.
class SeeObjects : public Behaviour {
  public:
    Ref<GameObject> handHolder;
    Ref<Button> btn1;  // empty: the button on this object

    void awake() override;
    void TaskOnClick();
    static void declare(ClassDecl<SeeObjects>& d);
};

}  // namespace morgla
