#include "game/enemies/EnemyAIKrumlo.h"

#include <string>

#include "engine/settings.h"
#include "game/audio/fadeUpDownMorglaHunt.h"
#include "game/audio/soundEffects.h"
#include "game/common/buttons.h"
#include "game/common/fieldAccess.h"
#include "game/days/gameSettings.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/enemies/knockOut.h"
#include "game/need.h"
#include "game/player/playerCrawl.h"

namespace morgla {

using Core = EnemyCore<EnemyAIKrumlo>;

namespace {
constexpr float kUnderBedRate = 1.25f;
constexpr float kGuardTime = 50;
}  // namespace

EnemyAIMorgla* EnemyAIKrumlo::other() const {
    return &need<EnemyAIMorgla>(morgla);
}

// ---- Creation ---------------------------------------------------------------------------------------

void EnemyAIKrumlo::start() {
    krumloElectric = false;
    playerSeePoint.reset(find("PlayerSee"));
    Sleepingtimer = Sleepingtime;
    startCore();
}

void EnemyAIKrumlo::onEnable() {
    // A knocked-out Krumlo who lost his key comes back without it.
    if (!gameController) return;
    Component* restart = gameController->getComponent("krumloRestart");
    if (!restart) return;
    const FieldInfo* gone = restart->classInfo().field("SecurityKeyGone");
    if (gone && gone->write(*restart) == json(true)) haveSecurityKey = false;
}

void EnemyAIKrumlo::resetOwnFlags() {
    krumloSeeSound = false;
    krumloGuardingSeePlayer = false;
}

// ---- His ways -----------------------------------------------------------------------------------

void EnemyAIKrumlo::beforeStep(EnemyBody& b) {
    if (!haveSecurityKey) b.setActive(SecurityKey.get(), false);
    if (playerGetCaught) {
        turnOffCamSystem();
        setFieldOf(*gameController, "cameraController", "Guardingtimer", 0.0f);
    }
}

void EnemyAIKrumlo::knockOutReaction(EnemyBody& b) {
    // He tests the shot first, then the dart, then the iron maiden.
    if (hitByGun) {
        if (krumloSleeping) {
            // The shot itself put a shot body where he slept; its fading brings him back.
            krumloSleeping = false;
            chaseMusicStops();
            ragdollSpawn = true;
            return;
        }
        chaseMusicStops();
        if (!firstTime(ragdollSpawn)) return;
        b.setSpeed(0);
        morglaHitByGun();
        huntPlayer = false;
    } else if (hitByArrow) {
        // Acted on in the first step that finds the dart only; a dart on him asleep is the dart's.
        if (!firstTime(krumloElectric) || krumloSleeping) return;
        chaseMusicStops();
        if (!firstTime(ragdollSpawn)) return;
        b.setSpeed(0);
        gameObject().setTag("Untagged");  // he stays so after his return
        b.clip("arrowHit");
        b.clipRate("arrowHit", 0.8f);
        b.startRoutine(morglaHitByArrow());
        huntPlayer = false;
    } else {
        chaseMusicStops();
        if (!firstTime(ragdollSpawn)) return;
        b.setSpeed(0);
        morglaHitByIronLady();
        huntPlayer = false;
    }
}

void EnemyAIKrumlo::chaseMusicStops() {
    if (MorglaHuntMusicHolder)
        if (auto* music = MorglaHuntMusicHolder->getComponent<fadeUpDownMorglaHunt>())
            music->morglaDead = true;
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

// ---- Knocked out ---------------------------------------------------------------------------------

// The dart on the sleeping Krumlo laid his body itself: only the notice.
void EnemyAIKrumlo::krumloSoffaHitByArrow() {
    if (endSceneRunning(gameController.get())) return;
    showGoneNotice(goneNoticeOf(*this, Settings::getInt(GameSettings::kDiffData), false));
}

void EnemyAIKrumlo::declare(ClassDecl<EnemyAIKrumlo>& d) {
    declareFields(d);
    d.method("newNav", &EnemyAIKrumlo::newNav);
    d.method("turnOffCamSystem", &EnemyAIKrumlo::turnOffCamSystem);
    d.method("krumloSoffaHitByArrow", &EnemyAIKrumlo::krumloSoffaHitByArrow);
}

MORGLA_REGISTER(EnemyAIKrumlo)

}  // namespace morgla
