#pragma once

#include "engine/audio.h"
#include "engine/routine.h"
#include "engine/scene.h"

namespace morgla {

// The noise volume of a painting knocked off the wall: each floor contact calls Morgla with one
// of its sounds; 6 s later the painting is laid to rest (renamed for the clean-up only once).
#define objectsFallFloorTavla_FIELDS(X)                                             \
    X(Ref<GameObject>, Morgla, , MayBeEmpty) /* empty: the object "MorglaParent" */ \
    X(TemplateRef, spawnObject, )            /* Morgla's marker */                  \
    X(SoundList, ObjectLjud, )               /* one is chosen at each fall */       \
    X(Ref<GameObject>, ParentObject, )                                              \
    X(bool, notMore, false) /* the name change was done */
class objectsFallFloorTavla : public Behaviour {
  public:
    MORGLA_FIELDS(objectsFallFloorTavla)

    void awake() override;
    void onTriggerEnter(Collider& other) override;

  private:
    Routine afterFall();
};

}  // namespace morgla
