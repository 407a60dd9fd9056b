#pragma once

#include "engine/scene.h"

namespace morgla {

// The sound of a day's title, played by the day start on the holder's audio source.
#define SoundEffectsPlayerInBed_FIELDS(X) X(SoundAsset, startText, )
class SoundEffectsPlayerInBed : public Behaviour {
  public:
    MORGLA_FIELDS(SoundEffectsPlayerInBed)

    void startTextSound();
    static void declare(ClassDecl<SoundEffectsPlayerInBed>& d);
};

}  // namespace morgla
