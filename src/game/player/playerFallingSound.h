#pragma once

#include "engine/scene.h"

namespace morgla {

// The wind of a fall on the holder's looping audio source: `playerFalling` starts it and fades it
// in; once `playerFallingNot` has been called (on the ground) it fades out.
#define playerFallingSound_FIELDS(X) \
    X(SoundAsset, fallWindSound, )   \
    X(bool, soundPlaying, false)     \
    X(bool, fadingSound, false)
class playerFallingSound : public Behaviour {
  public:
    MORGLA_FIELDS(playerFallingSound)

    void playerFalling();
    void playerFallingNot();
    void update() override;
    static void declare(ClassDecl<playerFallingSound>& d);
};

}  // namespace morgla
