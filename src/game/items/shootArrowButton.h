#pragma once

#include "engine/scene.h"
#include "game/common/buttons.h"

namespace morgla {

// The taser's fire button: a click only asks the weapon to fire (its `shooting`); the weapon fires
// at its next frame, if it can.
#define shootArrowButton_FIELDS(X)    \
    X(Ref<GameObject>, shootHolder, ) \
    X(Ref<Button>, btn1, , MayBeEmpty) /* empty: the button on this object */
class shootArrowButton : public flagButton<shootArrowButton> {
  public:
    MORGLA_FIELDS(shootArrowButton)

    bool& flag();  // `shooting` of the ShootArrow on `shootHolder`
};

}  // namespace morgla
