// What a knock-out shows, shared by both enemies and by the shots at the sleeping Krumlo: the
// notice of the mode, and the limp body that falls where the enemy stood while its own figure is
// hidden. Nothing is shown while a game-over sequence runs.
#pragma once

#include "engine/physics.h"
#include "engine/scene.h"

namespace morgla {

// The enemy's own solid colliders (not its sensing volumes) take part or not: a knocked-out enemy,
// whose figure is hidden while its body lies on the floor, is no invisible wall in the player's way.
inline void setEnemySolid(GameObject& root, bool solid) {
    for (Collider* c : root.getComponents<Collider>())
        if (!c->isTrigger()) c->setEnabled(solid);
}

// The notice of the mode ("DiffData") among the four of a blow (dart, iron maiden) or of a shot:
// Normal, Easy, Hard, Extreme. Practice and any other value have none (null).
GameObject* goneNotice(int diffData, GameObject* normal, GameObject* easy, GameObject* hard,
                       GameObject* extreme);

// Sets `textOnOff` of the notice's `MorglaGoneText`; a null notice shows nothing.
void showGoneNotice(GameObject* notice);

// A game-over sequence runs on the game controller's `playerDead`.
bool endSceneRunning(GameObject* gameController);

// The blow notices of an enemy (or the shot ones), in the mode's order.
template <class E>
GameObject* goneNoticeOf(const E& e, int diffData, bool shot) {
    if (shot)
        return goneNotice(diffData, e.morglaGoneNormalShotText.get(), e.morglaGoneEasyShotText.get(),
                          e.morglaGoneHardShotText.get(), e.morglaGoneExtremeShotText.get());
    return goneNotice(diffData, e.morglaGoneNormalText1.get(), e.morglaGoneEasyText1.get(),
                      e.morglaGoneHardText1.get(), e.morglaGoneExtremeText1.get());
}

// The body falls: a copy of `body` at the enemy's position and rotation, its figure
// (`morglaDisaper`) hidden and no longer solid, the notice shown. Not while a game-over sequence
// runs.
template <class E>
void layKnockedOutBody(E& e, const TemplateRef& body, bool shot, int diffData) {
    if (endSceneRunning(e.gameController.get())) return;
    instantiate(body, e.transform().position(), e.transform().rotation());
    if (e.morglaDisaper) e.morglaDisaper->setActive(false);
    setEnemySolid(e.gameObject(), false);
    showGoneNotice(goneNoticeOf(e, diffData, shot));
}

}  // namespace morgla
