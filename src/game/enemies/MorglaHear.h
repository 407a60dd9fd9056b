#pragma once

#include "engine/audio.h"
#include "engine/scene.h"

namespace morgla {

// A creaking spot in the floor: the player stepping on it tells Morgla where he is, and the
// board creaks. Two board sets exist; the day start turns on the one of the mode.
#define MorglaHear_FIELDS(X)                                                        \
    X(Ref<GameObject>, Morgla, , MayBeEmpty) /* empty: the object "MorglaParent" */ \
    X(TemplateRef, spawnObject, )            /* Morgla's marker */                  \
    X(SoundAsset, PlayerLjud, , MayBeEmpty)  /* the creak */
class MorglaHear : public Behaviour {
  public:
    MORGLA_FIELDS(MorglaHear)

    void awake() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace morgla
