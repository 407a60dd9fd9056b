#pragma once

#include <vector>

#include "engine/navigation.h"
#include "engine/scene.h"

namespace morgla {

// Krumlo's patrol, chase, search, catch, sofa nap and camera guard. Declared ahead of its rules,
// with its whole field table, so that the day start can re-arm it; it is disabled in the scene
// until the day start enables it.
class EnemyAIKrumlo : public Behaviour {
  public:
    Ref<GameObject> animationHolder;
    float walkSpeed = 0;
    float walkAnimSpeed = 0;
    float morglasFollowSpeed = 0;
    float morglasAnimFollowSpeed = 0;
    Ref<GameObject> krumloEye;
    Ref<GameObject> SleepingkrumloEye;
    Ref<GameObject> krumlo;
    Ref<GameObject> morgla;
    Ref<GameObject> SleepingKrumlo;
    bool krumloSleeping = false;
    bool krumloGuarding = false;
    bool krumloGuardingSeePlayer = false;
    Ref<GameObject> target;
    bool morglaGetPlayer = false;
    bool monsterGetPlayer = false;
    Ref<GameObject> bedtargetTemp1, bedtargetTemp2, bedtargetTemp3, bedtargetTemp4;
    Ref<GameObject> camButton;
    bool playerInHole = false;
    bool playerHiding = false;
    bool hidingUnderBed1 = false, hidingUnderBed2 = false, hidingUnderBed3 = false, hidingUnderBed4 = false;
    Ref<GameObject> bedCam1, bedCam2, bedCam3, bedCam4;
    Ref<GameObject> playerSeePoint;
    Ref<GameObject> Player;
    Ref<GameObject> playerPos;
    Ref<NavMeshAgent> navComponent;
    float number = 0;
    float speed = 0;
    Ref<GameObject> nav1, nav2, nav3, nav4, nav5, nav6, nav7, nav8, nav9;
    Ref<GameObject> KlockSignal;
    bool seePlayer = false;
    bool seePlayerTimer = false;
    bool waypointStop = false;
    bool waypointStart = true;
    float distanceWaypoint = 0;
    float distance = 0;
    float attackDistance = 0;
    float timer = 0;
    float timerSee = 0;
    float timerSearch = 0;
    float timerBed = 0;
    float Sleepingtimer = 0;
    float Sleepingtime = 0;
    float Guardingtimer = 0;
    float safeTimer = 0;
    float safeTimerStandStill = 0;
    bool resetSafeTimer = false;
    bool startTimerSearch = false;
    bool MorglaSearching = false;
    bool MorglaMoving = false;
    bool attackingPlayer = false;
    bool huntPlayer = false;
    bool morglaIsFollow = false;
    bool startWalk = false, stopWalk = false;
    bool morglaHearObject = false;
    bool playerHidingUnderBed = false;
    Ref<GameObject> allBedButtons;
    bool morglaLookUnderBed = false;
    bool playerGetCaught = false;
    bool dontHitPlayer = false;
    Ref<GameObject> doorRay;
    Ref<GameObject> checkGround;
    float seeClosedDoorTimer = 0;
    bool morglaSeeDoor = false, morglaSeeLockedDoor = false, stopSeeLockedDoor = false;
    Ref<GameObject> gameController;
    Ref<GameObject> optionButton;
    Ref<GameObject> playerHukaKnapp;
    Ref<GameObject> playerHukaKnappParent;
    bool soundPlaying = false;
    Ref<GameObject> soundHolder1, soundHolder2, soundHolder3, soundHolder4;
    Ref<GameObject> playerSounds;
    Ref<GameObject> morglaSounds;
    std::vector<Ref<GameObject>> NPoints;
    bool ragdollSpawn = false;
    TemplateRef morglaRagdoll;
    TemplateRef morglaForceRagdoll;
    Ref<GameObject> morglaDisaper;
    Ref<GameObject> morglaGoneNormalText1, morglaGoneEasyText1, morglaGoneHardText1, morglaGoneExtremeText1;
    Ref<GameObject> morglaGoneNormalShotText, morglaGoneEasyShotText, morglaGoneHardShotText,
        morglaGoneExtremeShotText;
    bool playerNearMorgla = false;
    bool MorglaGonnaSmack = false;
    Ref<GameObject> MorglaHuntMusicHolder;
    bool krumloSeeSound = false;
    bool hitByGun = false, hitByArrow = false, krumloElectric = false, hitByIronLady = false;
    Ref<GameObject> SecurityKey;
    bool haveSecurityKey = true;

    static void declare(ClassDecl<EnemyAIKrumlo>& d);
};

}  // namespace morgla
