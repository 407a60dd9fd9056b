#pragma once

#include "engine/scene.h"

namespace morgla {

class Camera;
class Animation;

// Puts the player's options into effect, every frame, so a change in an option menu shows at once
// (also while paused): the volumes and the brightness everywhere; in the house also the field of
// view of the player's camera (when the option changes, and when the house starts) and the view
// bob (off: the head-bob clips still run and step, but the view stays still).
#define applyPlayerOptions_FIELDS(X)         \
    X(Ref<Camera>, playerView, , MayBeEmpty) \
    X(Ref<Animation>, headBob, , MayBeEmpty)
class applyPlayerOptions : public Behaviour {
  public:
    MORGLA_FIELDS(applyPlayerOptions)

    void start() override;
    void update() override;

  private:
    float fieldOfView_ = 0;  // the option's value last put on the camera
    bool bobbing_ = true;
    Vec3 bobRest_{0, 0, 0};
};

}  // namespace morgla
