#pragma once

#include "engine/routine.h"
#include "engine/scene.h"

namespace morgla {

// The window the player jumps through. Its one clip "windowOpenClose" is played by the window
// jump; while it runs, and for 1.7 s after each frame of it, the player's body passes through.
#define openCloseWindow_FIELDS(X) X(bool, WindowMoving, false)
class openCloseWindow : public Behaviour {
  public:
    MORGLA_FIELDS(openCloseWindow)
    void update() override;
    void onTriggerEnter(Collider& other) override;
    Routine windowTimer();
};

}  // namespace morgla
