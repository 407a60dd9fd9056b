#include "game/player/coffinButton.h"

#include "engine/ui.h"
#include "game/audio/soundEffects.h"
#include "game/common/buttons.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/items/sprayPepper.h"
#include "game/need.h"
#include "game/player/hidingPlace.h"

namespace morgla {

template <int Which>
void coffinButtonOf<Which>::awake() {
    if (!button) button.reset(getComponent<UiImage>());
    bindClick(*this, btn1, [this] { TaskOnClick(); });
    button->sprite = hideTexture;
    PlayerHiding = false;
}

template <int Which>
void coffinButtonOf<Which>::TaskOnClick() {
    if (!PlayerHiding) {
        hidingPlace::goIn(*player, *inCoffin, *underBedCam);
        PlayerHiding = true;
        coffinLock->transform().setLocalEulerAngles({lockRotXNer, 0, 0});  // the lid shuts
        need<EnemyAIMorgla>(morgla).playerNearMorgla = false;
        hidingPlace::show(
            {&joystick, &crouchButton, &dropButtonHolder, &shootButtonHolder, &shootGunButtonHolder,
             &sprayButtonHolder, &pickupButton, &openDoorButton, &mittenRing},
            false);
        need<soundEffects>(soundHolder).CoffinIn();
    } else {
        hidingPlace::comeOut(*player, *inCoffin, *playerPosition);
        coffinLock->transform().setLocalEulerAngles({lockRotXUpp, 0, 0});
        PlayerHiding = false;
        hidingPlace::show({&joystick, &crouchButton, &dropButtonHolder, &shootButtonHolder,
                           &shootGunButtonHolder, &sprayButtonHolder},
                          true);
        // A spray still running stops.
        hidingPlace::show({&spraySoundholder, &sprayParticle}, false);
        need<sprayPepper>(sprayButton).sprayTime = false;
        need<soundEffects>(soundHolder).CoffinUt();
    }
    hidingPlace::picture(*button, PlayerHiding, hideTexture, UnhideTexture);
}

template class coffinButtonOf<0>;
template class coffinButtonOf<1>;

MORGLA_REGISTER(coffinButton)
MORGLA_REGISTER(coffinButtonBackyard)

}  // namespace morgla
