/*
 * Reacts to a teddy entering the trigger and then fades it out over the following frames.
 * onTriggerEnter accepts the teddy once and raises fadeDown; update does the fading until the
 * alpha is used up, then shows ombrel and records the result. Both hold back while playerGetCaught
 * is set.
 */
#include "game/days/teddyInVagga.h"

#include "engine/physics.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "game/days/gameSettings.h"
#include "game/days/startNewDay.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/need.h"

namespace morgla {

void teddyInVagga::awake() {
    if (shaderExists(kFadeShader)) shader1 = kFadeShader;
}

void teddyInVagga::onTriggerEnter(Collider& other) {
    GameObject& teddy = other.gameObject();
    if (!teddy.compareTag("teddy")) return;
    EnemyAIMorgla& ai = need<EnemyAIMorgla>(morgla);
    if (ai.playerGetCaught) return;
    // Without its tag the same teddy cannot trigger this again. The capture check comes first, so
    // a refused teddy keeps its tag.
    teddy.setTag("Untagged");
    laidTeddy_.reset(&teddy);
    fadeDown = true;
    if (!ai.hitByArrow) {
        morgla->setActive(false);
        morgla->transform().setPosition(MorglaStartPos->transform().position());
        morgla->setActive(true);
    }
    for (startNewDay* day : findComponents<startNewDay>()) day->ombrelAppeard = true;
}

void teddyInVagga::update() {
    if (!fadeDown || need<EnemyAIMorgla>(morgla).playerGetCaught) return;
    // The moved teddy is a copy; a teddy that was never moved is faded where it lies.
    GameObject* teddy = find("Teddy(Clone)");
    if (!teddy) teddy = laidTeddy_.get();
    if (!teddy) return;
    auto renderers = teddy->getComponentsInChildren<MeshRenderer>();
    if (renderers.empty()) return;
    rend.reset(renderers.front());
    // The first renderer's alpha is written to them all, which keeps the parts in step. From 1 the
    // fade lasts about 3.3 seconds.
    float alpha = rend->color.a - 0.3f * Time::deltaTime();
    for (MeshRenderer* r : renderers) {
        if (!shader1.empty()) r->setShader(shader1);
        r->color.a = alpha;
    }
    if (alpha <= 0) {
        fadeDown = false;
        ombrel->setActive(true);
        destroy(teddy);
        Settings::setInt(GameSettings::kTeddyInPlace, 1);
    }
}

MORGLA_REGISTER(teddyInVagga)

}  // namespace morgla
