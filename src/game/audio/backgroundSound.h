#pragma once

#include "engine/scene.h"

namespace morgla {

// A fading ambience (or the menus' music) on the holder's audio source: `fadeUp` raises the
// volume by 0.3 per second to 0.4, `fadeDown` lowers it by 0.3 per second to 0; each flag clears
// itself when its fade is done. `buttonClick` plays the click sound on the same source.
#define backgroundSound_FIELDS(X) \
    X(bool, fadeUp, false)        \
    X(bool, fadeDown, false)      \
    X(SoundAsset, knappLjud, , MayBeEmpty)
class backgroundSound : public Behaviour {
  public:
    MORGLA_FIELDS(backgroundSound)

    void update() override;
    void buttonClick();
    // From one place's ambience to another's: the one on `down` fades out, the one on `up` in.
    static void crossFade(GameObject* down, GameObject* up);
    static void declare(ClassDecl<backgroundSound>& d);

  private:
    bool wasUp_ = false, wasDown_ = false;
};

}  // namespace morgla
