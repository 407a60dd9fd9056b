#include "game/items/arrowHit.h"

#include "engine/animation.h"
#include "engine/physics.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/enemies/knockOut.h"
#include "game/need.h"
#include "game/traps/tortyrtub.h"

namespace morgla {

namespace {
void findInto(Ref<GameObject>& ref, const char* name) {
    if (!ref) ref.reset(find(name));
}
}  // namespace

void arrowHit::start() {
    findPartners();
    startRoutine(spend());
}

// The scene partners by name; the sleeping Krumlo is found only while he lies on his bed.
void arrowHit::findPartners() {
    findInto(Morgla, "MorglaParent");
    findInto(Krumlo, "KrumloParent");
    findInto(gameController, "GameController");
    findInto(krumloSleepingAnim, "MorglaSleepingAnim");
    findInto(KrumloSoffa, "KrumloOnBed");
    findInto(snarkLjud, "SnarkSound");
    findInto(zzzzzzz, "Sleep_Z");
    findInto(burvindGaller, "BurDoorVind");
}

Routine arrowHit::spend() {
    co_await Wait(kLive);
    timer = true;
    if (noMoreHit) co_return;
    // A dart that hit no one goes on as the dart to pick up again, as one falling off an enemy
    // does: otherwise the taser's only dart would be lost wherever it came down.
    const Vec3 v = need<Rigidbody>(&gameObject()).velocity();
    GameObject* fallen = instantiate(Taserarrow, transform().position(), transform().rotation());
    if (Rigidbody* body = fallen->getComponent<Rigidbody>()) body->setVelocity(v);
    destroy(&gameObject());
}

void arrowHit::onCollisionEnter(const Contact& c) {
    if (timer || !enabled()) return;
    GameObject& o = *c.object;
    findPartners();
    if (o.compareTag("morgla") && !noMoreHit) {
        noMoreHit = true;
        EnemyAIMorgla& m = need<EnemyAIMorgla>(Morgla);
        m.hitByArrow = true;
        m.playerHaveTeddy = false;
        stick(o);
        startRoutine(fallOff());
    } else if (o.compareTag("krumlo") && !noMoreHit) {
        noMoreHit = true;
        need<EnemyAIKrumlo>(Krumlo).hitByArrow = true;
        stick(o);
        startRoutine(fallOff());
    } else if (o.compareTag("krumlosoffa") && !noMoreHit) {
        noMoreHit = true;
        need<EnemyAIKrumlo>(Krumlo).hitByArrow = true;
        need<Animation>(krumloSleepingAnim).crossFade("sleepingElectric");
        stick(o);
        if (snarkLjud) snarkLjud->setActive(false);
        if (zzzzzzz) zzzzzzz->setActive(false);
        startRoutine(morglaHitByArrow());
    } else if (o.compareTag("shootbutton")) {
        need<Animation>(burvindGaller).play("GallerVindOpen");
        destroy(&o);
    } else if (o.compareTag("tortyrspak")) {
        need<tortyrtub>(gameController).shootSpak();
    }
}

// In the enemy: sparks, stuck a little way in, carried along; the contact rules end.
void arrowHit::stick(GameObject& into) {
    electricity->setActive(true);
    need<Rigidbody>(&gameObject()).setKinematic(true);
    transform().setPosition(transform().position() + transform().forward() * depth);
    transform().setForward({1, 0, 0});
    if (Collider* own = getComponent<Collider>()) destroy(own);
    transform().setParent(&into.transform());
    setEnabled(false);
}

// 3 s later the dart drops off as one to pick up again.
Routine arrowHit::fallOff() {
    co_await Wait(3);
    instantiate(Taserarrow, transform().position(), transform().rotation());
    destroy(&gameObject());
}

Routine arrowHit::morglaHitByArrow() {
    co_await Wait(3);
    if (endSceneRunning(gameController.get())) co_return;
    instantiate(Taserarrow, transform().position(), transform().rotation());
    destroy(&gameObject());
    instantiate(morglaRagdoll, KrumloSoffa->transform().position(), KrumloSoffa->transform().rotation());
    KrumloSoffa->setActive(false);
    need<EnemyAIKrumlo>(Krumlo).krumloSoffaHitByArrow();
}

MORGLA_REGISTER(arrowHit)

}  // namespace morgla
