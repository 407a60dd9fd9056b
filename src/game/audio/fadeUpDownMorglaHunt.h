#pragma once

#include "engine/scene.h"

namespace morgla {

// The chase music on its looping source: fades in while a chase runs (`startFade`) and out when
// it ends, when the chasing enemy is knocked out (`morglaDead`) or when the player is caught
// (`playerCaught`, at once with `morglaSmackPlayer` for the quick nightmare capture).
#define fadeUpDownMorglaHunt_FIELDS(X) \
    X(bool, playerCaught, false)       \
    X(bool, morglaSmackPlayer, false)  \
    X(bool, morglaDead, false)         \
    X(bool, startFade, false)          \
    X(bool, musicOn, false)            \
    X(bool, startMusic, false)         \
    X(bool, stopMusic, false)          \
    X(float, volume, 0)
class fadeUpDownMorglaHunt : public Behaviour {
  public:
    MORGLA_FIELDS(fadeUpDownMorglaHunt)

    void update() override;
};

}  // namespace morgla
