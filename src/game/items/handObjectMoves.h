#pragma once

#include "engine/scene.h"

namespace morgla {

// The holder of the hand models follows the view: it keeps its place relative to `goFollow` and
// turns towards its rotation a little each frame, so the carried item trails the view when the
// player turns. The offset (`vectOffset`, measured when the holder is created) is kept in the
// followed object's frame, so a holder placed beside the eye stays beside it as the view turns.
class handObjectMoves : public Behaviour {
  public:
    Vec3 vectOffset{0, 0, 0};
    Ref<GameObject> goFollow;
    float speed = 3;

    void awake() override;
    void update() override;
    static void declare(ClassDecl<handObjectMoves>& d);
};

}  // namespace morgla
