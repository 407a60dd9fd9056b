/*
 * Passes the player's hiding under bed K on to both enemies, then plays the matching sound. The
 * helpers are templates because the two enemy classes share the flag names they write.
 */
#include "game/player/bedButton.h"

#include "game/audio/soundEffects.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/need.h"

namespace morgla {

namespace {
// The enemies' flag of bed K.
template <class E>
bool& underBedFlag(E& e, int k) {
    // Pointers, so the caller writes the enemy's own flag; `k` must be 1 to 4, and bed 3 picks
    // index 2.
    bool* flags[] = {&e.hidingUnderBed1, &e.hidingUnderBed2, &e.hidingUnderBed3, &e.hidingUnderBed4};
    return *flags[k - 1];
}

template <class E>
void tell(E& e, int k, bool hiding) {
    e.playerHidingUnderBed = hiding;
    underBedFlag(e, k) = hiding;
    // Coming out does not set this flag again.
    if (hiding) e.playerNearMorgla = false;
}
}  // namespace

template <int K>
void bedButtonOf<K>::hiding(bool in) {
    tell(need<EnemyAIMorgla>(morgla), K, in);
    tell(need<EnemyAIKrumlo>(krumlo), K, in);
    soundEffects& sounds = need<soundEffects>(soundHolder);
    if (in)
        sounds.underBed();
    else
        sounds.fromBed();
}

// `hiding` is defined in this file, so its four versions must be instantiated here for other files
// to link to them.
template class bedButtonOf<1>;
template class bedButtonOf<2>;
template class bedButtonOf<3>;
template class bedButtonOf<4>;

MORGLA_REGISTER(bedButton)
MORGLA_REGISTER(bedButton2)
MORGLA_REGISTER(bedButton3)
MORGLA_REGISTER(bedButton4)

}  // namespace morgla
