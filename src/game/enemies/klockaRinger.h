#pragma once

#include "engine/audio.h"
#include "engine/scene.h"

namespace morgla {

// The living-room clock: told to ring, it strikes once and swings ("Klocka").
#define klockaRinger_FIELDS(X) \
    X(bool, startKlock, false) \
    X(SoundAsset, klockljud, , MayBeEmpty)
class klockaRinger : public Behaviour {
  public:
    MORGLA_FIELDS(klockaRinger)

    void update() override;
};

}  // namespace morgla
