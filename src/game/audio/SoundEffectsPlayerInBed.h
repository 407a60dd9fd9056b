#pragma once

#include "engine/scene.h"

namespace morgla {

// The sound of a day's title, played by the day start on the holder's audio source.
class SoundEffectsPlayerInBed : public Behaviour {
  public:
    SoundAsset startText;

    void startTextSound();
    static void declare(ClassDecl<SoundEffectsPlayerInBed>& d);
};

}  // namespace morgla
