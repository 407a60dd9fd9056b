#pragma once

#include "engine/scene.h"

namespace morgla {

// A fading ambience (or the menus' music) on the holder's audio source: `fadeUp` raises the
// volume by 0.3 per second to 0.4, `fadeDown` lowers it by 0.3 per second to 0; each flag clears
// itself when its fade is done. `buttonClick` plays the click sound on the same source.
class backgroundSound : public Behaviour {
  public:
    bool fadeUp = false;
    bool fadeDown = false;
    SoundAsset knappLjud;

    void update() override;
    void buttonClick();
    static void declare(ClassDecl<backgroundSound>& d);

  private:
    bool wasUp_ = false, wasDown_ = false;
};

}  // namespace morgla
