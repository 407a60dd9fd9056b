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

}  // namespace morgla
