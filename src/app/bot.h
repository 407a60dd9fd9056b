// The bot: a prover that plays the game scene through the player's own controls. It may read what
// a player cannot (the items the day's placement set lays out, the navigation mesh, where the
// enemies stand), but it acts only as an input script would: the movement stick, the look pad,
// the hand, door, drop and crouch buttons. Each frame it plans, walks the mesh's paths by the
// stick, turns the view onto what it wants with the look pad and presses; it opens the doors in
// its way, runs from an enemy it sees and, after a capture, starts again on the next day. Every
// decision is one line on standard error; every event is written down as an input script line,
// so `--input` replays the run without the bot, byte for byte.
#pragma once

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/navigation.h"
#include "engine/ref.h"

namespace morgla {

class Bot {
  public:
    enum class Route {
#define MORGLA_BOT_ROUTE_ENUM(name, anchor, end) name,
#include "app/botRoutes.h"
        BOT_ROUTES(MORGLA_BOT_ROUTE_ENUM)
#undef MORGLA_BOT_ROUTE_ENUM
    };
    // The route of that name, or nothing.
    static std::optional<Route> routeNamed(const std::string& name);
    // Every route's name, comma separated (for messages).
    static std::string routeNames();

    // `record` (may be empty) receives the input script as it is played; `log` the decisions.
    Bot(Route route, const std::string& record, std::ostream& log);

    // Chooses this frame's input; call before Engine::frame.
    void beforeFrame(Engine& engine, double frameSeconds);
    // The route is done (the run may end).
    bool done() const {
        return done_;
    }
    // The step the bot could not make ("" while none failed): the route cannot be finished.
    const std::string& failure() const {
        return failure_;
    }
    // The step under way, for a run that ends before the route does.
    std::string step() const;
    int captures() const {
        return captures_;
    }
    const std::vector<std::string>& script() const {
        return lines_;
    }

  private:
    // What the bot is after: an object to take with the hand (or, later, to use).
    struct Goal {
        Ref<GameObject> target;
        std::string name, tag;
        Vec3 at{};
        int tries = 0;                        // stand spots tried
        int presses = 0;                      // hand presses on it
        bool retreated = false;               // backed out of a pocket once
        bool use = false;                     // a lock or machine to work, not an item to take
        bool drop = false;                    // a rug to put the carried item down on, quietly
        bool shot = false;                    // a target to shoot (with `control`, the fire button)
        bool load = false;                    // a shell or dart for the weapon in the hand
        std::optional<Vec3> stand;            // where to stand for it, when known beforehand
        std::string control;                  // the button that works it (the hand's, or the turn button)
        Ref<GameObject> opening;              // the drawer or door in front of it, to open first
        std::vector<Ref<GameObject>> opened;  // those opened (or tried) already
        bool lookedAgain = false;             // stand spots looked for again once it was opened
        bool shutLeaf = false;                // a wardrobe's or cupboard's open leaf before it shut
    };
    enum class Phase { Idle, Walk, Aim, Wait, Way };

    // A way between islands of the navigation mesh that the body takes by other controls than
    // the stick alone: up the attic ladder, down through its hatch, out of the window and in
    // again, crouched through the crawl hole. The enemies' mesh does not join these places, so
    // the bot's planner links them itself.
    struct Way {
        enum class Kind { Climb, Drop, Jump, Crawl } kind;
        std::string name;
        Vec3 from, to;           // on the mesh: where the body starts it, and where it leaves the body
        Vec3 look;               // what the view goes onto (the ladder, the window, the hatch)
        float cost = 0;          // as metres of walking
        double failedAt = -100;  // the last time it did not work
    };
    // How far away a point is, walking the mesh and taking ways between its islands, and the
    // first way to take (-1: none, the mesh leads there).
    struct Reach {
        float length;
        int way;
    };
    void findWays(Scene& scene, double t);
    float directLength(Vec3 from, Vec3 to, float within);
    bool throughLocked(const NavPath& p) const;
    std::optional<Reach> reach(Vec3 from, Vec3 to, float within);
    NavPath roundTheLadder(const NavPath& p, const Way& w) const;
    NavPath pastTheLadder(const NavPath& p, float within) const;
    void takeWay(Engine& engine, double t);
    void wayDone(double t, bool worked, const std::string& why);

    // A grate that opens when its target is shot; its box, in world space, while it is shut.
    struct Grate {
        Ref<GameObject> target, grate;
        Vec3 lo, hi;
    };
    void readGrates(Scene& scene);
    const Grate* grateBefore(Vec3 item) const;
    bool planShot(double t, GameObject* item, const std::function<float(Vec3)>& length);

    void decide(Engine& engine, double t);
    bool pickGoal(double t);
    bool pickRouteGoal(double t);
    void keptBehind(GameObject* lock, double t);
    void walk(Engine& engine, double t);
    void aim(Engine& engine, double t);
    bool flee(Engine& engine, double t);
    bool roundLeaf(GameObject& leaf, double t);
    bool leafAcrossTheWay(double t);
    GameObject* freeUse(GameObject& anchor, const std::function<bool(GameObject*)>& inSight,
                        const std::function<float(Vec3)>& length) const;
    Vec3 feet() const;
    bool planPathTo(Vec3 to, float within);
    void steerTowards(Vec3 point, float forward);
    float lookPitch(float wanted);
    void openDoorsInTheWay(Engine& engine, double t);
    void giveUp(const std::string& why);
    void skipGoal(const std::string& why);
    void press(const std::string& control, double t);
    void setAxis(const std::string& control, float x, float y, double t);
    void emit(Engine& engine, InputEvent e);
    void say(double t, const std::string& line);

    // Keeping quiet: a box that makes a noise when the body enters it (a creaking board of the
    // day's set, a piece that falls when brushed past, the clock's trigger), in world space.
    struct Noisy {
        Vec3 lo, hi;
    };
    void readNoiseMakers(Scene& scene, double t);
    int noiseHits(const std::vector<Vec3>& corners) const;
    bool noisyAt(Vec3 feet) const;
    NavPath quietPath(Vec3 from, Vec3 to, float within) const;
    bool pickRugGoal(double t);
    void aimDrop(Engine& engine, double t);
    // Keeping out of reach: under a bed or in a coffin while an enemy passes, a weapon when cornered.
    bool stayHidden(Engine& engine, double t);
    bool seekCover(Engine& engine, double t);
    // The hiding places on the floor of `feet`: each volume that shows its hide button while the body
    // stands in it, with the mesh spot in it.
    struct HidingPlace {
        Vec3 spot;
        std::string button;
    };
    std::vector<HidingPlace> hidingPlaces(Engine& engine, Vec3 feet) const;
    // Off to a hiding place along `path` (`length` m), whose button is pressed once there.
    void goToCover(Engine& engine, double t, std::vector<Vec3> path, const std::string& button, float length);
    bool fight(Engine& engine, GameObject* threat, double t);
    void followPath(Engine& engine, double t);
    // Keeping out of sight (botEvade.cpp): each enemy as its eye sees, foreseen a few seconds.
    struct Watcher {
        std::string name;
        GameObject* object = nullptr;
        GameObject* eyeObject = nullptr;   // none while its eye is off (asleep)
        Vec3 at{}, facing{0, 0, 1};        // its feet, and the way it faces (flat)
        float eyeRise = 2.45f;             // the eye above its feet
        float range = 0;                   // m
        float halfWide = 1, halfHigh = 1;  // tangents of its view's half angles
        float speed = 0;                   // m/s along `route` (0: it stands)
        std::vector<Vec3> route;           // where its agent goes
        bool chasing = false, sees = false;
    };
    void readWatchers(Engine& engine, double t);
    bool wouldSee(const Watcher& w, Vec3 eye, Vec3 facing, Vec3 body) const;
    float exposure(const std::vector<Vec3>& path, size_t from, float horizon, std::string* who) const;
    bool keepOutOfSight(Engine& engine, double t);
    bool hideFrom(Engine& engine, double t, const std::string& why);
    bool hideFromChase(Engine& engine, double t);
    bool wayIsClear(Engine& engine, double t, float seconds);
    bool safeToComeOut(Engine& engine, double t);
    bool unseenHere(Engine& engine, double t, GameObject* threat);
    bool slipAway(Engine& engine, double t, const std::string& why);

    Route route_;
    const char* anchor_ = "";
    const char* endScene_ = "";
    Engine* engine_ = nullptr;
    std::vector<Ref<GameObject>> keepers_;  // locks that keep an item the route needs
    std::vector<std::pair<Ref<GameObject>, Ref<GameObject>>> behind_;  // an item and the lock it lies behind
    std::vector<Ref<GameObject>> tried_;  // uses that need no item, worked to open a way
    double settleUntil_ = -1;             // after working something, until when the house still moves
    std::vector<std::pair<Ref<GameObject>, double>> notYet_;  // locks that did not give, until when
    struct SightSeen {
        Ref<GameObject> of;
        double until;
        bool seen;
    };
    std::vector<SightSeen> sightSeen_;  // whether a spot sees the lock, found lately
    std::ofstream record_;
    std::ostream& log_;
    std::vector<std::string> lines_;
    std::vector<InputEvent> pending_;
    std::map<std::string, Vec2> axes_;  // the last values sent to each stick

    bool done_ = false;
    std::string failure_;
    int captures_ = 0;
    float day_ = -1;
    bool inControl_ = false;

    // The world as read this frame.
    GameObject* player_ = nullptr;
    Transform* eye_ = nullptr;
    Transform* doorRay_ = nullptr;
    float yawSpeed_ = 10;  // the look pad's degrees per second at full tilt, over 5
    float pitch_ = 0;      // the view's pitch, up positive
    float crouchedEye_ = 0;

    std::optional<Goal> goal_;
    std::vector<std::string> given_;  // goals left, by a reason, so they are not picked again
    std::vector<Ref<GameObject>> skipped_;
    // Given up for now (`skipped_`), or lying behind a lock that still holds (its key comes first).
    bool skipped(const GameObject* o) const;
    bool behindHeldLock(const GameObject* o) const;
    Phase phase_ = Phase::Idle;
    std::vector<Vec3> path_, trail_;
    Vec3 goalSpot_{};
    bool retreat_ = false;
    size_t corner_ = 0;
    double phaseSince_ = 0, backOffUntil_ = -1, waitUntil_ = -1, replanAt_ = -1, lastProgress_ = 0,
           lastDoorPress_ = -10;
    Vec3 progressAt_{};
    int stuck_ = 0;
    bool crouched_ = false, wantCrouch_ = false;
    Vec2 pendingStick_{}, pendingLook_{};
    // Running from an enemy.
    double fleeUntil_ = -1, seenAt_ = -10;
    std::string fleeFrom_;
    bool threatHunts_ = false;
    // Keeping quiet.
    std::vector<Noisy> noisy_;
    double noisyRead_ = -10;
    std::vector<Ref<GameObject>> droppedOn_;  // rugs given up on (no spot, no drop)
    double rugSearched_ = -10;                // the last search that found no rug
    // Hiding.
    std::string coverButton_;  // the hide button of the place the bot goes to, or is in
    bool goingToCover_ = false, hidden_ = false;
    double hiddenSince_ = 0, calmSince_ = 0, coverUntil_ = -1, lastShot_ = -10;
    std::map<std::string, float> enemyWas_;  // each enemy's path distance a moment ago
    std::map<std::string, bool> heard_;      // each enemy was going after a noise
    double enemyWasAt_ = -10;
    // Keeping out of sight.
    std::vector<Watcher> watchers_;
    double watchersRead_ = -10, exposureAt_ = -10, holdSince_ = 0, wayHeldSince_ = -1, hideFailedAt_ = -10,
           slipFailedAt_ = -10;
    float aheadSeen_ = 0, hereSeen_ = 0;
    std::string seenBy_;
    bool holding_ = false;
    // Ways between the mesh's islands.
    std::vector<Way> ways_;
    std::vector<Grate> grates_;
    std::vector<std::vector<float>> wayLegs_;         // from the end of way j to the start of way i
    std::vector<std::pair<Vec3, Vec3>> lockedDoors_;  // boxes of locked doors: no way through
    std::vector<std::pair<Vec3, Vec3>> crawlHoles_;   // and of the crawl holes: no walking through
    Scene* waysOf_ = nullptr;
    double waysRead_ = -100;
    Vec3 legsFrom_{};
    double legsAt_ = -100;
    std::vector<float> legsStart_;  // from `legsFrom_` to the start of each way
    bool useWays_ = true;
    bool fullReach_ = true;  // opens what keeps an item from where its front is seen
    int via_ = -1, wayStep_ = 0, wayPresses_ = 0;
    double wayAt_ = 0;
};

}  // namespace morgla
