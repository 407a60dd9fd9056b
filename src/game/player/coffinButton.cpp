/*
 * Adds the coffin's part to the shared hide-button click: `hiding` runs after the player and the
 * view have been swapped, and moves the lid, the spray controls and the sound to match.
 */
#include "game/player/coffinButton.h"

#include "game/audio/soundEffects.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/items/sprayPepper.h"
#include "game/need.h"

namespace morgla {

template <int Which>
void coffinButtonOf<Which>::hiding(bool in) {
    soundEffects& sounds = need<soundEffects>(soundHolder);
    // Inverted because the spray button is there only while the player is out.
    hidingPlace::show({&sprayButtonHolder}, !in);
    if (in) {
        coffinLock->transform().setLocalEulerAngles({lockRotXNer, 0, 0});  // the lid shuts
        need<EnemyAIMorgla>(morgla).playerNearMorgla = false;
        sounds.CoffinIn();
    } else {
        coffinLock->transform().setLocalEulerAngles({lockRotXUpp, 0, 0});
        hidingPlace::show({&spraySoundholder, &sprayParticle}, false);
        need<sprayPepper>(sprayButton).sprayTime = false;
        sounds.CoffinUt();
    }
}

// The template's body lives in this file, so both coffins are instantiated here for other units to
// link against.
template class coffinButtonOf<0>;
template class coffinButtonOf<1>;

MORGLA_REGISTER(coffinButton)
MORGLA_REGISTER(coffinButtonBackyard)

}  // namespace morgla
