#pragma once

#include "engine/scene.h"

namespace morgla {

// The holder of the hand models follows the view: it keeps its place relative to `goFollow` and
// turns towards its rotation a little each frame, so the carried item trails the view when the
// player turns. The offset (`vectOffset`, measured when the holder is created) is kept in the
// followed object's frame, so a holder placed beside the eye stays beside it as the view turns.
#define handObjectMoves_FIELDS(X)        \
    X(Vec3, vectOffset, (Vec3{0, 0, 0})) \
    X(Ref<GameObject>, goFollow, )       \
    X(float, speed, 3)
class handObjectMoves : public Behaviour {
  public:
    MORGLA_FIELDS(handObjectMoves)

    void awake() override;
    void update() override;
};

}  // namespace morgla
