#pragma once

#include "engine/routine.h"
#include "engine/scene.h"

namespace morgla {

// A trap on a piece that stands or hangs still: the player brushing past lets it fall and arms
// its noise volume; 10 s later the trap removes itself.
#define activateRigi_FIELDS(X) X(Ref<GameObject>, trigger, ) /* the falling piece's noise volume */
class activateRigi : public Behaviour {
  public:
    MORGLA_FIELDS(activateRigi)

    void onTriggerEnter(Collider& other) override;

  private:
    Routine removeLater();
    bool fired_ = false;
};

}  // namespace morgla
