#pragma once

#include "engine/scene.h"

namespace morgla {

class Button;

// The drop button: drops the carried item and hides the hand button, ring and name labels.
class dropObjects : public Behaviour {
  public:
    Ref<GameObject> gameController;  // empty: the object named "GameController"
    Ref<Button> btn1;                // empty: the button on this object

    void awake() override;
    void TaskOnClick();
    static void declare(ClassDecl<dropObjects>& d);
};

}  // namespace morgla
