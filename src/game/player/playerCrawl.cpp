/*
 * Switches the player between two postures by writing body height, speeds, head position, sound
 * and button picture together. `PlayerHukarSig` records the posture and decides what the next
 * click does. Both paths write fixed values rather than offsets, so calling `standUp` on a
 * standing player leaves the posture right and only plays the sound again.
 */
#include "game/player/playerCrawl.h"

#include "engine/physics.h"
#include "game/audio/soundEffects.h"
#include "game/common/buttons.h"
#include "game/need.h"
#include "game/player/FPSControllerNEW.h"

namespace morgla {

void playerCrawl::awake() {
    bindClick(*this, btn1, [this] { TaskOnClick(); });
}

void playerCrawl::TaskOnClick() {
    if (PlayerHukarSig)
        standUp();
    else
        crouch();
}

void playerCrawl::crouch() {
    need<CharacterBody>(player).setHeight(1.3f);
    FPSControllerNEW& controller = need<FPSControllerNEW>(player);
    controller.forwardSpeed = controller.backwardSpeed = controller.sidestepSpeed = 1;
    controller.playerCrouch = true;
    // The head comes down 0.85 (from 1.356 to 0.506) while the body shrinks by 1.1; change these
    // together with the values in `standUp`.
    playerHead->transform().setLocalPosition(Vec3{0, 0.506f, 0});
    PlayerHukarSig = true;
    need<soundEffects>(soundHolder).hukarSig();
    button->sprite = crouchTexture;
}

void playerCrawl::standUp() {
    need<CharacterBody>(player).setHeight(2.4f);
    FPSControllerNEW& controller = need<FPSControllerNEW>(player);
    controller.forwardSpeed = 5;
    controller.backwardSpeed = 4;
    controller.sidestepSpeed = 5;
    controller.playerCrouch = false;
    playerHead->transform().setLocalPosition(Vec3{0, 1.356f, 0});
    PlayerHukarSig = false;
    need<soundEffects>(soundHolder).standUp();
    button->sprite = standTexture;
}

void playerCrawl::declare(ClassDecl<playerCrawl>& d) {
    declareFields(d);
    d.method("TaskOnClick", &playerCrawl::TaskOnClick);
    d.method("standUp", &playerCrawl::standUp);
}

MORGLA_REGISTER(playerCrawl)

}  // namespace morgla
