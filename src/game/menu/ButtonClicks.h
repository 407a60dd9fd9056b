#pragma once

#include "engine/scene.h"

namespace morgla {

// The menu's button sounds, on the sound object "ljudHolder". Each plays once, heard from the
// holder's position.
class ButtonClicks : public Behaviour {
  public:
    SoundAsset buttonclick, bearTrap;

    void clickButton();
    void beartrap();
    static void declare(ClassDecl<ButtonClicks>& d);
};

// The ButtonClicks on a sound holder; throws NullReferenceError if the holder has none.
ButtonClicks& buttonClicksOn(const Ref<GameObject>& holder);

}  // namespace morgla
