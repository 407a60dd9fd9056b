#pragma once

#include "engine/scene.h"

namespace morgla {

// The volume in front of the clock: walking into it rings the clock and calls Morgla there.
#define klockaTrigger_FIELDS(X)                                                     \
    X(Ref<GameObject>, Morgla, , MayBeEmpty) /* empty: the object "MorglaParent" */ \
    X(TemplateRef, spawnObject, )            /* Morgla's marker */                  \
    X(Ref<GameObject>, ljudHolder, )         /* the clock, carrier of klockaRinger */
class klockaTrigger : public Behaviour {
  public:
    MORGLA_FIELDS(klockaTrigger)

    void awake() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace morgla
