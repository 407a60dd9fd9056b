#pragma once

#include "engine/scene.h"

namespace morgla {

// The sound by a bed of the player being pulled out from under it.
#define soundEffectsBeds_FIELDS(X) X(SoundAsset, PCaught, )
class soundEffectsBeds : public Behaviour {
  public:
    MORGLA_FIELDS(soundEffectsBeds)

    // Plays `PCaught` once where this sound object is.
    void playerCaught();
    static void declare(ClassDecl<soundEffectsBeds>& d);
};

}  // namespace morgla
