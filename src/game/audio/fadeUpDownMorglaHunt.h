#pragma once

#include "engine/scene.h"
#include "game/audio/musicFade.h"

namespace morgla {

// The chase music on its looping source: fades in while a chase runs (`startFade`) and out when
// it ends, when the chasing enemy is knocked out (`morglaDead`) or when the player is caught
// (`playerCaught`, at once with `morglaSmackPlayer` for the quick nightmare capture).
#define fadeUpDownMorglaHunt_FIELDS(X) \
    X(bool, playerCaught, false)       \
    X(bool, morglaSmackPlayer, false)  \
    X(bool, morglaDead, false)         \
    CHASE_MUSIC_FIELDS(X)
class fadeUpDownMorglaHunt : public Behaviour {
  public:
    MORGLA_FIELDS(fadeUpDownMorglaHunt)

    void update() override;
};

}  // namespace morgla
