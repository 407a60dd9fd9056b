/*
 * Connects the engine's callbacks and the calls made on an enemy to the static rules of
 * EnemyCore<E>. Most methods only pass on the concrete enemy from self() and, where the rule moves
 * or animates it, the body from body(). startCore() has to find the agent before it asks for the
 * body, because the body is built from it. The knock-out methods at the end share one helper and
 * differ in the wait, the body laid and the flag passed.
 */
#include "game/enemies/EnemyAI.h"

#include <string>

#include "engine/physics.h"
#include "engine/settings.h"
#include "game/common/fieldAccess.h"
#include "game/days/gameSettings.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/enemies/EnemyAgentBody.h"
#include "game/enemies/knockOut.h"
#include "game/house/EnemyDoorRay.h"

namespace morgla {

template <class E>
EnemyBody& EnemyAI<E>::body() {
    // Made at first use: the body reads the enemy's own fields, which exist only once E is built.
    if (!body_)
        body_ = std::make_unique<AgentBody>(*this, self().navComponent, self().animationHolder,
                                            self().morglaSounds, E::kOutOfPlay);
    return *body_;
}

template <class E>
void EnemyAI<E>::setBody(std::unique_ptr<EnemyBody> b) {
    // The previous body is destroyed here, so a reference taken earlier from body() is no longer
    // valid. A body set before the first use keeps the AgentBody from being made.
    body_ = std::move(b);
}

template <class E>
Ref<GameObject>& EnemyAI<E>::wayPoint(int n) {
    // The array holds addresses of E's own fields, so the returned reference outlives it: n = 1
    // gives *navs[0], the field itself. All other numbers share the static `none`, so nothing
    // should be stored through it.
    const auto navs = self().wayPoints();
    static Ref<GameObject> none;
    return n >= 1 && n <= E::kWayPoints ? *navs[n - 1] : none;
}

template <class E>
void EnemyAI<E>::findWayPoints() {
    for (int i = 1; i <= E::kWayPoints; ++i)
        wayPoint(i).reset(find("Nav" + std::to_string(i) + E::kWayPointSuffix));
}

template <class E>
void EnemyAI<E>::startCore() {
    E& e = self();
    e.navComponent.reset(getComponent<NavMeshAgent>());
    e.playerPos.reset(find("Main Camera"));
    // Stored value 1 makes this true for Krumlo and false for Morgla, 2 the reverse; with any
    // other value it is false for both.
    const bool outOfPlay = Settings::getInt(GameSettings::kMorglaKrumloBoth) == E::kOutOfPlay;
    EnemyCore<E>::create(e, body(), Settings::getInt(GameSettings::kDiffData), outOfPlay);
    if (outOfPlay) e.navComponent->obstacleAvoidance = false;
}

template <class E>
void EnemyAI<E>::fixedUpdate() {
    EnemyCore<E>::step(self(), body());
}
template <class E>
void EnemyAI<E>::onTriggerStay(Collider& other) {
    EnemyCore<E>::triggerStay(self(), other.gameObject());
}
template <class E>
void EnemyAI<E>::onTriggerExit(Collider& other) {
    EnemyCore<E>::triggerExit(self(), other.gameObject());
}

template <class E>
void EnemyAI<E>::MorglaDecisions() {
    EnemyCore<E>::MorglaDecisions(self(), body());
}
template <class E>
void EnemyAI<E>::facePlayer() {
    EnemyCore<E>::facePlayer(self(), body());
}
template <class E>
void EnemyAI<E>::facePlayerBed() {
    EnemyCore<E>::facePlayerBed(self(), body());
}
template <class E>
void EnemyAI<E>::followPlayer() {
    EnemyCore<E>::followPlayer(self(), body());
}
template <class E>
void EnemyAI<E>::newNav() {
    EnemyCore<E>::newNav(self(), body());
}
template <class E>
void EnemyAI<E>::newDay() {
    EnemyCore<E>::resetForNewDay(self());
}
template <class E>
void EnemyAI<E>::houseRays(EnemyBody& b) {
    EnemyDoorRay::step(self(), b);
}

template <class E>
void EnemyAI<E>::bedCaughtSound(GameObject* holder) {
    if (holder) callOf(*holder, "soundEffectsBeds", "playerCaught");
}
template <class E>
void EnemyAI<E>::endDayUnderBed() {
    callOf(*self().gameController, "playerCaughtUnderBed", "EndDayUnderBed");
}

template <class E>
Routine EnemyAI<E>::morglaHitByArrow() {
    // The difficulty and the ragdoll field are read after the wait, so a change during those 3 s
    // still counts.
    co_await Wait(3);  // "arrowHit" plays meanwhile
    layKnockedOutBody(self(), self().morglaRagdoll, false, Settings::getInt(GameSettings::kDiffData));
}
template <class E>
void EnemyAI<E>::morglaHitByGun() {
    layKnockedOutBody(self(), self().morglaForceRagdoll, true, Settings::getInt(GameSettings::kDiffData));
}
template <class E>
void EnemyAI<E>::morglaHitByIronLady() {
    layKnockedOutBody(self(), self().morglaRagdoll, false, Settings::getInt(GameSettings::kDiffData));
}

// The member definitions live in this source file, so these lines produce the code that other
// files link against. A further enemy class needs its own line here.
template class EnemyAI<EnemyAIMorgla>;
template class EnemyAI<EnemyAIKrumlo>;

}  // namespace morgla
