// What the two enemy behaviours share around EnemyCore: the body the core drives, the physics
// step, the trigger volume, creation, the calls from elsewhere that run the core's rules, and the
// way points. `E` (EnemyAIMorgla or EnemyAIKrumlo) keeps its fields and its ways; it names its
// way-point fields in `wayPoints()`, and gives `kOutOfPlay` (the "morglakrumloboth" value that
// leaves it out of play) and `kWayPointSuffix` (its way-point objects are "Nav1<suffix>" ...).
#pragma once

#include <memory>

#include "engine/routine.h"
#include "engine/scene.h"
#include "game/enemies/EnemyCore.h"

// For an enemy's `wayPoints()`: the address of each field of a way-point list.
#define ENEMY_FIELD_ADDRESS(type, name, ...) &name,

namespace morgla {

template <class E>
class EnemyAI : public Behaviour {
  public:
    void fixedUpdate() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void MorglaDecisions();
    void facePlayer();
    void facePlayerBed();
    void followPlayer();
    void newNav();
    // Back to the start of a new day (the day start calls it when the player wakes).
    void newDay();

    // The body the core drives: the agent and the clips unless a test put a fake in its place.
    EnemyBody& body();
    void setBody(std::unique_ptr<EnemyBody> b);

    // Way point `n` (1 to E::kWayPoints); an empty reference for any other number.
    Ref<GameObject>& wayPoint(int n);
    void findWayPoints();
    // The door and ground rays, in the core's step.
    void houseRays(EnemyBody& b);
    // The catch under a bed: the bed's sound, then the day ends.
    void bedCaughtSound(GameObject* holder);
    void endDayUnderBed();
    // Knock-out presentations: the body falls (3 s after a dart, which plays meanwhile; the shot
    // body, thrown, after a gun), the figure hides, the notice shows.
    Routine morglaHitByArrow();
    void morglaHitByGun();
    void morglaHitByIronLady();

    // ---- The core's hooks, for an enemy with nothing of its own there. A class that has something
    // declares the same hook, which the core finds first (it calls them on E).
    bool fellToDeath() const { return false; }
    bool sleeping() const { return false; }
    bool dropping() const { return false; }
    void clearDropping() {}
    void heldByOther() {}
    void seenWhileChasing(EnemyBody&) {}
    void routinesEnd(EnemyBody&) {}
    void arrivedAtPlainPlace(EnemyBody&) {}
    void arrivedAtMarker(EnemyBody&) {}
    void markersCleared(EnemyBody&) {}
    void newNavExtras(EnemyBody&) {}
    void hearingStarts(EnemyBody&) {}
    void searchOver(EnemyBody&) {}

  protected:
    // The agent and the player's eye looked up, then the core's creation.
    void startCore();

  private:
    E& self() { return static_cast<E&>(*this); }
    std::unique_ptr<EnemyBody> body_;
};

}  // namespace morgla
