#pragma once

#include "engine/scene.h"
#include "game/audio/musicFade.h"

namespace morgla {

// The teddy track on its looping source: fades in while `startFade` is set (an enraged Morgla),
// out when it clears or when the player is caught.
#define fadeUpDownTeddyMusic_FIELDS(X) \
    X(bool, playerCaught, false)       \
    CHASE_MUSIC_FIELDS(X)
class fadeUpDownTeddyMusic : public Behaviour {
  public:
    MORGLA_FIELDS(fadeUpDownTeddyMusic)

    void update() override;
};

}  // namespace morgla
