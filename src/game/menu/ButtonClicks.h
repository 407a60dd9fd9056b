#pragma once

#include "engine/scene.h"

namespace morgla {

// The menu's button sounds, on the sound object "ljudHolder". Each plays once, heard from the
// holder's position.
#define ButtonClicks_FIELDS(X)   \
    X(SoundAsset, buttonclick, ) \
    X(SoundAsset, bearTrap, )
class ButtonClicks : public Behaviour {
  public:
    MORGLA_FIELDS(ButtonClicks)

    void clickButton();
    void beartrap();
    static void declare(ClassDecl<ButtonClicks>& d);
};

// The ButtonClicks on a sound holder; throws NullReferenceError if the holder has none.
ButtonClicks& buttonClicksOn(const Ref<GameObject>& holder);

}  // namespace morgla
