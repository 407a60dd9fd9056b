/*
 * Runs the day end for a capture under a bed. Once the screen is black, EndDayUnderBed undoes the
 * hiding and switches the player on just long enough to let go of what he carries, then sends him
 * and the enemies to their start places and starts the next day. The order matters: the drop has
 * to come before the move, or the item would land at the start place instead of under the bed. The
 * steps shared with endDay come from the templates in enemyDayEnd.
 */
#include "game/days/playerCaughtUnderBed.h"

#include "engine/animation.h"
#include "game/audio/backgroundSound.h"
#include "game/audio/fadeUpDownMorglaHunt.h"
#include "game/common/fieldAccess.h"
#include "game/days/enemyDayEnd.h"
#include "game/days/furnitureControlls.h"
#include "game/days/resetDay.h"
#include "game/days/startNewDay.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/items/InventoryController.h"
#include "game/items/PickUp.h"
#include "game/need.h"

namespace morgla {

// Can be called again without harm: a holder or button that is already off is skipped, so a second
// call touches only what has been switched on since.
void playerCaughtUnderBed::undoHiding() {
    allBedButtons->setActive(true);
    const Ref<GameObject>* holders[] = {&bedCam1Holder, &bedCam2Holder, &bedCam3Holder, &bedCam4Holder};
    const Ref<GameObject>* views[] = {&bedCam1, &bedCam2, &bedCam3, &bedCam4};
    // Both arrays are read with the same index, so holder i has to belong to view i.
    for (int i = 0; i < 4; ++i) {
        GameObject& holder = **holders[i];
        if (!holder.activeInHierarchy()) continue;
        GameObject& view = **views[i];
        // The view's watcher stops looking at the enemies and gives the look back.
        setFieldOnAny(view, "lookAtMorgla", false);
        setFieldOnAny(view, "lookAtKrumlo", false);
        for (CameraFollowExample* look : view.getComponentsInChildren<CameraFollowExample>(true))
            look->setEnabled(true);
        view.transform().setLocalRotation(Quat{1, 0, 0, 0});
        holder.setActive(false);
    }
    for (const Ref<GameObject>* button : {&bedButton1, &bedButton2, &bedButton3, &bedButton4}) {
        GameObject& b = **button;
        if (!b.activeInHierarchy()) continue;
        setFieldOnAny(b, "PlayerHiding", false);
        b.setActive(false);
    }
}

Routine playerCaughtUnderBed::EndDayUnderBed() {
    mittPrick->setActive(false);
    co_await Wait(1.7f);

    need<fadeUpDownMorglaHunt>(morglaHuntMusicHolder).playerCaught = true;
    // The fade takes 0.2 of the wait of 2, which leaves 1.8 of black before the ambience starts to
    // fade.
    blackScreenTexture->crossFadeAlpha(1, 0.2f, false);
    co_await Wait(2);

    need<backgroundSound>(soundHolder2).fadeDown = true;
    co_await Wait(3);

    // The player comes out where he lay and lets go of what he carried: it stays under the bed.
    undoHiding();
    Player->setActive(true);
    setFieldOf(*DoorHolder, "openDoors", "playerTaken", true);
    PickUp& look = need<PickUp>(PickUpHolder);
    look.playerTaken = true;
    need<InventoryController>(gameController).CheckInventory();
    EnemyAIMorgla& m = need<EnemyAIMorgla>(Morgla);
    EnemyAIKrumlo& k = need<EnemyAIKrumlo>(Krumlo);
    // ragdollSpawn has to be read here, because clearAfterUnderBed sets Krumlo's back to false
    // further down.
    if (k.ragdollSpawn) setFieldOf(*gameController, "krumloRestart", "playerDead", true);
    if (m.ragdollSpawn) setFieldOf(*gameController, "morglaRestart", "playerDead", true);
    holdTheLook(*this);
    playerCam->transform().setLocalRotation(Quat{1, 0, 0, 0});
    // The short wait gives PickUp time to act on dropObject while the player is still at the bed.
    look.dropObject = true;
    co_await Wait(0.1f);

    look.playerTaken = false;
    setFieldOf(*DoorHolder, "openDoors", "playerTaken", false);
    backToTheStart(*this, 0.5f);
    dropButtonHolder->setActive(true);
    shootButtonHolder->setActive(true);
    shootStunButtonHolder->setActive(true);
    // The holder is on again, but the drop button itself stays off, as the player now carries
    // nothing.
    dropButton->setActive(false);
    playerInBedCam->setActive(true);
    allBedButtons->setActive(true);
    // Catches a bed view or button that came on again during the short wait.
    undoHiding();

    // After backToTheStart, which has just switched the enemies on; this disables their behaviours
    // again.
    clearAfterUnderBed(m);
    clearAfterUnderBed(k);

    mittPrick->setActive(false);
    Animation& bed = need<Animation>(playerBedAnim);
    bed["PlayerInBed"].speed = -50;
    bed.play("PlayerInBed");

    startTheNextDay(*this);
}

void playerCaughtUnderBed::beartrapDestroy() {
    destroySprungBearTraps(beartraps);
}

void playerCaughtUnderBed::startEndDayUnderBed() {
    startRoutine(EndDayUnderBed());
}

void playerCaughtUnderBed::declare(ClassDecl<playerCaughtUnderBed>& d) {
    declareFields(d);
    d.method("beartrapDestroy", &playerCaughtUnderBed::beartrapDestroy);
    // The enemies' bed catch calls it by this name.
    d.method("EndDayUnderBed", &playerCaughtUnderBed::startEndDayUnderBed);
}

MORGLA_REGISTER(playerCaughtUnderBed)

}  // namespace morgla
