#pragma once

#include <vector>

#include "engine/navigation.h"
#include "engine/scene.h"

namespace morgla {

// Morgla's patrol, chase, search and catch. Declared ahead of its rules, with its whole field
// table, so that the day start and the movement can write its flags; it is disabled in the scene
// until the day start enables it.
class EnemyAIMorgla : public Behaviour {
  public:
    Ref<GameObject> morglaEye;
    Ref<GameObject> morglaLock;
    Ref<GameObject> target;
    Ref<GameObject> krumlo;
    bool krumloGetPlayer = false;
    bool monsterGetPlayer = false;
    Ref<GameObject> bedtargetTemp1, bedtargetTemp2, bedtargetTemp3, bedtargetTemp4;
    float walkSpeed = 0;
    float walkAnimSpeed = 0;
    float morglasFollowSpeed = 0;
    float morglasAnimFollowSpeed = 0;
    Ref<GameObject> bedCam1, bedCam2, bedCam3, bedCam4;
    bool hidingUnderBed1 = false, hidingUnderBed2 = false, hidingUnderBed3 = false, hidingUnderBed4 = false;
    bool playerHiding = false;
    bool playerInHole = false;
    Ref<GameObject> player;
    Ref<GameObject> playerPos;
    Ref<NavMeshAgent> navComponent;
    float number = 0;
    float speed = 0;
    Ref<GameObject> nav1, nav2, nav3, nav4, nav5, nav6, nav7, nav8, nav9, nav10, nav11, nav12, nav13, nav14,
        nav15, nav16;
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
    float safeTimer = 0;
    float safeTimerStandStill = 0;
    bool resetSafeTimer = false;
    bool startTimerSearch = false;
    bool MorglaSearching = false;
    bool MorglaMoving = false;
    bool attackingPlayer = false;
    bool huntPlayer = false;
    bool morglaIsFollow = false;
    Ref<GameObject> animationHolder;
    bool startWalk = false, stopWalk = false;
    bool morglaHearObject = false;
    bool playerHidingUnderBed = false;
    bool morglaLookUnderBed = false;
    Ref<GameObject> allBedButtons;
    bool playerGetCaught = false;
    bool playerFallDeath = false;
    bool dontHitPlayer = false;
    Ref<GameObject> doorRay;
    Ref<GameObject> checkGround;
    float seeClosedDoorTimer = 0;
    bool morglaSeeDoor = false, morglaSeeLockedDoor = false, stopSeeLockedDoor = false;
    Ref<GameObject> gameController;
    bool playerCaughtLastTime = false;
    Ref<GameObject> playerHukaKnapp;
    Ref<GameObject> playerHukaKnappParent;
    Ref<GameObject> optionButton;
    TemplateRef bearTrap;
    Ref<GameObject> bearTrapSP;
    bool droppingBeartrap = false;
    bool soundPlaying = false;
    Ref<GameObject> soundHolder1, soundHolder2, soundHolder3, soundHolder4;
    Ref<GameObject> playerSounds;
    Ref<GameObject> morglaSounds;
    std::vector<Ref<GameObject>> NPoints;
    bool seeStairs = false;
    bool hitByArrow = false, hitByGun = false, hitByIronLady = false, ragdollSpawn = false;
    TemplateRef morglaRagdoll;
    TemplateRef morglaForceRagdoll;
    Ref<GameObject> morglaDisaper;
    Ref<GameObject> morglaGoneNormalText1, morglaGoneEasyText1, morglaGoneHardText1, morglaGoneExtremeText1;
    Ref<GameObject> morglaGoneNormalShotText, morglaGoneEasyShotText, morglaGoneHardShotText,
        morglaGoneExtremeShotText;
    float morglasVarSpeed = 0;
    bool playerNearMorgla = false;
    bool MorglaGonnaSmack = false;
    bool playerHaveTeddy = false;
    bool morglaEyeColorTimerOn = false;
    float morglaEyeColorTimer = 0;
    Ref<GameObject> morglaEyeColor;
    Ref<GameObject> teddyMusicHolder;
    Ref<GameObject> MorglaHuntMusicHolder;
    bool morglaDiskar = false;
    float morglaDiskarTimer = 0;
    Ref<GameObject> diskSteam;
    bool morglaPlayPiano = false;
    float pianoTimer = 0;
    Ref<GameObject> pianoLucka;
    bool pianoLuckaOpen = false;
    Ref<GameObject> pianoSound;
    bool tempRotate = false;

    static void declare(ClassDecl<EnemyAIMorgla>& d);
};

}  // namespace morgla
