// The one patrol, search, chase and catch machine of the two enemies. `EnemyAIMorgla` and
// `EnemyAIKrumlo` keep their own field tables and hand their fields to `EnemyCore<E>`, which runs
// the physics step on them in the rules' order; each class adds only where Krumlo differs (its
// traits and a few hooks the core calls by name).
//
// The core never reaches the engine itself: whatever it perceives of its body and the house
// (step time, motion, arrival, the settings, the random source) and whatever it commands (agent
// speed, stopping distance, destination, clips, turns, sounds, routines, objects switched on and
// off) passes through an `EnemyBody`. The behaviours give it their agent and clips; the tests
// give it a recording fake, so that one step is a function from state and perception to commands.
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/routine.h"
#include "engine/scene.h"

namespace morgla {

class EnemyBody {
  public:
    virtual ~EnemyBody() = default;

    // ---- Perception
    virtual float stepTime() const = 0;
    virtual Vec3 position() const = 0;
    virtual Vec3 forward() const = 0;
    // The agent's velocity is not exactly zero.
    virtual bool moving() const = 0;
    // No path is pending, the remaining distance is at most the stopping distance, and the agent
    // has no path or stands still (having no path counts as arrival).
    virtual bool arrived() const = 0;
    // A whole number in [a, b).
    virtual int random(int a, int b) = 0;
    // "DiffData" is Practice, or this enemy is out of play ("morglakrumloboth").
    virtual bool practiceOrOutOfPlay() const = 0;
    // "NightMareOnOff" is 1: the chase music follows the chase.
    virtual bool nightmare() const = 0;
    // The first active object of that name, or null (the heard objects' markers).
    virtual GameObject* findObject(const std::string& name) const = 0;

    // ---- Commands
    virtual void setSpeed(float metresPerSecond) = 0;
    virtual void setStoppingDistance(float metres) = 0;
    virtual void setDestination(Vec3 point) = 0;
    // Cross-fades the body's animation to a clip.
    virtual void clip(const std::string& name) = 0;
    // The playback rate of a clip (the walk clip's rate follows the speed).
    virtual void clipRate(const std::string& name, float rate) = 0;
    // Stops one clip (the others play on).
    virtual void stopClip(const std::string& name) = 0;
    virtual void setRotation(Quat rotation) = 0;
    // Shows or hides an object of the scene (a button, a sound object).
    virtual void setActive(GameObject* object, bool on) = 0;
    // Destroys every object with that tag (the spent noise markers); returns them.
    virtual std::vector<GameObject*> destroyTagged(const std::string& tag) = 0;
    // Starts a timed sequence owned by the enemy.
    virtual void startRoutine(Routine routine) = 0;
    // The voice: a muttered line, or the laugh on seeing the player.
    virtual void talk() = 0;
    virtual void laugh() = 0;
};

// The rules shared by the two enemies, run on the fields of `E` (either enemy class).
template <class E>
struct EnemyCore {
    // The physics step, in the rules' order.
    static void step(E& e, EnemyBody& b);
    // Picks the way point that `e.number` selects (pairs of numbers per way point).
    static void newNav(E& e, EnemyBody& b);
    // `number` := a whole number in [lo, hi), then newNav().
    static void newWayPoint(E& e, EnemyBody& b, int lo, int hi);
    // Sets the chase up: chase speeds, and the player as the target.
    static void followPlayer(E& e, EnemyBody& b);
    // Proximity bookkeeping; turns towards the player when near during a chase.
    static void MorglaDecisions(E& e, EnemyBody& b);
    static void facePlayer(E& e, EnemyBody& b);
    static void facePlayerBed(E& e, EnemyBody& b);
    // The catch of a player who stayed under a bed for 3 s.
    static void bedCatch(E& e, EnemyBody& b);
    // The enemy's own trigger volume.
    static void triggerStay(E& e, GameObject& other);
    static void triggerExit(E& e, GameObject& other);
    // Creation: way points, chase speeds by mode, the first target.
    static void create(E& e, EnemyBody& b, int diffData, bool outOfPlay);
    // Back to the start of a day: chase, catch, bed and timer flags cleared, the wait over.
    static void resetForNewDay(E& e);

    static bool knockedOut(const E& e) { return e.hitByArrow || e.hitByGun || e.hitByIronLady; }
    static bool heldElsewhere(const E& e) { return e.otherGetPlayer() && e.monsterGetPlayer; }
    static bool doorBlocked(const E& e) { return e.morglaSeeDoor || e.morglaSeeLockedDoor; }

  private:
    static void turnTowards(E& e, EnemyBody& b, Vec3 point);
    static void arrive(E& e, EnemyBody& b);
};

// Chase speeds (agent speed / walk-clip rate) by "DiffData"; Krumlo's clip rates differ.
struct ChaseSpeeds {
    float speed, animSpeed;
};
ChaseSpeeds chaseSpeeds(int diffData, bool krumlo);

}  // namespace morgla
