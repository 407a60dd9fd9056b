#pragma once

#include "engine/scene.h"

namespace morgla {

// The chase music on its looping source: fades in while a chase runs (`startFade`) and out when
// it ends, when the chasing enemy is knocked out (`morglaDead`) or when the player is caught
// (`playerCaught`, at once with `morglaSmackPlayer` for the quick nightmare capture).
class fadeUpDownMorglaHunt : public Behaviour {
  public:
    bool playerCaught = false;
    bool morglaSmackPlayer = false;
    bool morglaDead = false;
    bool startFade = false;
    bool musicOn = false;
    bool startMusic = false;
    bool stopMusic = false;
    float volume = 0;

    void update() override;
    static void declare(ClassDecl<fadeUpDownMorglaHunt>& d);
};

}  // namespace morgla
