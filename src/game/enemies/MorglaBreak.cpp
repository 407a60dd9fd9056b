/*
 * Breaks a lying body into loose pieces, then removes them and starts the restart countdown. The
 * lying timer and a floor contact both lead to breakApart, and haveBreaked lets only the first
 * through.
 */
#include "game/enemies/MorglaBreak.h"

#include "engine/physics.h"
#include "game/enemies/fadingBody.h"
#include "game/enemies/morglaRestart.h"
#include "game/enemies/noiseMaker.h"
#include "game/need.h"

namespace morgla {

void MorglaBreak::start() {
    gameController.reset(find("GameController"));
    if (!parent) parent.reset(&gameObject());
    startRoutine(lie());
}

Routine MorglaBreak::lie() {
    co_await Wait(fadingBody::lyingTime(fadeStartTime));
    breakApart();
}

void MorglaBreak::onCollisionEnter(const Contact& c) {
    if (c.object && c.object->compareTag("golv")) breakApart();
}

void MorglaBreak::breakApart() {
    // After a floor contact at 3 s the lying timer still runs out later; it returns here, so no
    // second crash or countdown starts.
    if (haveBreaked) return;
    haveBreaked = true;
    if (auto* mesh = top->getComponent<MeshCollider>()) mesh->setConvex(true);
    for (GameObject* piece : {top.get(), head.get(), leftArm.get(), RightArm.get()}) {
        if (auto* body = piece->getComponent<Rigidbody>()) body->setKinematic(false);
        // Detached pieces no longer go with the parent, so piecesGo destroys each one itself.
        piece->transform().setParent(nullptr);
    }
    noise::playOnce(gameObject(), crashLjud);
    startRoutine(piecesGo());
}

Routine MorglaBreak::piecesGo() {
    co_await Wait(kPiecesLie);
    morglaRestart& restart = need<morglaRestart>(gameController);
    restart.setTime();
    restart.startTimer = true;
    for (GameObject* piece : {top.get(), head.get(), leftArm.get(), RightArm.get()}) destroy(piece);
    // Last, because with an empty field the parent is this component's own object.
    destroy(parent.get());
}

MORGLA_REGISTER(MorglaBreak)

}  // namespace morgla
