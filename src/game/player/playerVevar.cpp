/*
 * Casts a ray each frame while the winch is in place and not finished, and turns what it hits into
 * the button, the motion and the sound flag. Here `playerHoldButton` is only read or lowered.
 */
#include "game/player/playerVevar.h"

#include "engine/physics.h"
#include "engine/time.h"
#include "game/need.h"
#include "game/player/vevarBrunnLjud.h"

namespace morgla {

void playerVevar::awake() {
    // 256 is bit 8 alone, so once inverted the mask leaves out layer 8 and keeps the rest. A
    // second inversion would undo it.
    layerMask = ~layerMask;
}

void playerVevar::update() {
    if (!vevInPlace || noMoreVev) return;
    Physics::RaycastHit hit;
    Transform& eye = doorRay->transform();
    bool seen = Physics::raycast(eye.position(), eye.forward(), hit, kReach, layerMask);
    if (!seen || hit.object->compareTag("grus") || hit.object->compareTag("Untagged")) {
        brunnsVevButton->setActive(false);
        playerHoldButton = false;
        need<vevarBrunnLjud>(brunnsLjud).PlayerVevar = false;
        return;
    }
    if (!hit.object->compareTag("brunnsvev")) return;
    brunnsVevButton->setActive(true);
    if (!playerHoldButton) return;
    float dt = Time::deltaTime();
    // Scaled by frame time: a 0.02 s frame turns handle and drum 2 degrees and lifts the rope 0.01
    // m.
    hit.object->transform().rotate({0, 0, kTurn * dt});
    winch->transform().rotate({0, 0, kTurn * dt});
    rope->transform().translate(Vec3{0, 0, -1} * kRise * dt);
    need<vevarBrunnLjud>(brunnsLjud).PlayerVevar = true;
}

void playerVevar::declare(ClassDecl<playerVevar>& d) {
    declareFields(d);
}

MORGLA_REGISTER(playerVevar)

}  // namespace morgla
