#include "game/enemies/EnemyAIKrumlo.h"

#include <string>

#include "engine/physics.h"
#include "engine/settings.h"
#include "game/audio/fadeUpDownMorglaHunt.h"
#include "game/audio/soundEffects.h"
#include "game/common/fieldAccess.h"
#include "game/days/gameSettings.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/enemies/EnemyAgentBody.h"
#include "game/house/EnemyDoorRay.h"
#include "game/need.h"
#include "game/player/playerCrawl.h"

namespace morgla {

using Core = EnemyCore<EnemyAIKrumlo>;

namespace {
// "morglakrumloboth" 1: only Morgla is in play.
constexpr int kKrumloOutOfPlay = 1;
constexpr float kUnderBedRate = 1.25f;
constexpr float kGuardTime = 50;
}  // namespace

EnemyAIKrumlo::EnemyAIKrumlo()
    : body_(std::make_unique<AgentBody>(*this, navComponent, animationHolder, morglaSounds,
                                        kKrumloOutOfPlay)) {}
EnemyAIKrumlo::~EnemyAIKrumlo() = default;

EnemyBody& EnemyAIKrumlo::body() {
    return *body_;
}
void EnemyAIKrumlo::setBody(std::unique_ptr<EnemyBody> b) {
    body_ = std::move(b);
}

EnemyAIMorgla* EnemyAIKrumlo::other() const {
    return &need<EnemyAIMorgla>(morgla);
}

Ref<GameObject>& EnemyAIKrumlo::wayPoint(int n) {
    Ref<GameObject>* navs[kWayPoints] = {&nav1, &nav2, &nav3, &nav4, &nav5, &nav6, &nav7, &nav8, &nav9};
    static Ref<GameObject> none;
    return n >= 1 && n <= kWayPoints ? *navs[n - 1] : none;
}

void EnemyAIKrumlo::findWayPoints() {
    for (int i = 1; i <= kWayPoints; ++i) wayPoint(i).reset(find("Nav" + std::to_string(i) + "Krumlo"));
}

// ---- Creation and the step ----------------------------------------------------------------------

void EnemyAIKrumlo::start() {
    krumloElectric = false;
    navComponent.reset(getComponent<NavMeshAgent>());
    playerSeePoint.reset(find("PlayerSee"));
    playerPos.reset(find("Main Camera"));
    Sleepingtimer = Sleepingtime;
    const bool outOfPlay = Settings::getInt(GameSettings::kMorglaKrumloBoth) == kKrumloOutOfPlay;
    Core::create(*this, body(), Settings::getInt(GameSettings::kDiffData), outOfPlay);
    if (outOfPlay) navComponent->obstacleAvoidance = false;
}

void EnemyAIKrumlo::onEnable() {
    // A knocked-out Krumlo who lost his key comes back without it.
    if (!gameController) return;
    Component* restart = gameController->getComponent("krumloRestart");
    if (!restart) return;
    const FieldInfo* gone = restart->classInfo().field("SecurityKeyGone");
    if (gone && gone->write(*restart) == json(true)) haveSecurityKey = false;
}

void EnemyAIKrumlo::fixedUpdate() {
    Core::step(*this, body());
}

void EnemyAIKrumlo::onTriggerStay(Collider& other) {
    Core::triggerStay(*this, other.gameObject());
}

void EnemyAIKrumlo::onTriggerExit(Collider& other) {
    Core::triggerExit(*this, other.gameObject());
}

void EnemyAIKrumlo::newDay() {
    Core::resetForNewDay(*this);
}

void EnemyAIKrumlo::resetOwnFlags() {
    krumloSeeSound = false;
    krumloGuardingSeePlayer = false;
    knockOutStarted_ = false;
}

// ---- His ways -----------------------------------------------------------------------------------

void EnemyAIKrumlo::beforeStep(EnemyBody& b) {
    if (!hitByArrow && !hitByGun && !hitByIronLady) knockOutStarted_ = false;
    if (!haveSecurityKey) b.setActive(SecurityKey.get(), false);
    if (playerGetCaught) {
        turnOffCamSystem();
        setFieldOf(*gameController, "cameraController", "Guardingtimer", 0.0f);
    }
}

void EnemyAIKrumlo::knockOutReaction(EnemyBody& b) {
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

void EnemyAIKrumlo::seenWhileChasing(EnemyBody& b) {
    if (krumloSeeSound) return;
    krumloSeeSound = true;
    b.laugh();
}

bool EnemyAIKrumlo::arriveAtSpecialPlace(EnemyBody& b) {
    // The sofa nap and the camera guard come with the house routines; until then he moves on
    // from the sofa and the guard post as he does in Practice.
    if (target == nav5) {
        morglaHearObject = false;
        Core::newWayPoint(*this, b, 1, 9);
        return true;
    }
    if (target == nav3) {
        morglaHearObject = false;
        Core::newWayPoint(*this, b, 7, 19);
        return true;
    }
    return false;
}

void EnemyAIKrumlo::newNavExtras(EnemyBody& b) {
    krumloGuardingSeePlayer = false;
    krumloSeeSound = false;
    b.setActive(SleepingkrumloEye.get(), true);
}

void EnemyAIKrumlo::tellOtherCaught() {
    other()->playerGetCaught = true;
}

void EnemyAIKrumlo::bedCatchFlags(EnemyBody& b) {
    playerGetCaught = true;
    EnemyAIMorgla& m = *other();
    m.krumloGetPlayer = true;
    m.playerGetCaught = true;
    b.clipRate(kLookBed, kUnderBedRate);
}

void EnemyAIKrumlo::bedEyesLookAtMe(GameObject* bedCam) {
    if (bedCam) setFieldOfAny(*bedCam, "lookAtKrumlo", true);
}

void EnemyAIKrumlo::bedCaughtSound(GameObject* holder) {
    if (holder) callOf(*holder, "soundEffectsBeds", "playerCaught");
}

void EnemyAIKrumlo::endDayUnderBed() {
    callOf(*gameController, "playerCaughtUnderBed", "EndDayUnderBed");
}

// ---- The catch: always the blow -----------------------------------------------------------------

Routine EnemyAIKrumlo::Playercaught() {
    EnemyBody& b = body();
    if ((morglaGetPlayer && monsterGetPlayer) || Core::knockedOut(*this) || playerInHole) co_return;
    if (playerHidingUnderBed) {
        b.setSpeed(0);
        co_return;
    }
    playerNearMorgla = MorglaGonnaSmack = false;
    b.setSpeed(0);
    if (dontHitPlayer) co_return;
    other()->krumloGetPlayer = true;
    need<playerCrawl>(playerHukaKnapp).standUp();
    b.setActive(playerHukaKnappParent.get(), false);
    b.clip("attack");
    if (!Player) throw NullReferenceError("EnemyAIKrumlo.Player is not set on " + gameObject().path());
    setFieldOf(*Player, "playerCaught", "startFOVKrumlo", true);
    setFieldOf(*Player, "playerCaught", "krumloTakePlayer", true);
    co_await Wait(0.6f);
    need<soundEffects>(playerSounds).playerGetHit();
    co_await Wait(0.3f);
    callOf(*gameController, "playerInBeartrap", "playerHit");
    Core::newWayPoint(*this, b, 1, 19);
    morglaIsFollow = false;
    b.setSpeed(0);
}

// ---- The camera guard's switch and the clock ----------------------------------------------------

void EnemyAIKrumlo::turnOffCamSystem() {
    krumloGuarding = false;
    if (camButton) camButton->setTag("cambutton");
    Guardingtimer = kGuardTime;
}

Routine EnemyAIKrumlo::turnOffClock() {
    co_await Wait(5);
    if (KlockSignal) KlockSignal->setActive(false);
}

// The knock-out presentations come with the weapons.
Routine EnemyAIKrumlo::morglaHitByArrow() {
    co_return;
}
void EnemyAIKrumlo::krumloSoffaHitByArrow() {}
void EnemyAIKrumlo::morglaHitByGun() {}
void EnemyAIKrumlo::morglaHitByIronLady() {}

void EnemyAIKrumlo::MorglaDecisions() {
    Core::MorglaDecisions(*this, body());
}
void EnemyAIKrumlo::facePlayer() {
    Core::facePlayer(*this, body());
}
void EnemyAIKrumlo::facePlayerBed() {
    Core::facePlayerBed(*this, body());
}
void EnemyAIKrumlo::followPlayer() {
    Core::followPlayer(*this, body());
}
void EnemyAIKrumlo::newNav() {
    Core::newNav(*this, body());
}

void EnemyAIKrumlo::declare(ClassDecl<EnemyAIKrumlo>& d) {
    declareFields(d);
    d.method("newNav", &EnemyAIKrumlo::newNav);
    d.method("turnOffCamSystem", &EnemyAIKrumlo::turnOffCamSystem);
}

MORGLA_REGISTER(EnemyAIKrumlo)

void EnemyAIKrumlo::houseRays(EnemyBody& b) {
    EnemyDoorRay::step(*this, b);
}

}  // namespace morgla
