#include "game/player/bedButton.h"

#include "engine/ui.h"
#include "game/audio/soundEffects.h"
#include "game/common/buttons.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/need.h"
#include "game/player/hidingPlace.h"

namespace morgla {

namespace {
// The enemies' flag of bed K.
template <class E>
bool& underBedFlag(E& e, int k) {
    bool* flags[] = {&e.hidingUnderBed1, &e.hidingUnderBed2, &e.hidingUnderBed3, &e.hidingUnderBed4};
    return *flags[k - 1];
}

template <class E>
void tell(E& e, int k, bool hiding) {
    e.playerHidingUnderBed = hiding;
    underBedFlag(e, k) = hiding;
    if (hiding) e.playerNearMorgla = false;
}
}  // namespace

template <int K>
void bedButtonOf<K>::awake() {
    if (!button) button.reset(getComponent<UiImage>());
    bindClick(*this, btn1, [this] { TaskOnClick(); });
    button->sprite = hideTexture;
    PlayerHiding = false;
}

template <int K>
void bedButtonOf<K>::TaskOnClick() {
    EnemyAIMorgla& m = need<EnemyAIMorgla>(morgla);
    EnemyAIKrumlo& k = need<EnemyAIKrumlo>(krumlo);
    if (!PlayerHiding) {
        hidingPlace::goIn(*player, *underBed, *underBedCam);
        PlayerHiding = true;
        tell(m, K, true);
        tell(k, K, true);
        hidingPlace::show({&joystick, &crouchButton, &shootButtonHolder, &shootGunButtonHolder,
                           &dropButtonHolder, &pickupButton, &openDoorButton, &mittenRing},
                          false);
        need<soundEffects>(soundHolder).underBed();
    } else {
        hidingPlace::comeOut(*player, *underBed, *playerPosition);
        PlayerHiding = false;
        tell(m, K, false);
        tell(k, K, false);
        // The hand and door buttons and the ring come back through their own rays.
        hidingPlace::show(
            {&joystick, &crouchButton, &dropButtonHolder, &shootButtonHolder, &shootGunButtonHolder}, true);
        need<soundEffects>(soundHolder).fromBed();
    }
    hidingPlace::picture(*button, PlayerHiding, hideTexture, UnhideTexture);
}

template class bedButtonOf<1>;
template class bedButtonOf<2>;
template class bedButtonOf<3>;
template class bedButtonOf<4>;

MORGLA_REGISTER(bedButton)
MORGLA_REGISTER(bedButton2)
MORGLA_REGISTER(bedButton3)
MORGLA_REGISTER(bedButton4)

}  // namespace morgla
