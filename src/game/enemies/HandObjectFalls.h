#pragma once

#include "engine/audio.h"
#include "engine/scene.h"

namespace morgla {

// The landing of an item the player dropped (on the item's noise volume). On the floor it calls
// Morgla to it; on a rug it falls silent for good; out of the house it returns to a reset point.
#define HandObjectFalls_FIELDS(X)                                                                     \
    X(Ref<GameObject>, Morgla, , MayBeEmpty) /* empty: the object "MorglaParent" */                   \
    X(TemplateRef, spawnObject, )            /* Morgla's marker */                                    \
    X(SoundAsset, ObjectLjud, , MayBeEmpty)                                                           \
    X(bool, noSound, false)                                 /* it landed on a rug: silent from now */ \
    X(Ref<GameObject>, ParentObject, )                      /* the item itself */                     \
    X(Ref<GameObject>, objectResetPos, , MayBeEmpty)        /* empty: "ObjectResetPoint" */           \
    X(Ref<GameObject>, objectResetPosMonster, , MayBeEmpty) /* empty: "ObjectResetPointMonster" */
class HandObjectFalls : public Behaviour {
  public:
    MORGLA_FIELDS(HandObjectFalls)

    void awake() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace morgla
