#pragma once

#include "engine/scene.h"

namespace morgla {

// The teddy track on its looping source: fades in while `startFade` is set (an enraged Morgla),
// out when it clears or when the player is caught.
#define fadeUpDownTeddyMusic_FIELDS(X) \
    X(bool, playerCaught, false)       \
    X(bool, startFade, false)          \
    X(bool, musicOn, false)            \
    X(bool, startMusic, false)         \
    X(bool, stopMusic, false)          \
    X(float, volume, 0)
class fadeUpDownTeddyMusic : public Behaviour {
  public:
    MORGLA_FIELDS(fadeUpDownTeddyMusic)

    void update() override;
};

}  // namespace morgla
