#pragma once

#include "engine/scene.h"

namespace morgla {

// The teddy track on its looping source: fades in while `startFade` is set (an enraged Morgla),
// out when it clears or when the player is caught.
class fadeUpDownTeddyMusic : public Behaviour {
  public:
    bool playerCaught = false;
    bool startFade = false;
    bool musicOn = false;
    bool startMusic = false;
    bool stopMusic = false;
    float volume = 0;

    void update() override;
    static void declare(ClassDecl<fadeUpDownTeddyMusic>& d);
};

}  // namespace morgla
