#include "game/enemies/EnemyAIMorgla.h"

#include <string>

#include "engine/physics.h"
#include "engine/settings.h"
#include "game/audio/fadeUpDownMorglaHunt.h"
#include "game/audio/soundEffects.h"
#include "game/common/fieldAccess.h"
#include "game/days/furnitureControlls.h"
#include "game/days/gameSettings.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAgentBody.h"
#include "game/house/EnemyDoorRay.h"
#include "game/need.h"
#include "game/player/playerCrawl.h"

namespace morgla {

using Core = EnemyCore<EnemyAIMorgla>;

namespace {
// "morglakrumloboth" 2: only Krumlo is in play.
constexpr int kMorglaOutOfPlay = 2;
}  // namespace

EnemyAIMorgla::EnemyAIMorgla()
    : body_(std::make_unique<AgentBody>(*this, navComponent, animationHolder, morglaSounds,
                                        kMorglaOutOfPlay)) {}
EnemyAIMorgla::~EnemyAIMorgla() = default;

EnemyBody& EnemyAIMorgla::body() {
    return *body_;
}
void EnemyAIMorgla::setBody(std::unique_ptr<EnemyBody> b) {
    body_ = std::move(b);
}

EnemyAIKrumlo* EnemyAIMorgla::other() const {
    return &need<EnemyAIKrumlo>(krumlo);
}

Ref<GameObject>& EnemyAIMorgla::wayPoint(int n) {
    Ref<GameObject>* navs[kWayPoints] = {&nav1, &nav2,  &nav3,  &nav4,  &nav5,  &nav6,  &nav7,  &nav8,
                                         &nav9, &nav10, &nav11, &nav12, &nav13, &nav14, &nav15, &nav16};
    static Ref<GameObject> none;
    return n >= 1 && n <= kWayPoints ? *navs[n - 1] : none;
}

void EnemyAIMorgla::findWayPoints() {
    for (int i = 1; i <= kWayPoints; ++i) wayPoint(i).reset(find("Nav" + std::to_string(i)));
}

// ---- Creation and the step ----------------------------------------------------------------------

void EnemyAIMorgla::start() {
    if (morglaLock) morglaLock->setActive(false);
    navComponent.reset(getComponent<NavMeshAgent>());
    player.reset(find("Player"));
    playerPos.reset(find("Main Camera"));
    const bool outOfPlay = Settings::getInt(GameSettings::kMorglaKrumloBoth) == kMorglaOutOfPlay;
    Core::create(*this, body(), Settings::getInt(GameSettings::kDiffData), outOfPlay);
    if (outOfPlay) navComponent->obstacleAvoidance = false;
}

void EnemyAIMorgla::fixedUpdate() {
    Core::step(*this, body());
}

void EnemyAIMorgla::onTriggerStay(Collider& other) {
    Core::triggerStay(*this, other.gameObject());
}

void EnemyAIMorgla::onTriggerExit(Collider& other) {
    Core::triggerExit(*this, other.gameObject());
}

void EnemyAIMorgla::newDay() {
    Core::resetForNewDay(*this);
}

void EnemyAIMorgla::resetOwnFlags() {
    playerFallDeath = false;
    playerHaveTeddy = false;
    droppingBeartrap = false;
    knockOutStarted_ = false;
}

// ---- Her ways -----------------------------------------------------------------------------------

void EnemyAIMorgla::knockOutReaction(EnemyBody& b) {
    if (MorglaHuntMusicHolder)
        if (auto* music = MorglaHuntMusicHolder->getComponent<fadeUpDownMorglaHunt>())
            music->morglaDead = true;
    if (knockOutStarted_) return;
    knockOutStarted_ = true;
    b.setSpeed(0);
    if (hitByArrow) b.startRoutine(morglaHitByArrow());
    if (hitByGun) morglaHitByGun();
    if (hitByIronLady) morglaHitByIronLady();
}

void EnemyAIMorgla::routinesEnd(EnemyBody& b) {
    morglaDiskar = morglaPlayPiano = tempRotate = false;
    morglaDiskarTimer = pianoTimer = 0;
    b.setActive(pianoSound.get(), false);
}

void EnemyAIMorgla::hearingStarts(EnemyBody& b) {
    droppingBeartrap = false;
    b.setActive(pianoSound.get(), false);
    b.setActive(diskSteam.get(), false);
}

Routine EnemyAIMorgla::cleaning() {
    co_await Wait(15.0f);
    if (!gameController) co_return;
    if (auto* furniture = gameController->getComponent<furnitureControlls>())
        startRoutine(furniture->cleanUp());
}

bool EnemyAIMorgla::arriveAtSpecialPlace(EnemyBody& b) {
    // The dishes and the piano come with the house routines; until then she moves on from the sink
    // and the piano as she does in Practice.
    if (target == nav1) {
        morglaHearObject = false;
        Core::newWayPoint(*this, b, 3, 33);
        return true;
    }
    if (target == nav7) {
        morglaHearObject = false;
        Core::newWayPoint(*this, b, 15, 33);
        return true;
    }
    return false;
}

void EnemyAIMorgla::tellOtherCaught() {
    other()->playerGetCaught = true;
}

void EnemyAIMorgla::bedCatchFlags(EnemyBody&) {
    EnemyAIKrumlo& k = *other();
    k.morglaGetPlayer = true;
    k.playerGetCaught = true;
}

void EnemyAIMorgla::bedEyesLookAtMe(GameObject* bedCam) {
    if (bedCam) setFieldOfAny(*bedCam, "lookAtMorgla", true);
}

void EnemyAIMorgla::bedCaughtSound(GameObject* holder) {
    if (holder) callOf(*holder, "soundEffectsBeds", "playerCaught");
}

void EnemyAIMorgla::endDayUnderBed() {
    callOf(*gameController, "playerCaughtUnderBed", "EndDayUnderBed");
}

// ---- The catch ----------------------------------------------------------------------------------

// Hands the player to the capture presentation on the player's object.
void EnemyAIMorgla::takePlayer() {
    if (!player) throw NullReferenceError("EnemyAIMorgla found no \"Player\" at creation");
    setFieldOf(*player, "playerCaught", "startFOV", true);
    setFieldOf(*player, "playerCaught", "morglaTakePlayer", true);
}

Routine EnemyAIMorgla::Playercaught() {
    EnemyBody& b = body();
    if ((krumloGetPlayer && monsterGetPlayer) || Core::knockedOut(*this) || playerInHole) co_return;
    if (playerHidingUnderBed) {
        b.setSpeed(0);
        co_return;
    }
    if (!playerCaughtLastTime) {
        // The quiet variant: the capture presentation takes over.
        need<playerCrawl>(playerHukaKnapp).standUp();
        b.setActive(playerHukaKnappParent.get(), false);
        if (!b.moving()) b.clip(kIdle);
        takePlayer();
        MorglaGonnaSmack = false;
        b.setSpeed(0);
        co_return;
    }
    // The blow variant.
    playerNearMorgla = MorglaGonnaSmack = false;
    b.setSpeed(0);
    if (dontHitPlayer) {
        b.clip(kIdle);
        b.setSpeed(0);
        co_return;
    }
    other()->morglaGetPlayer = true;
    need<playerCrawl>(playerHukaKnapp).standUp();
    b.setActive(playerHukaKnappParent.get(), false);
    b.clip("Hit");
    takePlayer();
    b.setActive(diskSteam.get(), false);
    b.setActive(pianoSound.get(), false);
    if (b.nightmare()) {
        fadeUpDownMorglaHunt& music = need<fadeUpDownMorglaHunt>(MorglaHuntMusicHolder);
        music.morglaSmackPlayer = true;
        music.playerCaught = true;
    }
    co_await Wait(0.6f);
    need<soundEffects>(playerSounds).playerGetHit();
    co_await Wait(0.3f);
    callOf(*gameController, "playerInBeartrap", "playerHit");  // the blood overlay
    Core::newWayPoint(*this, b, 1, 19);
    morglaIsFollow = false;
    b.setSpeed(0);
}

// ---- Calls from elsewhere -----------------------------------------------------------------------

void EnemyAIMorgla::morglaHitByPepper() {
    body().setSpeed(0);
    body().clip("pepperHit");
}

void EnemyAIMorgla::pepperAnimDone() {
    newNav();
}

// The knock-out presentations (falling body, notice, return) come with the weapons.
Routine EnemyAIMorgla::morglaHitByArrow() {
    co_return;
}
void EnemyAIMorgla::morglaHitByIronLady() {}
void EnemyAIMorgla::morglaHitByGun() {}

void EnemyAIMorgla::MorglaDecisions() {
    Core::MorglaDecisions(*this, body());
}
void EnemyAIMorgla::facePlayer() {
    Core::facePlayer(*this, body());
}
void EnemyAIMorgla::facePlayerBed() {
    Core::facePlayerBed(*this, body());
}
void EnemyAIMorgla::followPlayer() {
    Core::followPlayer(*this, body());
}
void EnemyAIMorgla::newNav() {
    Core::newNav(*this, body());
}

void EnemyAIMorgla::declare(ClassDecl<EnemyAIMorgla>& d) {
    declareFields(d);
    d.method("morglaHitByPepper", &EnemyAIMorgla::morglaHitByPepper);
    d.method("pepperAnimDone", &EnemyAIMorgla::pepperAnimDone);
    d.method("newNav", &EnemyAIMorgla::newNav);
}

MORGLA_REGISTER(EnemyAIMorgla)

void EnemyAIMorgla::houseRays(EnemyBody& b) {
    EnemyDoorRay::step(*this, b);
}

}  // namespace morgla
