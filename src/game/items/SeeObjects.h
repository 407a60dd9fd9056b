#pragma once

#include "engine/scene.h"
#include "game/common/buttons.h"

namespace morgla {

// The hand button (and the turn button of the hand wheel): a press sets `pickUp` of the PickUp
// on `handHolder`, which acts on whatever the player looks at.
#define SeeObjects_FIELDS(X)         \
    X(Ref<GameObject>, handHolder, ) \
    X(Ref<Button>, btn1, , MayBeEmpty) /* empty: the button on this object */
class SeeObjects : public flagButton<SeeObjects> {
  public:
    MORGLA_FIELDS(SeeObjects)

    bool& flag();  // `pickUp` of the PickUp on `handHolder`
};

}  // namespace morgla
