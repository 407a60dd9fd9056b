/*
 * Runs both window jumps through one sequence that differs only in camera, clip, sounds and
 * landing place. `jump` swaps the player object for the camera and starts `land`, which waits and
 * then swaps them back. Between the two the player object is inactive.
 */
#include "game/player/PlayerWindowController.h"

#include "engine/animation.h"
#include "game/audio/backgroundSound.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/need.h"

namespace morgla {

void PlayerWindowController::jumpOut() {
    jump(camIndoor.get(), "CamInToOut", SoundOut.get(), SoundIn.get(), PlayerOutPos.get());
}

void PlayerWindowController::jumpIn() {
    jump(camOutdoor.get(), "CamOutToIn", SoundIn.get(), SoundOut.get(), PlayerInPos.get());
}

void PlayerWindowController::jump(GameObject* cam, const char* clip, GameObject* fadeDown, GameObject* fadeUp,
                                  GameObject* landing) {
    need<EnemyAIMorgla>(morgla).seePlayer = false;
    need<EnemyAIKrumlo>(krumlo).seePlayer = false;
    player->setActive(false);
    cam->setActive(true);
    need<Animation>(window).play("windowOpenClose");
    need<Animation>(cam).play(clip);
    backgroundSound::crossFade(fadeDown, fadeUp);
    // The camera is handed on so that `land` switches off the same one that was switched on here.
    startRoutine(land(cam, landing));
}

Routine PlayerWindowController::land(GameObject* cam, GameObject* landing) {
    co_await Wait(kJumpTime);
    // He is placed and turned while still inactive, so he reappears already at the landing place.
    player->transform().setPosition(landing->transform().position());
    player->transform().setLocalEulerAngles({0, 0, 0});
    player->setActive(true);
    cam->setActive(false);
    crouchButton->setActive(true);
}

void PlayerWindowController::declare(ClassDecl<PlayerWindowController>& d) {
    declareFields(d);
    d.method("jumpOut", &PlayerWindowController::jumpOut);
    d.method("jumpIn", &PlayerWindowController::jumpIn);
}

MORGLA_REGISTER(PlayerWindowController)

}  // namespace morgla
