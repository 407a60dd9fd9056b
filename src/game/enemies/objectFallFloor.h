#pragma once

#include "engine/audio.h"
#include "engine/routine.h"
#include "engine/scene.h"

namespace morgla {

// The noise volume of a knocked-down lamp, small table or clothes hanger. On the floor it calls
// Morgla, falls silent, and 5 s later lays the object to rest for the day's clean-up to replace.
#define objectFallFloor_FIELDS(X)                                                   \
    X(Ref<GameObject>, Morgla, , MayBeEmpty) /* empty: the object "MorglaParent" */ \
    X(TemplateRef, spawnObject, )            /* Morgla's marker */                  \
    X(SoundAsset, ObjectLjud, , MayBeEmpty)                                         \
    X(Ref<GameObject>, ParentObject, ) /* the object that fell */
class objectFallFloor : public Behaviour {
  public:
    MORGLA_FIELDS(objectFallFloor)

    void awake() override;
    void onTriggerEnter(Collider& other) override;

  private:
    Routine afterFall();
};

}  // namespace morgla
