#include "app/bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include "app/botShared.h"
#include "app/monkey.h"
#include "engine/animation.h"
#include "engine/navigation.h"
#include "engine/physics.h"
#include "engine/settings.h"
#include "game/days/gameSettings.h"
#include "game/days/placementParts.h"
#include "game/days/startNewDay.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/enemies/MorglaHear.h"
#include "game/enemies/activateRigi.h"
#include "game/enemies/klockaTrigger.h"
#include "game/house/openDoors.h"
#include "game/items/InventoryController.h"
#include "game/items/PickUp.h"
#include "game/items/shootGun.h"
#include "game/player/CameraFollowExample.h"
#include "game/player/PlayerclimbLadder.h"
#include "game/player/bedTrigger.h"

namespace morgla {

namespace {

constexpr const char* kEye = "Player/CameraShakeAnim/PlayerCam/Main Camera";
constexpr const char* kStick = "JoystickParent";
constexpr const char* kLook = "LookPad";
constexpr const char* kHand = "HandButton";
constexpr const char* kDoor = "DoorButton";
constexpr const char* kCrouch = "PlayerHukarSigButton";
// The eye above the floor, standing and crouched (the body's centre above the floor plus the eye
// above the centre, as the crouch button sets them).
constexpr float kEyeStanding = 1.2f + 1.356f, kEyeCrouched = 0.65f + 0.506f;

// Tags of what the door button opens: doors, drawers, cupboards and hatches that are shut.
const char* const kShutTags[] = {
    "innerdoorClosed",  "drawerclosed", "cabinetdoorclosed", "kitchendoorclosed", "gardedoorclosed",
    "lockerdoorclosed", "microdoor",    "klocklucka",        "pianolucka",        "badrumsskop"};
bool isShut(const std::string& tag) {
    return std::find(std::begin(kShutTags), std::end(kShutTags), tag) != std::end(kShutTags);
}
// Tags of the wardrobes' and cupboards' leaves that stand swung open: the door button shuts them.
const char* const kSwungOpenTags[] = {"gardedooropen", "lockerdooropen", "cabinetdooropen",
                                      "kitchendoorOpen"};
bool isSwungOpen(const std::string& tag) {
    return std::find(std::begin(kSwungOpenTags), std::end(kSwungOpenTags), tag) != std::end(kSwungOpenTags);
}
// Loads are never carried: they go into a weapon in the hand.
bool isLoad(const std::string& tag) {
    return tag == "ammo" || tag == "taserarrow";
}

float flat(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}
// Degrees from the forward axis (+z) towards +x.
float yawTo(Vec3 from, Vec3 to) {
    return std::atan2(to.x - from.x, to.z - from.z) * math::kRad2Deg;
}
float wrap(float deg) {
    while (deg > 180) deg -= 360;
    while (deg < -180) deg += 360;
    return deg;
}
// The hit is `o` or one of its parts (colliders often sit on a child).
bool sameThing(GameObject* hit, GameObject* o) {
    if (!hit || !o) return false;
    for (GameObject* p = hit; p; p = p->parentObject())
        if (p == o) return true;
    return false;
}
using botShared::fmt;
using botShared::reaches;
// The mesh point nearest `p`.
std::optional<Vec3> onMesh(Vec3 p) {
    return Navigation::samplePosition(p, 1.0f);
}

// The mesh under a thing that lies above its floor: the nearest mesh point, unless that lies
// above it (a cabinet on the wall, nearer to the attic's floor than to its own), then the
// nearest one under it.
std::optional<Vec3> floorUnder(Vec3 at, bool below, float within = 3.0f) {
    auto p = Navigation::samplePosition(at, within);
    if (below && p && p->y > at.y + 0.3f)
        if (auto lower = Navigation::samplePosition(at - Vec3{0, 1.5f, 0}, within);
            lower && lower->y <= at.y + 0.3f)
            return lower;
    return p;
}

// The middle of a leaf's (or drawer's) first solid box: a leaf's panel, a drawer's front. Its
// origin may be a hinge, or the bottom of a drawer behind its front.
Vec3 frontOf(GameObject& opening) {
    for (BoxCollider* box : opening.getComponents<BoxCollider>())
        if (box->enabled() && !box->isTrigger()) return opening.transform().transformPoint(box->center());
    return opening.transform().position();
}

// The enemy's brain, as far as the bot needs it: present, hunting the player, heard something.
// An enemy in Practice, or out of play, can never be met: it is no danger and counts as absent.
struct EnemyState {
    bool present = false, chasing = false, hearing = false, moving = false;
};
template <class AI>
void readEnemy(GameObject* e, EnemyState& s) {
    if (GameSettings::difficulty() == GameSettings::Practice ||
        Settings::getInt(GameSettings::kMorglaKrumloBoth) == AI::kOutOfPlay)
        return;
    if (auto* ai = e->getComponent<AI>(); ai && ai->enabled()) {
        s.present = true;
        s.chasing = ai->seePlayer || ai->morglaIsFollow;
        s.hearing = ai->morglaHearObject;
    }
}
EnemyState enemyState(GameObject* e) {
    EnemyState s;
    if (!e || !e->activeInHierarchy()) return s;
    readEnemy<EnemyAIMorgla>(e, s);
    readEnemy<EnemyAIKrumlo>(e, s);
    if (auto* agent = e->getComponent<NavMeshAgent>()) s.moving = glm::length(agent->velocity()) > 0.2f;
    return s;
}
constexpr const char* kEnemies[] = {"MorglaParent", "KrumloParent"};

// The body's reach around the path it follows: its radius, and the corners it cuts.
constexpr float kBodyMargin = 0.6f;
// How far out of a noise box a way around it passes.
constexpr float kDetour = kBodyMargin + 0.45f;

// The segment a-b (on the floor plane) meets the box grown by `margin`, at the body's height.
bool segmentMeets(Vec3 a, Vec3 b, Vec3 lo, Vec3 hi, float margin) {
    const float bodyLo = std::min(a.y, b.y) - 0.3f, bodyHi = std::max(a.y, b.y) + 2.4f;
    if (hi.y < bodyLo || lo.y > bodyHi) return false;
    float t0 = 0, t1 = 1;
    const float from[2] = {a.x, a.z}, d[2] = {b.x - a.x, b.z - a.z};
    const float mins[2] = {lo.x - margin, lo.z - margin}, maxs[2] = {hi.x + margin, hi.z + margin};
    for (int i = 0; i < 2; ++i) {
        if (std::abs(d[i]) < 1e-6f) {
            if (from[i] < mins[i] || from[i] > maxs[i]) return false;
            continue;
        }
        float u = (mins[i] - from[i]) / d[i], v = (maxs[i] - from[i]) / d[i];
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1) return false;
    }
    return true;
}

bool inside(Vec3 p, Vec3 lo, Vec3 hi, float margin) {
    return segmentMeets(p, p, lo, hi, margin);
}

// Joins two paths end to start.
NavPath joined(const NavPath& a, const NavPath& b) {
    NavPath out = a;
    out.corners.insert(out.corners.end(), b.corners.begin() + (b.corners.empty() ? 0 : 1), b.corners.end());
    out.complete = a.complete && b.complete;
    return out;
}

// A path from the body at `feet` to `to`. An open door's cut in the mesh can leave the polygon
// under the body a pocket of its own: then a start a step away serves, and the path begins there.
NavPath pathFrom(Vec3 feet, Vec3 to, float within) {
    NavPath first;
    for (float r : {0.0f, 0.6f, 1.1f, 1.7f, 2.4f})
        for (int a = 0; a < (r == 0 ? 1 : 8); ++a) {
            float ang = a * 45 * math::kDeg2Rad;
            auto from = onMesh(feet + Vec3{std::sin(ang) * r, 0, std::cos(ang) * r});
            if (!from) continue;
            // A start a step away must be one the body can walk to straight.
            if (r > 0 && Physics::linecast(feet + Vec3{0, 0.6f, 0}, *from + Vec3{0, 0.6f, 0})) continue;
            NavPath p = Navigation::calculatePath(*from, to);
            if (reaches(p, to, within)) {
                if (r > 0) p.corners.insert(p.corners.begin(), feet);
                return p;
            }
            if (r == 0) first = p;
        }
    return first;
}

}  // namespace

std::optional<Bot::Route> Bot::routeNamed(const std::string& name) {
#define MORGLA_BOT_ROUTE_NAME(n, anchor, end) \
    if (name == #n) return Route::n;
    BOT_ROUTES(MORGLA_BOT_ROUTE_NAME)
#undef MORGLA_BOT_ROUTE_NAME
    return std::nullopt;
}

std::string Bot::routeNames() {
    std::string out;
#define MORGLA_BOT_ROUTE_LIST(n, anchor, end) out += (out.empty() ? "" : ", ") + std::string(#n);
    BOT_ROUTES(MORGLA_BOT_ROUTE_LIST)
#undef MORGLA_BOT_ROUTE_LIST
    return out;
}

Bot::Bot(Route route, const std::string& record, std::ostream& log) : route_(route), log_(log) {
#define MORGLA_BOT_ROUTE_ROW(n, anchor, end) \
    if (route == Route::n) anchor_ = anchor, endScene_ = end;
    BOT_ROUTES(MORGLA_BOT_ROUTE_ROW)
#undef MORGLA_BOT_ROUTE_ROW
    if (!record.empty()) record_.open(record);
}

void Bot::say(double t, const std::string& line) {
    char b[32];
    std::snprintf(b, sizeof b, "bot %8.2f: ", t);
    log_ << b << line << "\n";
}

void Bot::emit(Engine& engine, InputEvent e) {
    std::string line = scriptLine(e);
    lines_.push_back(line);
    if (record_.is_open()) record_ << line << "\n" << std::flush;  // kept even if the run dies
    e.line = static_cast<int>(lines_.size());
    engine.addInputEvent(std::move(e));
}

void Bot::setAxis(const std::string& control, float x, float y, double t) {
    // Steps of a thousandth: a replay reads back the very value applied.
    x = std::round(std::clamp(x, -1.0f, 1.0f) * 1000) / 1000;
    y = std::round(std::clamp(y, -1.0f, 1.0f) * 1000) / 1000;
    Vec2& last = axes_[control];
    if (last == Vec2{x, y}) return;
    last = {x, y};
    InputEvent e;
    e.time = t;
    e.verb = InputEvent::Verb::Axis;
    e.target = control;
    e.x = x;
    e.y = y;
    pending_.push_back(e);
}

void Bot::press(const std::string& control, double t) {
    InputEvent e;
    e.time = t;
    e.verb = InputEvent::Verb::Click;
    e.target = control;
    pending_.push_back(e);
}

std::string Bot::step() const {
    if (!failure_.empty()) return failure_;
    if (done_) return "done";
    if (!goal_) return inControl_ ? "choosing the next goal" : "waiting for the player to be in control";
    return "taking " + goal_->name + " at " + fmt(goal_->at);
}

void Bot::giveUp(const std::string& why) {
    failure_ = why;
}

void Bot::skipGoal(const std::string& why) {
    if (goal_->drop) {
        // No way to the rug: another, or the drop where the bot stands.
        say(engine_ ? engine_->unscaledTime() : 0, "not putting down on " + goal_->name + ": " + why);
        droppedOn_.push_back(goal_->target);
        goal_.reset();
        phase_ = Phase::Idle;
        path_.clear();
        return;
    }
    if (goal_->use) {
        // A lock is not given up: other steps may open the way to it.
        double t = engine_ ? engine_->unscaledTime() : 0;
        say(t, "leaving " + goal_->name + " (" + goal_->tag + ") for now: " + why);
        notYet_.push_back({goal_->target, t + 20});
        goal_.reset();
        phase_ = Phase::Idle;
        path_.clear();
        return;
    }
    given_.push_back(goal_->name + " at " + fmt(goal_->at) + ": " + why);
    skipped_.push_back(goal_->target);
    goal_.reset();
    phase_ = Phase::Idle;
    path_.clear();
}

void Bot::beforeFrame(Engine& engine, double frameSeconds) {
    const double t = engine.unscaledTime() + frameSeconds;
    if (!done_ && failure_.empty()) decide(engine, t);
    for (InputEvent& e : pending_) emit(engine, std::move(e));
    pending_.clear();
}

void Bot::decide(Engine& engine, double t) {
    engine_ = &engine;
    Scene& scene = engine.scene();
    if (*endScene_ && scene.name() == endScene_) {
        done_ = true;
        say(t, "route done: the game went on to \"" + scene.name() + "\"");
        return;
    }
    if (scene.name() != "Scene") {
        giveUp("the game left the house for \"" + scene.name() + "\" after " + std::to_string(captures_) +
               " captures");
        return;
    }
    player_ = scene.byPath("Player");
    GameObject* eyeObject = scene.byPath(kEye);
    if (!player_ || !eyeObject) return giveUp("the house has no player or no eye");
    eye_ = &eyeObject->transform();
    if (auto* look = eyeObject->getComponent<CameraFollowExample>()) {
        yawSpeed_ = look->YawSpeed;
        pitch_ = look->rotationx;
    }
    if (auto* doors = eyeObject->getComponentInChildren<openDoors>(true); doors && doors->doorRay)
        doorRay_ = &doors->doorRay->transform();
    findWays(scene, t);
    // On the ladder, in the window or the crawl hole the bot cannot run: the gather route takes
    // the ways only when no enemy plays (Practice; the enemies key takes out one at most, and an
    // enemy still asleep before the wake-up counts); the way out needs them whatever comes.
    useWays_ = *anchor_ || GameSettings::difficulty() == GameSettings::Practice;
    // So do the drawers and cupboards it opens from where it sees their fronts, and the wardrobes
    // it steps into: each item more is a walk more past the enemies, so gather takes them only
    // where none plays.
    fullReach_ = useWays_;

    // A new day after a capture: the house was put back, the bot starts again from the bed.
    if (GameObject* counter = find("DayCounter"))
        if (auto* days = counter->getComponent<startNewDay>(); days && days->daysCounter > 0) {
            if (day_ > 0 && days->daysCounter > day_) {
                ++captures_;
                // The house is as it was, the enemies too: starting a little later each day lets
                // their walks fall otherwise.
                waitUntil_ = t + 3.0 * captures_;
                say(t, "captured: day " + std::to_string(int(days->daysCounter)) + " begins, trying again " +
                           std::to_string(3 * captures_) + " s after waking");
                goal_.reset();
                phase_ = Phase::Idle;
                crouched_ = false;
                fleeUntil_ = -1;
                hidden_ = goingToCover_ = false;
                via_ = -1;
            }
            day_ = days->daysCounter;
        }

    bool control =
        engine.controls().find(kStick) && engine.controls().find(kLook) && player_->activeInHierarchy();
    if (control != inControl_) {
        say(t, control ? "the player is in control" : "the player is out of control");
        // The sticks come back centred: what was sent before counts no more.
        axes_.clear();
        if (control) {
            setAxis(kStick, 0, 0.001f, t);
            setAxis(kLook, 0, 0.001f, t);
        }
    }
    inControl_ = control;
    readNoiseMakers(scene, t);
    if (stayHidden(engine, t)) return;
    if (!control) return;
    if (seekCover(engine, t)) return;
    if (hideFromChase(engine, t)) return;
    if (keepOutOfSight(engine, t)) return;
    if (flee(engine, t)) return;

    if (t < waitUntil_) {
        setAxis(kStick, 0, 0, t);
        setAxis(kLook, 0, 0, t);
        return;
    }
    // Before taking an item the hand drops what it carries: on a rug, where it falls silent.
    if (!goal_ && pickGoal(t) && !goal_->use && !goal_->load) pickRugGoal(t);
    if (!goal_) {
        setAxis(kStick, 0, 0, t);
        setAxis(kLook, 0, 0, t);
        if (!failure_.empty() || *anchor_) return;  // a route ends in its scene, or waits for a lock
        done_ = true;
        std::string left;
        for (const std::string& g : given_) left += "\n  " + g;
        say(t, "route done" + (given_.empty() ? std::string(": every item taken") : ", left behind:" + left));
        return;
    }
    switch (phase_) {
        case Phase::Idle:
        case Phase::Walk:
            walk(engine, t);
            break;
        case Phase::Way:
            takeWay(engine, t);
            break;
        case Phase::Aim:
        case Phase::Wait:
            if (goal_->drop)
                aimDrop(engine, t);
            else
                aim(engine, t);
            break;
    }
}

// The items the active parts of the placement set lay out, still where they were laid.
static std::vector<GameObject*> setItems(int& set) {
    std::vector<GameObject*> out;
    set = 0;
    auto collect = [&](int n, const char* part) {
        GameObject* p = find(part);
        if (!p || !p->activeInHierarchy()) return;
        set = n;
        std::vector<GameObject*> below{p};
        for (size_t i = 0; i < below.size(); ++i) {
            GameObject* o = below[i];
            if (o->activeInHierarchy() && PickUp::isPickUpTag(o->tag()) && !isLoad(o->tag()))
                out.push_back(o);
            for (GameObject* c : o->children()) below.push_back(c);
        }
    };
#define MORGLA_BOT_PART(X, n, part, kind) collect(n, #part);
    PLACEMENT_PARTS(MORGLA_BOT_PART, )
#undef MORGLA_BOT_PART
    return out;
}

// Where the body touches the floor (the player's object is the body's centre).
Vec3 Bot::feet() const {
    return player_->transform().position() - Vec3{0, crouched_ ? 0.65f : 1.2f, 0};
}

bool Bot::planPathTo(Vec3 to, float within) {
    // Another island of the mesh: first to the start of the way that leads there.
    via_ = -1;
    auto r = reach(feet(), to, within);
    if (!r) return false;
    if (r->way >= 0) {
        via_ = r->way;
        to = ways_[via_].from;
        within = 0.5f;
    }
    NavPath p = quietPath(feet(), to, within);
    if (!reaches(p, to, within)) return false;
    if (via_ >= 0 && ways_[via_].kind == Way::Kind::Climb)
        p = roundTheLadder(p, ways_[via_]);
    else if (*anchor_)
        p = pastTheLadder(p, within);
    if (int hits = noiseHits(p.corners); hits > 0 && engine_) {
        std::string which;
        for (const Noisy& n : noisy_)
            for (size_t i = 0; i + 1 < p.corners.size(); ++i)
                if (segmentMeets(p.corners[i], p.corners[i + 1], n.lo, n.hi, kBodyMargin)) {
                    which += " " + fmt(0.5f * (n.lo + n.hi));
                    break;
                }
        say(engine_->unscaledTime(),
            "no quiet way to " + fmt(to) + ": it passes " + std::to_string(hits) + " noise makers," + which);
    }
    path_ = p.corners;
    corner_ = path_.size() > 1 ? 1 : 0;
    return true;
}

bool Bot::skipped(const GameObject* o) const {
    return std::any_of(skipped_.begin(), skipped_.end(), [&](const Ref<GameObject>& s) { return s == o; });
}

bool Bot::behindHeldLock(const GameObject* o) const {
    return std::any_of(behind_.begin(), behind_.end(), [&](const auto& b) {
        return b.first == o && b.second && b.second->activeInHierarchy() &&
               PickUp::useRowFor(b.second->tag());
    });
}

// The nearest item (by the length of its path) still to take.
bool Bot::pickGoal(double t) {
    if (*anchor_) return pickRouteGoal(t);
    auto from = onMesh(feet());
    if (!from) {
        giveUp("the player stands off the navigation mesh at " + fmt(feet()));
        return false;
    }
    int set = 0;
    GameObject* best = nullptr;
    float bestLength = std::numeric_limits<float>::infinity();
    for (GameObject* o : setItems(set)) {
        if (skipped(o)) continue;
        Vec3 at = o->transform().position();
        auto near = floorUnder(at, fullReach_);
        auto r = near ? reach(feet(), *near, 0.5f) : std::nullopt;
        float length = r ? r->length + flat(*near, at) : 1e6f;
        if (length < bestLength) best = o, bestLength = length;
    }
    if (!best) return false;
    if (bestLength >= 1e6f && fullReach_ && planShot(t, best, [&](Vec3 at) {
            auto near = floorUnder(at, true);
            auto r = near ? reach(feet(), *near, 0.5f) : std::nullopt;
            return r ? r->length + flat(*near, at) : 1e6f;
        }))
        return true;
    goal_ = Goal{};
    goal_->target = best;
    goal_->name = best->name();
    goal_->tag = best->tag();
    goal_->at = best->transform().position();
    say(t, "set " + std::to_string(set) + ": going for " + goal_->name + " (" + goal_->tag + ") at " +
               fmt(goal_->at));
    phase_ = Phase::Idle;
    return true;
}

// Inside a hiding nook (a wardrobe): a spot from which the way out is narrow, so one outside is better.
static bool inNook(Vec3 p) {
    for (GameObject* o : findAll("HideNook")) {
        auto* box = o->getComponent<BoxCollider>();
        if (!box) continue;
        Vec3 local = o->transform().inverseTransformPoint(p + Vec3{0, 1, 0}) - box->center();
        Vec3 half = box->size() * 0.5f + Vec3{0.3f};
        if (std::abs(local.x) < half.x && std::abs(local.y) < half.y && std::abs(local.z) < half.z)
            return true;
    }
    return false;
}

// The view onto an item meets the shut drawer, cupboard or leaf that keeps it: the door button
// opens that from where the eye sees it.
static bool keepsIt(const Physics::RaycastHit& hit, Vec3 item) {
    if (glm::length(hit.point - item) > 1.0f) return false;
    for (GameObject* p = hit.object; p; p = p->parentObject())
        if (isShut(p->tag())) return true;
    return false;
}

// A spot on the mesh from which the eye sees the goal (standing, or else crouched), the nearest
// by path first; `tries` passes over the ones tried before.
// `lengthTo` gives the way's length to a spot (nothing: no way there).
// With `keepers`, a view that meets the shut drawer or cupboard that keeps the goal counts too,
// and a cabinet on the wall is looked for from the floor under it. With `far`, spots farther out
// (within the hand's reach) are looked at when none close by sees it.
static std::optional<Vec3> standSpot(Vec3 feet, Vec3 item, GameObject* target, int tries, bool& crouch,
                                     const std::function<std::optional<float>(Vec3)>& lengthTo, bool keepers,
                                     bool far) {
    struct Spot {
        Vec3 at;
        float cost;
        bool crouch;
    };
    std::vector<Spot> spots;
    auto from = onMesh(feet);
    if (!from) return std::nullopt;
    // Close by first, then (with `far`) farther out: the locks inside the cage are seen through its
    // gate from the hall.
    const std::vector<float> ringsBy[2] = {{0.0f, 0.7f, 1.1f, 1.6f, 2.2f}, {2.8f, 3.4f}};
    for (int out = 0; out < (far ? 2 : 1) && spots.empty(); ++out) {
        const std::vector<float>& rings = ringsBy[out];
        for (float r : rings)
            for (int a = 0; a < (r == 0 ? 1 : r > 2.5f ? 24 : 12); ++a) {
                float ang = a * (r > 2.5f ? 15 : 30) * math::kDeg2Rad;
                Vec3 probe = item + Vec3{std::sin(ang) * r, 0, std::cos(ang) * r};
                auto p = floorUnder(probe, keepers);
                if (!p || flat(*p, probe) > 0.35f || p->y > item.y + 0.3f || p->y < item.y - 3.2f) continue;
                if (flat(*p, item) < 0.45f) continue;  // the body would stand on it
                // The view first: a path search is dear, above all one that finds no way.
                for (bool low : {false, true}) {
                    Vec3 eye = *p + Vec3{0, low ? kEyeCrouched : kEyeStanding, 0};
                    if (glm::length(item - eye) > PickUp::kReach - 0.3f) continue;
                    Physics::RaycastHit hit;
                    if (Physics::linecast(eye, item, hit, 256) && !sameThing(hit.object, target) &&
                        !(keepers && keepsIt(hit, item)))
                        continue;
                    std::optional<float> length = lengthTo(*p);
                    if (!length) break;
                    spots.push_back({*p, *length + (low ? 3.0f : 0.0f) + (inNook(*p) ? 8.0f : 0.0f), low});
                    break;
                }
            }
    }
    std::sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.cost < b.cost; });
    if (spots.empty()) {
        // Nothing sees it from the mesh: the nearest spot, to find out what is in the way.
        if (tries > 0) return std::nullopt;
        auto p = floorUnder(item, keepers);
        crouch = false;
        if (p && (p->y > item.y + 0.3f || p->y < item.y - 3.2f)) return std::nullopt;  // another floor
        return p;
    }
    // Spots a metre apart count as one try.
    std::vector<Spot> distinct;
    for (const Spot& s : spots)
        if (std::none_of(distinct.begin(), distinct.end(),
                         [&](const Spot& d) { return flat(d.at, s.at) < 1.0f; }))
            distinct.push_back(s);
    if (tries >= int(distinct.size())) return std::nullopt;
    crouch = distinct[tries].crouch;
    return distinct[tries].at;
}

void Bot::steerTowards(Vec3 point, float forward) {
    Transform& body = player_->transform();
    float err = wrap(yawTo(body.position(), point) - body.eulerAngles().y);
    // Full tilt turns 5 × YawSpeed degrees a second; close a third of the error each frame.
    float turn = std::clamp(err * 0.35f / std::max(1.0f, yawSpeed_ * 5 / 60), -1.0f, 1.0f);
    float go = std::abs(err) > 50 ? 0 : forward * (std::abs(err) > 20 ? 0.5f : 1.0f);
    pendingLook_ = {turn, lookPitch(0)};
    pendingStick_ = {0, go};
}

float Bot::lookPitch(float wanted) {
    float err = std::clamp(wanted, -79.0f, 79.0f) - pitch_;
    return std::clamp(err * 0.35f / std::max(1.0f, yawSpeed_ * 0.5f * 5 / 60), -1.0f, 1.0f);
}

void Bot::walk(Engine& engine, double t) {
    Vec3 feet = this->feet();
    if (phase_ == Phase::Idle) {
        bool low = false;
        auto lengthTo = [&](Vec3 p) -> std::optional<float> {
            auto r = reach(feet, p, 0.5f);
            return r ? std::optional<float>(r->length) : std::nullopt;
        };
        auto spot = goal_->stand && goal_->tries == 0
                        ? goal_->stand
                        : standSpot(feet, goal_->at, goal_->target.get(), goal_->tries, low, lengthTo,
                                    fullReach_, *anchor_);
        while (spot && noisyAt(*spot) && goal_->tries < 12)  // never stand on a creaking board
            spot = standSpot(feet, goal_->at, goal_->target.get(), ++goal_->tries, low, lengthTo, fullReach_,
                             *anchor_);
        if ((!spot || !planPathTo(*spot, 0.4f)) && !goal_->retreated && trail_.size() > 1) {
            // A pocket the mesh does not lead out of (an open door cuts it off): back out the way
            // the bot came in, and plan from there.
            goal_->retreated = true;
            retreat_ = true;
            path_.assign(trail_.rbegin(), trail_.rbegin() + std::min<size_t>(trail_.size(), 5));
            corner_ = 1;
            trail_.clear();
            say(t, "no path from here: going back the way it came, to " + fmt(path_.back()));
            phase_ = Phase::Walk;
            phaseSince_ = lastProgress_ = t;
            progressAt_ = feet;
            stuck_ = 0;
            return;
        }
        if (!spot || !planPathTo(*spot, 0.4f)) {
            skipGoal(goal_->tries == 0 ? "no path from " + fmt(feet) + " reaches a spot near it"
                                       : "no spot left from which to take it");
            return;
        }
        wantCrouch_ = low;
        goalSpot_ = *spot;
        retreat_ = false;
        say(t, "walking to " + fmt(*spot) + (low ? " (to crouch there)" : "") + ", " +
                   std::to_string(int(path_.size())) + " corners");
        phase_ = Phase::Walk;
        phaseSince_ = lastProgress_ = t;
        progressAt_ = feet;
        stuck_ = 0;
        if (crouched_) {
            press(kCrouch, t);
            crouched_ = false;
        }
    }
    openDoorsInTheWay(engine, t);

    // Progress: half a metre every three seconds, or the bot backs off and plans again.
    if (trail_.empty() || glm::length(feet - trail_.back()) > 0.7f) trail_.push_back(feet);
    if (trail_.size() > 40) trail_.erase(trail_.begin());
    if (flat(feet, progressAt_) > 0.5f) {
        progressAt_ = feet;
        lastProgress_ = t;
    } else if (t - lastProgress_ > 3) {
        lastProgress_ = t;
        Physics::RaycastHit ahead;
        if (doorRay_ && Physics::raycast(doorRay_->position(), doorRay_->forward(), ahead, 2.5f, 256) &&
            (ahead.object->tag() == "playerLockedDoor" || ahead.object->tag() == "innerdoorLocked" ||
             ahead.object->tag() == "steeldoorLocked")) {
            skipGoal("the way goes through " + ahead.object->name() + " (" + ahead.object->tag() + ") at " +
                     fmt(ahead.point));
            return;
        }
        // The goal lies in a wardrobe or cupboard whose leaf is shut before the body: open it.
        if (doorRay_ && Physics::raycast(doorRay_->position(), doorRay_->forward(), ahead, 2.5f, 256) &&
            isShut(ahead.object->tag()) && ahead.object->tag() != "innerdoorClosed" &&
            flat(goal_->at, ahead.point) < 2.0f && engine.controls().find(kDoor)) {
            say(t,
                "opening " + ahead.object->name() + " (" + ahead.object->tag() + ") before " + goal_->name);
            press(kDoor, t);
            lastDoorPress_ = t;
            replanAt_ = t + 0.8;
            return;
        }
        if (doorRay_ && Physics::raycast(doorRay_->position(), doorRay_->forward(), ahead, 2.5f, 256) &&
            ahead.object->tag() == "innerdoorOpen" && stuck_ < 3 && roundLeaf(*ahead.object, t)) {
            ++stuck_;
            return;
        }
        if (stuck_ < 3 && leafAcrossTheWay(t)) {
            ++stuck_;
            return;
        }
        if (++stuck_ > 3 && fullReach_ && !goal_->stand && flat(feet, goalSpot_) < 1.5f) {
            // Just before the spot: the spot is at fault (under the attic's roof the mesh leaves
            // room that a body stepping up has not), not the goal.
            ++goal_->tries;
            say(t, "stuck just before " + fmt(goalSpot_) + ", trying another spot");
            phase_ = Phase::Idle;
            return;
        }
        if (stuck_ > 3) {
            skipGoal("stuck on the way at " + fmt(feet));
            return;
        }
        say(t, "stuck at " + fmt(feet) + " before " +
                   (doorRay_ && Physics::raycast(doorRay_->position(), doorRay_->forward(), ahead, 2.5f, 256)
                        ? ahead.object->name() + " (" + ahead.object->tag() + ")"
                        : std::string("nothing")) +
                   ", backing off and planning again; next corner " + fmt(path_[corner_]) + " of " +
                   std::to_string(path_.size()));
        backOffUntil_ = t + 0.6;
        // Out of a pocket the way the bot came in (the mesh may leak through a thin wall where
        // the body cannot), then plan afresh from there.
        if (stuck_ == 2 && trail_.size() > 2 && !goal_->retreated) {
            goal_->retreated = true;
            retreat_ = true;
            path_.assign(trail_.rbegin(), trail_.rbegin() + std::min<size_t>(trail_.size(), 5));
            corner_ = 1;
            trail_.clear();
            say(t, "going back the way it came, to " + fmt(path_.back()));
        } else if (!planPathTo(goalSpot_, 0.4f)) {
            skipGoal("no path from " + fmt(feet));
            return;
        }
    }

    if (replanAt_ > 0) {
        if (t < replanAt_) {
            setAxis(kStick, 0, 0, t);
            setAxis(kLook, 0, 0, t);
            return;
        }
        replanAt_ = -1;
        if (!retreat_ && !planPathTo(goalSpot_, 0.4f)) {
            phase_ = Phase::Idle;
            return;
        }
        lastProgress_ = t;
    }
    if (t < backOffUntil_) {
        setAxis(kStick, stuck_ % 2 ? 0.7f : -0.7f, -1, t);
        setAxis(kLook, 0, 0, t);
        return;
    }
    while (corner_ + 1 < path_.size() && flat(feet, path_[corner_]) < 0.45f) ++corner_;
    Vec3 next = path_[corner_];
    bool last = corner_ + 1 >= path_.size();
    if (last && flat(feet, next) < 0.3f && retreat_) {
        retreat_ = false;
        phase_ = Phase::Idle;  // plan afresh from here
    } else if (last && flat(feet, next) < 0.3f && via_ >= 0) {
        // On the way the bot can neither run nor hide: it waits until no enemy would see it there.
        if (!wayIsClear(engine, t, ways_[via_].cost / 1.5f) &&
            (wayHeldSince_ < 0 || t - wayHeldSince_ < 60)) {
            if (wayHeldSince_ < 0) {
                wayHeldSince_ = t;
                say(t, "waiting at the start of " + ways_[via_].name + ": an enemy would see it there");
            }
            lastProgress_ = t;
            setAxis(kStick, 0, 0, t);
            setAxis(kLook, 0, 0, t);
            return;
        }
        wayHeldSince_ = -1;
        say(t, "at the start of " + ways_[via_].name);
        phase_ = Phase::Way;
        wayStep_ = wayPresses_ = 0;
        wayAt_ = t;
        setAxis(kStick, 0, 0, t);
        setAxis(kLook, 0, 0, t);
        return;
    } else if (last && flat(feet, next) < 0.3f) {
        pendingStick_ = {0, 0};
        pendingLook_ = {0, 0};
        phase_ = Phase::Aim;
        phaseSince_ = t;
        if (wantCrouch_ && !crouched_) {
            press(kCrouch, t);
            crouched_ = true;
        }
        say(t, "at the spot, aiming at " + goal_->name);
    } else {
        steerTowards(next, last && flat(feet, next) < 1.0f ? 0.4f : 1.0f);
    }
    setAxis(kStick, pendingStick_.x, pendingStick_.y, t);
    setAxis(kLook, pendingLook_.x, pendingLook_.y, t);
}

// An open leaf stands across the way, and the mesh does not know of it (a leaf only cuts the
// mesh of the enemies' doors while it moves): round its free end, then on to the spot.
bool Bot::roundLeaf(GameObject& leaf, double t) {
    Vec3 feet = this->feet();
    Vec3 hinge = leaf.transform().position(), end = frontOf(leaf);
    end = hinge + (end - hinge) * 2.0f;  // the panel's middle, twice as far from the hinge
    // A room door turns on a frame at its top, a locker's leaf at its foot: the end at the feet's height.
    end.y = feet.y;
    Vec3 along = end - hinge, normal = {along.z, 0, -along.x};
    along.y = 0;
    if (glm::length(along) < 0.1f) return false;
    along = glm::normalize(along);
    normal = glm::normalize(normal);
    if (glm::dot(feet - hinge, normal) < 0) normal = -normal;  // the bot's side of the leaf
    const Vec3 knee{0, 0.6f, 0};
    for (float beyond : {0.8f, 1.2f}) {
        auto side = onMesh(end + normal * 0.7f + along * 0.3f);
        auto past = onMesh(end + along * beyond);
        if (!side || !past || Physics::linecast(feet + knee, *side + knee) ||
            Physics::linecast(*side + knee, *past + knee))
            continue;
        NavPath rest = Navigation::calculatePath(*past, goalSpot_);
        if (!reaches(rest, goalSpot_, 0.4f)) continue;
        path_ = {feet, *side, *past};
        path_.insert(path_.end(), rest.corners.begin() + 1, rest.corners.end());
        corner_ = 1;
        say(t, "round the open leaf of " + leaf.parentObject()->name() + " by " + fmt(*past));
        return true;
    }
    return false;
}

// A locker's or cupboard's leaf, swung open, stands across the way. The door ray starts past a
// thin leaf the body already touches, so the knees look for it on the line to the next corner.
bool Bot::leafAcrossTheWay(double t) {
    if (corner_ >= path_.size()) return false;
    const Vec3 knee{0, 0.6f, 0};
    Physics::RaycastHit hit;
    if (!Physics::linecast(feet() + knee, path_[corner_] + knee, hit, 256)) return false;
    GameObject& leaf = *hit.object;
    // A leaf turns with its own clips and is no longer shut; drawers slide, so they are left out.
    if (!leaf.parentObject() || !leaf.getComponent<Animation>() || isShut(leaf.tag()) ||
        leaf.tag() == "draweropen")
        return false;
    return roundLeaf(leaf, t);
}

// A shut door (or drawer, or cupboard) just ahead on the way is opened with the door button.
void Bot::openDoorsInTheWay(Engine& engine, double t) {
    if (!doorRay_ || t - lastDoorPress_ < 1.5 || !engine.controls().find(kDoor)) return;
    Physics::RaycastHit hit;
    if (!Physics::raycast(doorRay_->position(), doorRay_->forward(), hit, 2.2f, 256)) return;
    // Only the doors between rooms: a cupboard or wardrobe swung open would stand in the way;
    // unless the spot the bot walks to lies just behind its leaf (the item lies in a wardrobe).
    bool between = hit.object->tag() == "innerdoorClosed";
    bool keeps = fullReach_ && goal_ && !goal_->drop && isShut(hit.object->tag()) &&
                 flat(hit.point, goalSpot_) < 1.3f && flat(hit.point, goal_->at) < 2.0f;
    if (!between && !keeps) return;
    say(t, "opening " + hit.object->name() + " (" + hit.object->tag() + ") on the way");
    press(kDoor, t);
    lastDoorPress_ = t;
    // Stand while the leaf swings, then take the way the mesh now leaves around it.
    replanAt_ = t + 0.8;
}

// The nearest active thing within `within` of `p` whose tag passes `test`, other than `but`.
static GameObject* nearestTagged(Scene& scene, Vec3 p, float within, bool (*test)(const std::string&),
                                 const std::vector<Ref<GameObject>>& but) {
    GameObject* best = nullptr;
    for (GameObject* o : scene.ordered()) {
        if (!o->activeInHierarchy() || !test(o->tag())) continue;
        if (std::any_of(but.begin(), but.end(), [&](const Ref<GameObject>& b) { return b == o; })) continue;
        float d = glm::length(o->transform().position() - p);
        if (d < within) within = d, best = o;
    }
    return best;
}

static bool isUse(const std::string& tag) {
    return PickUp::isUseTag(tag);
}

void Bot::aim(Engine& engine, double t) {
    GameObject* target = goal_->target.get();
    if (phase_ == Phase::Wait && goal_->use) {
        setAxis(kLook, 0, 0, t);
        if (!target || !target->activeInHierarchy() || target->tag() != goal_->tag) {
            settleUntil_ = t + 8;  // a gate swings, a bookcase slides: the way opens after a while
            say(t, "worked " + goal_->name + " (" + goal_->tag + ")");
            if (goal_->shot) {
                // The grate rises: what lay behind it gets another try once it is up.
                skipped_.clear();
                waysRead_ = -100;
                waitUntil_ = t + 2.5;
            }
            goal_.reset();
            phase_ = Phase::Idle;
            return;
        }
        if (t - phaseSince_ < 1.0) return;
        // It did not give (the hand wheel held by the screw, the handle before the last lock): later.
        say(t, goal_->name + " (" + goal_->tag + ") does not give yet");
        notYet_.push_back({goal_->target, t + 20});
        goal_.reset();
        phase_ = Phase::Idle;
        return;
    }
    if (phase_ == Phase::Wait) {
        setAxis(kLook, 0, 0, t);
        if (!target || !target->activeInHierarchy()) {
            say(t, "took " + goal_->name);
            goal_.reset();
            phase_ = Phase::Idle;
            return;
        }
        if (t - phaseSince_ < 0.6) return;
        phase_ = Phase::Aim;
        phaseSince_ = t;
    }
    if (!target || !target->activeInHierarchy()) {
        say(t, goal_->name + " went away before the bot took it");
        goal_.reset();
        phase_ = Phase::Idle;
        return;
    }
    // On a route, an item is looked at by the middle of its body: one dropped on the floor has its
    // origin in the floor's surface, where the view meets the floor.
    goal_->at = *anchor_ && !goal_->use ? frontOf(*target) : target->transform().position();
    // The view goes onto the item, or onto the drawer or door that keeps it.
    GameObject* opening = goal_->opening.get();
    if (opening && !isShut(opening->tag())) goal_->opening.reset(), opening = nullptr;
    // A drawer's origin is the middle of its bottom, behind and below its front (under a counter
    // top): the door button's ray goes onto the front itself.
    Vec3 point = !opening ? goal_->at : fullReach_ ? frontOf(*opening) : opening->transform().position();
    Transform& body = player_->transform();
    PickUp* hand = eye_->gameObject().getComponentInChildren<PickUp>(true);
    Transform& ray = hand && hand->SeeRay ? hand->SeeRay->transform() : *eye_;
    Vec3 eye = ray.position();
    float yawErr = wrap(yawTo(eye, point) - body.eulerAngles().y);
    float wantPitch = std::atan2(point.y - eye.y, flat(eye, point)) * math::kRad2Deg;
    float turn = std::clamp(yawErr * 0.35f / std::max(1.0f, yawSpeed_ * 5 / 60), -1.0f, 1.0f);
    setAxis(kStick, 0, 0, t);
    setAxis(kLook, turn, lookPitch(wantPitch), t);
    if (std::abs(yawErr) > 1.5f || std::abs(wantPitch - pitch_) > 1.5f) {
        if (t - phaseSince_ > 5) {
            ++goal_->tries;
            say(t, "cannot turn the view onto " + goal_->name + ", trying another spot");
            phase_ = Phase::Idle;
        }
        return;
    }
    if (t - lastDoorPress_ < 1.5) return;  // a door or drawer is still moving
    Physics::RaycastHit hit;
    if (opening) {
        // The door button's ray must meet it.
        bool onIt =
            doorRay_ &&
            Physics::raycast(doorRay_->position(), doorRay_->forward(), hit, openDoors::kReach, 256) &&
            sameThing(hit.object, opening);
        if (onIt && engine.controls().find(kDoor)) {
            say(t, "opening " + opening->name() + " (" + opening->tag() + ") that keeps " + goal_->name);
            press(kDoor, t);
            lastDoorPress_ = t;
            goal_->opened.push_back(goal_->opening);
            goal_->opening.reset();
            phaseSince_ = t;
        } else if (!onIt && !goal_->shutLeaf && doorRay_ && hit.object && isSwungOpen(hit.object->tag()) &&
                   engine.controls().find(kDoor)) {
            // A wardrobe's or cupboard's leaf, opened earlier, stands before it: shut it first.
            say(t, "shutting " + hit.object->name() + " (" + hit.object->tag() + "), which stands before " +
                       opening->name());
            press(kDoor, t);
            lastDoorPress_ = t;
            goal_->shutLeaf = true;
            phaseSince_ = t;
        } else if (t - phaseSince_ > 3) {
            bool any = doorRay_ && Physics::raycast(doorRay_->position(), doorRay_->forward(), hit,
                                                    openDoors::kReach, 256);
            say(t, "the door button does not reach " + opening->name() + " (its ray meets " +
                       (any ? hit.object->name() + " at " + fmt(hit.point) : std::string("nothing")) +
                       "), trying another spot");
            goal_->opened.push_back(goal_->opening);
            goal_->opening.reset();
            ++goal_->tries;
            phase_ = Phase::Idle;
        }
        return;
    }
    if (goal_->shot) {
        // The shot's ray goes from the eye past the body, farther than the hand's.
        bool on = shootGun::rayPastPlayer(ray.position(), ray.forward(), shootGun::kReach, hit) &&
                  sameThing(hit.object, target);
        if (on && engine.controls().find(goal_->control)) {
            say(t, "pressing " + goal_->control + " at " + goal_->name);
            press(goal_->control, t);
            phase_ = Phase::Wait;
            phaseSince_ = t;
        } else if (t - phaseSince_ > 3) {
            ++goal_->tries;
            say(t, "the shot would not meet " + goal_->name + ", trying another spot");
            phase_ = Phase::Idle;
        }
        return;
    }
    // On target: what does the hand's ray meet?
    bool seen = Physics::raycast(ray.position(), ray.forward(), hit, PickUp::kReach, 256);
    if (seen && sameThing(hit.object, target)) {
        const std::string& button = goal_->control.empty() ? std::string(kHand) : goal_->control;
        if (!engine.controls().find(button)) {  // the button shows a frame later
            if (t - phaseSince_ > 3) {
                ++goal_->tries;
                say(t, "the " + button + " does not show for " + goal_->name + ", trying another spot");
                phase_ = Phase::Idle;
            }
            return;
        }
        say(t, "pressing " + button + " on " + goal_->name);
        press(button, t);
        phase_ = Phase::Wait;
        phaseSince_ = t;
        if (++goal_->presses > 4) skipGoal("the hand does not take it");
        return;
    }
    // A small thing (a key) farther off: the view, within a degree and a half, may pass just beside
    // it. While the eye does see it, the view closes in on it a while longer.
    if (Physics::RaycastHit sight; t - phaseSince_ < 2 && Physics::linecast(eye, goal_->at, sight, 256) &&
                                   sameThing(sight.object, target))
        return;
    if (seen && isShut(hit.object->tag())) {
        goal_->opening = hit.object;
        phaseSince_ = t;
        return;
    }
    if (seen && isUse(hit.object->tag()) && !sameThing(hit.object, target)) return keptBehind(hit.object, t);
    // Something else is in the way: a drawer or cupboard around the item keeps it, or a lock does.
    if (GameObject* keeper = nearestTagged(engine.scene(), goal_->at, 1.2f, isShut, goal_->opened)) {
        goal_->opening = keeper;
        phaseSince_ = t;
        return;
    }
    if (GameObject* lock = nearestTagged(engine.scene(), goal_->at, 1.2f, isUse, {}); lock && !goal_->use)
        return keptBehind(lock, t);
    // The drawer just opened stands in the view: its sides rise above what lies in it, seen from a
    // spot chosen while it was shut (crouched, onto its front). The spots are looked for again,
    // once, from the start: now the view can go down into it.
    if (seen && !goal_->lookedAgain &&
        std::any_of(goal_->opened.begin(), goal_->opened.end(),
                    [&](const Ref<GameObject>& o) { return o && sameThing(hit.object, o.get()); })) {
        goal_->lookedAgain = true;
        goal_->tries = 0;
        say(t, "the view onto " + goal_->name + " meets " + hit.object->name() +
                   ", opened now: looking for a spot again");
        phase_ = Phase::Idle;
        return;
    }
    ++goal_->tries;
    say(t, std::string("the view onto ") + goal_->name + " is blocked by " +
               (seen ? hit.object->name() + " (" + hit.object->tag() + ") at " + fmt(hit.point) + " from " +
                           fmt(eye)
                     : std::string("nothing in reach")) +
               ", trying another spot");
    phase_ = Phase::Idle;
}

// The item lies behind a lock or machine: on a route, working it becomes a step of the route.
void Bot::keptBehind(GameObject* lock, double t) {
    if (!*anchor_) {
        skipGoal("behind " + lock->name() + " (" + lock->tag() + "), which needs an item use");
        return;
    }
    say(t, goal_->name + " lies behind " + lock->name() + " (" + lock->tag() + "): that comes first");
    behind_.push_back({goal_->target, Ref<GameObject>(lock)});
    if (std::none_of(keepers_.begin(), keepers_.end(), [&](const Ref<GameObject>& k) { return k == lock; }))
        keepers_.push_back(lock);
    goal_.reset();
    phase_ = Phase::Idle;
}

// The route's next step: a lock or machine the hand can work now (with nothing, or with what it
// carries), else the nearest item that a lock still needs.
bool Bot::pickRouteGoal(double t) {
    GameObject* anchor = find(anchor_);
    GameObject* gc = find("GameController");
    InventoryController* inv = gc ? gc->getComponent<InventoryController>() : nullptr;
    if (!anchor || !inv) {
        giveUp(std::string("the house has no ") + (anchor ? "GameController" : anchor_));
        return false;
    }
    std::vector<GameObject*> targets;
    std::vector<GameObject*> below{anchor};
    for (size_t i = 0; i < below.size(); ++i) {
        GameObject* o = below[i];
        if (!o->activeInHierarchy()) continue;
        if (PickUp::useRowFor(o->tag())) targets.push_back(o);
        for (GameObject* c : o->children()) below.push_back(c);
    }
    // The way out itself comes last, once every other lock is gone.
    bool others =
        std::any_of(targets.begin(), targets.end(), [](GameObject* o) { return o->tag() != "LeaveHouse"; });
    if (others) std::erase_if(targets, [](GameObject* o) { return o->tag() == "LeaveHouse"; });
    for (const Ref<GameObject>& k : keepers_)
        if (k && k->activeInHierarchy() && PickUp::useRowFor(k->tag())) targets.push_back(k.get());
    std::erase_if(notYet_,
                  [&](const std::pair<Ref<GameObject>, double>& n) { return !n.first || n.second < t; });
    if (targets.empty()) {
        giveUp("nothing is left to work at " + std::string(anchor_) + " and the way out did not open");
        return false;
    }

    Vec3 from = feet();
    auto length = [&](Vec3 at) {
        auto near = floorUnder(at, fullReach_);
        auto r = near ? reach(from, *near, 0.5f) : std::nullopt;
        return r ? r->length + flat(*near, at) : 1e6f;
    };
    auto waiting = [&](GameObject* o) {
        return std::any_of(notYet_.begin(), notYet_.end(), [&](const auto& n) { return n.first == o; });
    };
    auto lengthTo = [&](Vec3 p) -> std::optional<float> {
        auto r = reach(from, p, 0.5f);
        return r ? std::optional<float>(r->length) : std::nullopt;
    };
    // Asked of every lock each frame while the route waits: an answer holds for a second.
    std::erase_if(sightSeen_, [&](const SightSeen& s) { return !s.of || s.until < t; });
    auto inSight = [&](GameObject* o) {
        for (const SightSeen& s : sightSeen_)
            if (s.of == o) return s.seen;
        bool low = false;
        Vec3 at = o->transform().position();
        auto spot = standSpot(from, at, o, 0, low, lengthTo, fullReach_, true);
        Vec3 eye = spot ? *spot + Vec3{0, low ? kEyeCrouched : kEyeStanding, 0} : Vec3{};
        Physics::RaycastHit hit;
        bool seen = spot && (!Physics::linecast(eye, at, hit, 256) || sameThing(hit.object, o));
        sightSeen_.push_back({Ref<GameObject>(o), t + 1.0, seen});
        return seen;
    };
    GameObject* work = nullptr;
    float workLength = 1e9f;
    for (GameObject* o : targets) {
        const PickUp::UseRow* row = PickUp::useRowFor(o->tag());
        if (waiting(o) || (row->needs && !(inv->*row->needs))) continue;
        // A lock no spot on the mesh sees yet (behind the shut cage) waits for what opens the way.
        if (!inSight(o)) continue;
        if (float l = length(o->transform().position()); l < workLength) work = o, workLength = l;
    }
    if (work) {
        const PickUp::UseRow* row = PickUp::useRowFor(work->tag());
        goal_ = Goal{};
        goal_->use = true;
        goal_->target = work;
        goal_->name = work->name();
        goal_->tag = work->tag();
        goal_->at = work->transform().position();
        goal_->control = row->shows == PickUp::UseShows::TurnButton ? "SpinnButton" : kHand;
        say(t, "working " + goal_->name + " (" + goal_->tag + ") at " + fmt(goal_->at) +
                   (row->needs ? " with what the hand holds" : ""));
        phase_ = Phase::Idle;
        return true;
    }
    // The nearest item that a lock needs.
    GameObject* fetch = nullptr;
    float fetchLength = 1e9f;
    std::string forLock;
    for (GameObject* o : targets) {
        const PickUp::UseRow* row = PickUp::useRowFor(o->tag());
        // An item for a lock not yet in sight would only be dropped for the next one taken.
        if (waiting(o) || !row->needs || !inSight(o)) continue;
        for (GameObject* item : engine_->scene().ordered()) {
            if (!item->activeInHierarchy() || item->tag() != PickUp::itemTagOf(row->needs)) continue;
            // Not while the lock it lies behind still holds (it would be found behind it again).
            if (skipped(item) || behindHeldLock(item)) continue;
            if (float l = length(item->transform().position()); l < fetchLength)
                fetch = item, fetchLength = l, forLock = o->name() + " (" + o->tag() + ")";
        }
    }
    // Behind a grate that opens to a shot: a loaded weapon first, then the shot.
    if (fetch && fetchLength >= 1e6f && planShot(t, fetch, length)) return true;
    if (!fetch || fetchLength >= 1e6f) {
        // No path to what is needed: something that works with the bare hand (the diary that
        // moves the bookcase) may open a way. The house settles for a while after each.
        if (t < settleUntil_) return false;
        if (GameObject* free = freeUse(*anchor, inSight, length)) {
            tried_.push_back(free);
            skipped_.clear();  // ways may open: what had no path gets another try
            goal_ = Goal{};
            goal_->use = true;
            goal_->target = free;
            goal_->name = free->name();
            goal_->tag = free->tag();
            goal_->at = free->transform().position();
            goal_->control = kHand;
            say(t, "no way to " + (fetch ? fetch->name() : std::string("what is needed")) + ": trying " +
                       free->name() + " (" + free->tag() + ") at " + fmt(goal_->at) +
                       ", which needs no item");
            phase_ = Phase::Idle;
            return true;
        }
    }
    if (!fetch) {
        // Only locks that give later are left, or what was just worked still moves: wait.
        if (!notYet_.empty() || t < settleUntil_) return false;
        std::string locks, why;
        for (GameObject* o : targets) locks += " " + o->name() + " (" + o->tag() + ")";
        for (const std::string& g : given_) why += "; " + g;
        giveUp("no item that works what is left is to be had:" + locks + why);
        return false;
    }
    goal_ = Goal{};
    goal_->target = fetch;
    goal_->name = fetch->name();
    goal_->tag = fetch->tag();
    goal_->at = frontOf(*fetch);
    say(t, "fetching " + goal_->name + " (" + goal_->tag + ") at " + fmt(goal_->at) + " for " + forLock);
    phase_ = Phase::Idle;
    return true;
}

// A use target away from the route's own locks that needs no item and has not been tried, in
// sight and on a path from here (the nearest).
GameObject* Bot::freeUse(GameObject& anchor, const std::function<bool(GameObject*)>& inSight,
                         const std::function<float(Vec3)>& length) const {
    GameObject* best = nullptr;
    float bestLength = 1e6f;
    for (GameObject* o : engine_->scene().ordered()) {
        const PickUp::UseRow* row = o->activeInHierarchy() ? PickUp::useRowFor(o->tag()) : nullptr;
        if (!row || row->needs || sameThing(o, &anchor)) continue;
        if (std::any_of(tried_.begin(), tried_.end(), [&](const Ref<GameObject>& d) { return d == o; }))
            continue;
        if (float l = length(o->transform().position()); l < bestLength && inSight(o))
            best = o, bestLength = l;
    }
    return best;
}

// Runs from an enemy the bot sees (or that chases it) to the way point that keeps it farthest.
bool Bot::flee(Engine& engine, double t) {
    Vec3 eye = eye_->position();
    Vec3 feet = this->feet();
    GameObject* threat = nullptr;
    for (const char* name : kEnemies) {
        GameObject* e = find(name);
        if (!e || !e->activeInHierarchy() || !enemyState(e).present) continue;
        bool chasing = false;
        if (auto* m = e->getComponent<EnemyAIMorgla>())
            chasing = m->enabled() && (m->seePlayer || m->morglaIsFollow);
        if (auto* k = e->getComponent<EnemyAIKrumlo>())
            chasing = k->enabled() && (k->seePlayer || k->morglaIsFollow);
        Vec3 head = e->transform().position() + Vec3{0, 1.6f, 0};
        float d = glm::length(head - eye);
        Physics::RaycastHit hit;
        bool inSight = d < 14 && (!Physics::linecast(eye, head, hit) || sameThing(hit.object, e));
        if (chasing || (inSight && d < 10)) {
            threat = e;
            threatHunts_ = chasing;
            break;
        }
    }
    // An enemy in sight that does not hunt the bot and will not see it where it goes is no
    // threat: running would show it. One that would see it: the bot hides or slips out of its way.
    if (threat && !threatHunts_ && fleeUntil_ < 0 && unseenHere(engine, t, threat)) {
        if (!goingToCover_) return false;
        return true;
    }
    if (threat) seenAt_ = t;
    if (threat && fight(engine, threat, t)) return true;
    if (!threat && (fleeUntil_ < 0 || t - seenAt_ > 4)) {
        if (fleeUntil_ >= 0) {
            say(t, "lost sight of " + fleeFrom_ + ", back to " +
                       (goal_ ? goal_->name : std::string("the route")));
            fleeUntil_ = -1;
            phase_ = Phase::Idle;
        }
        return false;
    }
    if (threat && (fleeUntil_ < 0 || t > fleeUntil_ || path_.empty())) {
        // Choose again every two seconds while it is in sight.
        Vec3 danger = threat->transform().position();
        auto from = onMesh(feet);
        float bestScore = -1e9f;
        std::vector<Vec3> best;
        for (GameObject* o : engine.scene().ordered()) {
            const std::string& n = o->name();
            if (n.rfind("Nav", 0) != 0 || n.size() > 12) continue;
            Vec3 wp = o->transform().position();
            if (!from) break;
            NavPath p = pathFrom(feet, wp, 1.5f);
            if (p.corners.size() < 2 || !reaches(p, p.corners.back(), 1.0f) ||
                glm::length(p.corners.back() - wp) > 1.5f)
                continue;
            Vec3 first = p.corners[1] - feet;
            Vec3 toward = danger - feet;
            first.y = toward.y = 0;
            float along = glm::length(first) > 0.01f && glm::length(toward) > 0.01f
                              ? glm::dot(glm::normalize(first), glm::normalize(toward))
                              : 0;
            // A place the player reaches well before the enemy does, the farther from it the better.
            NavPath theirs = Navigation::calculatePath(danger, wp);
            float lead = (theirs.corners.empty() ? 50 : theirs.length()) - p.length();
            float score = lead + 0.3f * flat(wp, danger) - (along > 0.3f ? 20 * along : 0);
            if (score > bestScore) bestScore = score, best = p.corners;
        }
        if (best.size() < 2) return false;
        // The same place by a way that creaks nowhere, unless that way is much longer.
        if (NavPath q = quietPath(feet, best.back(), 0.5f); reaches(q, best.back(), 0.5f) &&
                                                            noiseHits(q.corners) < noiseHits(best) &&
                                                            q.length() < 1.4f * NavPath{best, true}.length())
            best = q.corners;
        if (fleeUntil_ < 0)
            say(t, "running from " + threat->name() + (threatHunts_ ? " (it hunts)" : " (in sight)") +
                       " at " + fmt(danger) + " to " + fmt(best.back()));
        fleeFrom_ = threat->name();
        fleeUntil_ = t + 2;
        path_ = best;
        corner_ = 1;
        if (crouched_) {
            press(kCrouch, t);
            crouched_ = false;
        }
    }
    openDoorsInTheWay(engine, t);
    while (corner_ + 1 < path_.size() && flat(feet, path_[corner_]) < 0.45f) ++corner_;
    if (corner_ + 1 >= path_.size() && flat(feet, path_[corner_]) < 0.4f) {
        pendingStick_ = {0, 0};
        pendingLook_ = {0, 0};
    } else {
        steerTowards(path_[corner_], 1.0f);
    }
    setAxis(kStick, pendingStick_.x, pendingStick_.y, t);
    setAxis(kLook, pendingLook_.x, pendingLook_.y, t);
    return true;
}

// ---- Keeping quiet ------------------------------------------------------------------------------

// The noise makers the body can set off, read again every two seconds (pieces fall and are put
// back; the day's board set is the one switched on).
void Bot::readNoiseMakers(Scene& scene, double t) {
    if (t - noisyRead_ < 2 && !noisy_.empty()) return;
    noisyRead_ = t;
    noisy_.clear();
    for (GameObject* o : scene.ordered()) {
        if (!o->activeInHierarchy()) continue;
        auto* board = o->getComponent<MorglaHear>();
        auto* piece = o->getComponent<activateRigi>();
        auto* clock = o->getComponent<klockaTrigger>();
        bool makes =
            (board && board->enabled()) || (piece && piece->enabled()) || (clock && clock->enabled());
        if (!makes) continue;
        for (BoxCollider* box : o->getComponents<BoxCollider>()) {
            if (!box->enabled() || !box->isTrigger()) continue;
            Noisy n{Vec3{std::numeric_limits<float>::max()}, Vec3{-std::numeric_limits<float>::max()}};
            for (int c = 0; c < 8; ++c) {
                Vec3 corner = box->center() +
                              0.5f * box->size() *
                                  Vec3{c & 1 ? 1.0f : -1.0f, c & 2 ? 1.0f : -1.0f, c & 4 ? 1.0f : -1.0f};
                Vec3 w = o->transform().transformPoint(corner);
                n.lo = glm::min(n.lo, w);
                n.hi = glm::max(n.hi, w);
            }
            noisy_.push_back(n);
        }
    }
}

bool Bot::noisyAt(Vec3 feet) const {
    return std::any_of(noisy_.begin(), noisy_.end(),
                       [&](const Noisy& n) { return inside(feet, n.lo, n.hi, kBodyMargin); });
}

// The noise boxes a path passes through, other than one the body stands in already or the
// path ends in (the goal itself may lie there).
int Bot::noiseHits(const std::vector<Vec3>& corners) const {
    if (corners.empty()) return 0;
    int hits = 0;
    for (const Noisy& n : noisy_) {
        if (inside(corners.front(), n.lo, n.hi, kBodyMargin) ||
            inside(corners.back(), n.lo, n.hi, kBodyMargin))
            continue;
        for (size_t i = 0; i + 1 < corners.size(); ++i)
            if (segmentMeets(corners[i], corners[i + 1], n.lo, n.hi, kBodyMargin)) {
                ++hits;
                break;
            }
    }
    return hits;
}

// A path like pathFrom's that goes around the noise makers: by one point beside the first box in
// the way, or by two when a second box lies on the rest of it. The shortest quiet one wins; with
// none, the one that sets off the fewest.
NavPath Bot::quietPath(Vec3 from, Vec3 to, float within) const {
    NavPath direct = pathFrom(from, to, within);
    if (!reaches(direct, to, within) || noiseHits(direct.corners) == 0) return direct;
    auto firstBox = [&](const std::vector<Vec3>& c) -> const Noisy* {
        for (size_t i = 0; i + 1 < c.size(); ++i)
            for (const Noisy& n : noisy_) {
                if (inside(c.front(), n.lo, n.hi, kBodyMargin) || inside(c.back(), n.lo, n.hi, kBodyMargin))
                    continue;
                if (segmentMeets(c[i], c[i + 1], n.lo, n.hi, kBodyMargin)) return &n;
            }
        return nullptr;
    };
    // Points on the mesh around a box, a step, two and three out, clear of every noise box.
    auto around = [&](const Noisy& n) {
        std::vector<Vec3> out;
        const Vec3 mid = 0.5f * (n.lo + n.hi);
        for (float out_by : {kDetour, kDetour + 1.0f, kDetour + 2.2f}) {
            const float xs[3] = {n.lo.x - out_by, mid.x, n.hi.x + out_by};
            const float zs[3] = {n.lo.z - out_by, mid.z, n.hi.z + out_by};
            for (int i = 0; i < 9; ++i) {
                if (i == 4) continue;  // the middle is the box itself
                auto p = Navigation::samplePosition(Vec3{xs[i % 3], from.y, zs[i / 3]}, 0.5f);
                if (p && std::abs(p->y - from.y) < 1.0f && !noisyAt(*p)) out.push_back(*p);
            }
        }
        return out;
    };
    NavPath best = direct;
    int bestHits = noiseHits(direct.corners);
    float bestLength = direct.length();
    auto consider = [&](const NavPath& p) {
        if (!reaches(p, to, within)) return;
        int hits = noiseHits(p.corners);
        float length = p.length();
        if (hits < bestHits || (hits == bestHits && length < bestLength))
            best = p, bestHits = hits, bestLength = length;
    };
    const Noisy* box = firstBox(direct.corners);
    if (!box) return direct;
    // One point beside the first box in the way; then, for the best dozen that still pass one,
    // a second point beside the next box on the rest of the way.
    struct Leg {
        NavPath leg, rest;
        int hits;
        float length;
    };
    std::vector<Leg> legs;
    for (Vec3 a : around(*box)) {
        NavPath leg = pathFrom(from, a, 0.4f);
        if (!reaches(leg, a, 0.4f)) continue;
        NavPath rest = Navigation::calculatePath(a, to);
        NavPath whole = joined(leg, rest);
        consider(whole);
        if (bestHits == 0) continue;
        if (reaches(whole, to, within)) legs.push_back({leg, rest, noiseHits(whole.corners), whole.length()});
    }
    if (bestHits == 0) return best;
    std::sort(legs.begin(), legs.end(), [](const Leg& x, const Leg& y) {
        return x.hits != y.hits ? x.hits < y.hits : x.length < y.length;
    });
    if (legs.size() > 12) legs.resize(12);
    for (const Leg& l : legs) {
        const Noisy* second = firstBox(l.rest.corners);
        if (!second) continue;
        const Vec3 a = l.leg.corners.back();
        for (Vec3 b : around(*second)) {
            NavPath mid = Navigation::calculatePath(a, b);
            if (!reaches(mid, b, 0.4f)) continue;
            consider(joined(joined(l.leg, mid), Navigation::calculatePath(b, to)));
        }
    }
    return best;
}

// The carried item goes down on the nearest rug the bot reaches quietly (a drop on bare floor is
// heard); with none near, the hand swaps it where it stands.
bool Bot::pickRugGoal(double t) {
    GameObject* gc = find("GameController");
    InventoryController* inv = gc ? gc->getComponent<InventoryController>() : nullptr;
    if (!inv || !inv->carried() || !engine_) return false;
    // The search is costly: after one that found no rug, the next waits a while.
    if (t - rugSearched_ < 10) return false;
    GameObject* best = nullptr;
    // Farther than this, the noise is the lesser cost; on a route, what is carried may be needed by
    // a lock later, and on a rug it lies where the bot finds it again (on bare floor by a wall the
    // view may not reach it), even if the way there passes a noise maker.
    float bestLength = *anchor_ ? 150.0f : 35.0f;
    Vec3 bestAt{}, bestStand{};
    for (GameObject* o : engine_->scene().ordered()) {
        if (!o->activeInHierarchy() || o->tag() != "matta") continue;
        if (std::any_of(droppedOn_.begin(), droppedOn_.end(),
                        [&](const Ref<GameObject>& r) { return r == o; }))
            continue;
        auto* box = o->getComponent<BoxCollider>();
        if (!box) continue;
        Vec3 top = o->transform().transformPoint(box->center() + Vec3{0, 0.5f * box->size().y, 0});
        auto middle = Navigation::samplePosition(top, 1.5f);
        if (!middle || std::abs(middle->y - top.y) > 0.6f) continue;
        if (NavPath way = pathFrom(feet(), *middle, 1.5f);
            !reaches(way, *middle, 1.5f) || way.length() > bestLength + 2)
            continue;
        // A spot about a metre from its middle: the view onto the middle puts the hand's drop
        // point over the rug.
        for (float r : {1.1f, 0.9f, 1.3f})
            for (int a = 0; a < 12; ++a) {
                float ang = a * 30 * math::kDeg2Rad;
                auto spot =
                    Navigation::samplePosition(top + Vec3{std::sin(ang) * r, 0, std::cos(ang) * r}, 0.25f);
                if (!spot || std::abs(spot->y - top.y) > 0.4f || noisyAt(*spot)) continue;
                NavPath p = quietPath(feet(), *spot, 0.4f);
                if (!reaches(p, *spot, 0.4f) || (noiseHits(p.corners) > 0 && !*anchor_)) continue;
                if (float l = p.length(); l < bestLength)
                    best = o, bestLength = l, bestAt = top, bestStand = *spot;
            }
    }
    if (!best) {
        rugSearched_ = t;
        return false;
    }
    std::string next = goal_ ? goal_->name : "";
    goal_ = Goal{};
    goal_->drop = true;
    goal_->target = best;
    goal_->name = best->name();
    goal_->tag = best->tag();
    goal_->at = bestAt;
    goal_->stand = bestStand;
    say(t,
        "putting the carried item down on " + best->name() + " at " + fmt(bestAt) + " before taking " + next);
    phase_ = Phase::Idle;
    return true;
}

// At the rug: the view onto its middle, then the drop button.
void Bot::aimDrop(Engine& engine, double t) {
    GameObject* gc = find("GameController");
    InventoryController* inv = gc ? gc->getComponent<InventoryController>() : nullptr;
    auto finish = [&](const std::string& line) {
        say(t, line);
        droppedOn_.push_back(goal_->target);
        goal_.reset();
        phase_ = Phase::Idle;
        setAxis(kLook, 0, 0, t);
    };
    if (!inv || !inv->carried()) return finish("the hand is empty: put down on " + goal_->name);
    Transform& body = player_->transform();
    Vec3 eye = eye_->position();
    float yawErr = wrap(yawTo(eye, goal_->at) - body.eulerAngles().y);
    float wantPitch = std::atan2(goal_->at.y - eye.y, flat(eye, goal_->at)) * math::kRad2Deg;
    float turn = std::clamp(yawErr * 0.35f / std::max(1.0f, yawSpeed_ * 5 / 60), -1.0f, 1.0f);
    setAxis(kStick, 0, 0, t);
    setAxis(kLook, turn, lookPitch(wantPitch), t);
    bool onIt = std::abs(yawErr) < 3 && std::abs(wantPitch - pitch_) < 3;
    if (!onIt && t - phaseSince_ < 5) return;
    if (!engine.controls().find("DropButton")) return finish("no drop button by " + goal_->name);
    press("DropButton", t);
    finish("dropping the carried item on " + goal_->name);
}

// ---- Keeping out of reach -----------------------------------------------------------------------

// Under a bed or in a coffin: out again once no enemy has come near for a while.
bool Bot::stayHidden(Engine& engine, double t) {
    if (!hidden_) return false;
    Vec3 feet = this->feet();
    for (const char* name : kEnemies) {
        GameObject* e = find(name);
        EnemyState s = enemyState(e);
        if (!s.present) continue;
        Vec3 at = e->transform().position();
        if (s.chasing || (s.moving && flat(at, feet) < 10 && std::abs(at.y - feet.y) < 2.5f)) calmSince_ = t;
    }
    // Nobody close, hunting or about to see the spot it comes out at.
    if (!safeToComeOut(engine, t)) calmSince_ = t;
    bool calm = t - calmSince_ > 4 && t - hiddenSince_ > 4;
    if ((calm || t - hiddenSince_ > 120) && engine.controls().find(coverButton_)) {
        say(t, calm ? "nobody near any more: coming out" : "hidden two minutes: coming out");
        press(coverButton_, t);
        hidden_ = false;
        coverUntil_ = t + 8;  // no hiding again at once
        goal_.reset();
        phase_ = Phase::Idle;
        path_.clear();
        return true;
    }
    return true;
}

// An enemy comes this way, not hunting the bot yet: it slips into the nearest hiding place it
// reaches well before the enemy, and waits there.
bool Bot::seekCover(Engine& engine, double t) {
    Vec3 feet = this->feet();
    GameObject* coming = nullptr;
    bool chased = false;
    float comingLength = 1e9f;
    const bool measure = t - enemyWasAt_ > 0.5;
    for (const char* name : kEnemies) {
        GameObject* e = find(name);
        EnemyState s = enemyState(e);
        if (!s.present) continue;
        chased = chased || s.chasing;
        if (s.hearing != heard_[name]) {
            heard_[name] = s.hearing;
            if (s.hearing) say(t, std::string(name) + " heard something");
        }
        Vec3 at = e->transform().position();
        if (std::abs(at.y - feet.y) > 2.5f) continue;
        if (!measure) continue;
        NavPath p = Navigation::calculatePath(at, feet);
        float length = p.complete ? p.length() : 1e6f;
        auto was = enemyWas_.find(name);
        bool nearer = was != enemyWas_.end() && was->second - length > 0.25f;
        enemyWas_[name] = length;
        if (s.moving && length < 11 && (nearer || length < 5 || s.hearing) && length < comingLength)
            coming = e, comingLength = length;
    }
    if (measure) enemyWasAt_ = t;
    bool seen = false;  // some enemy sees the bot this moment: hiding now would be found
    for (const char* name : kEnemies)
        if (GameObject* e = find(name); e && enemyState(e).present) {
            if (auto* m = e->getComponent<EnemyAIMorgla>(); m && m->seePlayer) seen = true;
            if (auto* k = e->getComponent<EnemyAIKrumlo>(); k && k->seePlayer) seen = true;
        }
    if (goingToCover_) {
        if (seen || t > coverUntil_) {
            say(t, seen ? "seen on the way to hide" : "did not reach the hiding place in time");
            goingToCover_ = false;
            coverUntil_ = t + 4;
            path_.clear();
            phase_ = Phase::Idle;
            return false;
        }
        if (coverButton_.empty() && !path_.empty() && flat(feet, path_.back()) < 0.4f) {
            // Slipped out of the way to a spot nobody will see: the walk plans again from here.
            say(t, "out of the way at " + fmt(feet));
            goingToCover_ = false;
            coverUntil_ = t + 2;
            path_.clear();
            phase_ = Phase::Idle;
            setAxis(kStick, 0, 0, t);
            setAxis(kLook, 0, 0, t);
            return true;
        }
        if (!coverButton_.empty() && engine.controls().find(coverButton_)) {
            setAxis(kStick, 0, 0, t);
            setAxis(kLook, 0, 0, t);
            press(coverButton_, t);
            say(t, "hiding (" + coverButton_ + ")");
            goingToCover_ = false;
            hidden_ = true;
            hiddenSince_ = calmSince_ = t;
            return true;
        }
        followPath(engine, t);
        return true;
    }
    if (chased || !coming || t < coverUntil_) return false;
    Vec3 danger = coming->transform().position();
    float bestLength = 14;
    std::vector<Vec3> best;
    std::string button;
    for (const HidingPlace& h : hidingPlaces(engine, feet)) {
        NavPath ours = quietPath(feet, h.spot, 0.5f);
        if (!reaches(ours, h.spot, 0.5f) || ours.length() >= bestLength) continue;
        NavPath theirs = Navigation::calculatePath(danger, h.spot);
        float lead = (theirs.complete ? theirs.length() : 50) - ours.length();
        if (lead < 3) continue;
        bestLength = ours.length();
        best = ours.corners;
        button = h.button;
    }
    if (best.empty()) return false;
    say(t, coming->name() + " comes this way (" + std::to_string(int(comingLength)) + " m): hiding at " +
               button + ", " + fmt(best.back()));
    goToCover(engine, t, best, button, bestLength);
    return true;
}

std::vector<Bot::HidingPlace> Bot::hidingPlaces(Engine& engine, Vec3 feet) const {
    std::vector<HidingPlace> places;
    for (GameObject* o : engine.scene().ordered()) {
        auto* place = o->getComponent<bedTrigger>();
        auto* box = o->getComponent<BoxCollider>();
        if (!place || !box || !place->button || !o->activeInHierarchy()) continue;
        Vec3 centre = o->transform().transformPoint(box->center());
        auto spot = Navigation::samplePosition(centre, 1.5f);
        if (spot && std::abs(spot->y - feet.y) <= 2.5f) places.push_back({*spot, place->button->name()});
    }
    return places;
}

void Bot::goToCover(Engine& engine, double t, std::vector<Vec3> path, const std::string& button,
                    float length) {
    coverButton_ = button;
    goingToCover_ = true;
    coverUntil_ = t + length / 2 + 6;
    path_ = std::move(path);
    corner_ = path_.size() > 1 ? 1 : 0;
    if (crouched_) {
        press(kCrouch, t);
        crouched_ = false;
    }
    followPath(engine, t);
}

// Cornered by a hunting enemy with a weapon in the hand: the view onto it and the fire button.
bool Bot::fight(Engine& engine, GameObject* threat, double t) {
    struct Weapon {
        const char* button;
        float reach;
    };
    // The shotgun's shot and the taser's dart reach far; the spray only an arm's length or two.
    static const Weapon kWeapons[] = {{"ShootButton", 6}, {"ShootTaserButton", 6}, {"SprayButton", 2.2f}};
    EnemyState s = enemyState(threat);
    if (!s.chasing) return false;
    Vec3 eye = eye_->position();
    Vec3 at = threat->transform().position() + Vec3{0, 1.3f, 0};
    const Weapon* weapon = nullptr;
    for (const Weapon& w : kWeapons)
        if (engine.controls().find(w.button) && glm::length(at - eye) < w.reach) {
            weapon = &w;
            break;
        }
    if (!weapon) return false;
    Physics::RaycastHit hit;
    if (Physics::linecast(eye, at, hit) && !sameThing(hit.object, threat))
        return false;  // not in the line of fire
    Transform& body = player_->transform();
    float yawErr = wrap(yawTo(eye, at) - body.eulerAngles().y);
    float wantPitch = std::atan2(at.y - eye.y, flat(eye, at)) * math::kRad2Deg;
    float turn = std::clamp(yawErr * 0.35f / std::max(1.0f, yawSpeed_ * 5 / 60), -1.0f, 1.0f);
    setAxis(kStick, 0, 0, t);
    setAxis(kLook, turn, lookPitch(wantPitch), t);
    if (std::abs(yawErr) < 4 && std::abs(wantPitch - pitch_) < 6 && t - lastShot_ > 1.0) {
        say(t, std::string("cornered by ") + threat->name() + ": " + weapon->button);
        press(weapon->button, t);
        lastShot_ = t;
    }
    return true;
}

// Follows path_ corner by corner with the stick (the way to a hiding place).
void Bot::followPath(Engine& engine, double t) {
    openDoorsInTheWay(engine, t);
    Vec3 feet = this->feet();
    if (path_.empty()) return;
    while (corner_ + 1 < path_.size() && flat(feet, path_[corner_]) < 0.45f) ++corner_;
    if (corner_ + 1 >= path_.size() && flat(feet, path_[corner_]) < 0.25f) {
        pendingStick_ = {0, 0};
        pendingLook_ = {0, 0};
    } else {
        steerTowards(path_[corner_],
                     corner_ + 1 >= path_.size() && flat(feet, path_[corner_]) < 1.0f ? 0.4f : 1.0f);
    }
    setAxis(kStick, pendingStick_.x, pendingStick_.y, t);
    setAxis(kLook, pendingLook_.x, pendingLook_.y, t);
}

}  // namespace morgla

namespace morgla {

namespace {
constexpr float kFar = std::numeric_limits<float>::infinity();
constexpr const char* kClimb = "ClimbButton";
const char* const kLockedTags[] = {"innerdoorLocked", "playerLockedDoor", "steeldoorLocked"};
}  // namespace

// The ways the house has, read from its objects (each only if all of it is there).
void Bot::findWays(Scene& scene, double t) {
    if (waysOf_ == &scene && t - waysRead_ < 5) return;
    // Locked doors change as keys turn: read them again every few seconds.
    lockedDoors_.clear();
    for (GameObject* o : scene.ordered())
        if (o->activeInHierarchy() &&
            std::find(std::begin(kLockedTags), std::end(kLockedTags), o->tag()) != std::end(kLockedTags)) {
            Vec3 c = frontOf(*o);
            lockedDoors_.push_back({c - Vec3{0.5f, 1.0f, 0.5f}, c + Vec3{0.5f, 1.0f, 0.5f}});
        }
    // A shut grate is a locked door until its target is shot (the mesh runs through it).
    readGrates(scene);
    for (const Grate& g : grates_) lockedDoors_.push_back({g.lo, g.hi});
    waysRead_ = t;
    legsAt_ = -100;
    if (waysOf_ == &scene && !ways_.empty()) return;
    waysOf_ = &scene;
    ways_.clear();
    crawlHoles_.clear();
    auto add = [&](Way::Kind kind, const std::string& name, std::optional<Vec3> from, std::optional<Vec3> to,
                   Vec3 look, float cost) {
        if (from && to) ways_.push_back({kind, name, *from, *to, look, cost});
    };
    GameObject* ladder = find("Ladder");
    GameObject* top = find("LadderTop");
    if (ladder && top && ladder->compareTag("ladder")) {
        // The foot a step before the rungs; the top a step past the hatch, where the walk-off ends.
        Vec3 l = ladder->transform().position(), up = top->transform().position();
        float floor = up.y - 2.4f;
        add(Way::Kind::Climb, "the attic ladder", onMesh(l + Vec3{0, 0, -1.3f}),
            Navigation::samplePosition({l.x, floor, up.z + 1.3f}, 0.6f), l, 12);
        add(Way::Kind::Drop, "the ladder's hatch",
            Navigation::samplePosition({l.x, floor, up.z + 0.9f}, 0.6f), onMesh(l + Vec3{0, 0, -0.6f}),
            {l.x, floor, l.z - 0.6f}, 6);
    }
    GameObject* out = find("CanJumpOut");
    GameObject* in = find("CanJumpIn");
    GameObject* window = find("Window");
    GameObject* outPos = find("PlayerOutPos");
    GameObject* inPos = find("PlayerInPos");
    if (out && in && window && outPos && inPos) {
        Vec3 w = frontOf(*window);
        add(Way::Kind::Jump, "out of the window", onMesh(out->transform().position() - Vec3{0, 1.5f, 0}),
            onMesh(outPos->transform().position() - Vec3{0, 1.2f, 0}), w, 8);
        add(Way::Kind::Jump, "in at the window", onMesh(in->transform().position() - Vec3{0, 1.5f, 0}),
            onMesh(inPos->transform().position() - Vec3{0, 1.2f, 0}), w, 8);
    }
    if (GameObject* hole = find("CrawlHole")) {
        // Through along its narrower side, from a step before it to a step past it.
        Vec3 c = hole->transform().position() - Vec3{0, 0.9f, 0};
        auto* box = hole->getComponent<BoxCollider>();
        Vec3 size = box ? box->size() : Vec3{1, 1, 1};
        Vec3 across = size.x < size.z ? Vec3{1.4f, 0, 0} : Vec3{0, 0, 1.4f};
        add(Way::Kind::Crawl, "the crawl hole", onMesh(c + across), onMesh(c - across), c - across, 6);
        // No walking through it upright: a path from a start a step away may pass it.
        crawlHoles_.push_back(
            {hole->transform().position() - size * 0.5f, hole->transform().position() + size * 0.5f});
        add(Way::Kind::Crawl, "the crawl hole", onMesh(c - across), onMesh(c + across), c + across, 6);
    }
    // Ways whose two ends the mesh joins anyway are no ways.
    // (The mesh's own path: a start a step away may lie through the hole itself.)
    std::erase_if(ways_, [&](const Way& w) {
        NavPath p = Navigation::calculatePath(w.from, w.to);
        return reaches(p, w.to, 0.5f) && !throughLocked(p);
    });
    wayLegs_.assign(ways_.size(), std::vector<float>(ways_.size(), kFar));
    for (size_t i = 0; i < ways_.size(); ++i)
        for (size_t j = 0; j < ways_.size(); ++j)
            wayLegs_[i][j] = directLength(ways_[j].to, ways_[i].from, 0.5f);
    for (const Way& w : ways_)
        say(t, "a way between the mesh's islands: " + w.name + " from " + fmt(w.from) + " to " + fmt(w.to));
}

// Walking the mesh alone. With the ways to choose from, a path through a locked door leads
// nowhere (the backyard is reached by the window); without them the walk finds the door itself.
float Bot::directLength(Vec3 from, Vec3 to, float within) {
    NavPath p = pathFrom(from, to, within);
    if (!reaches(p, to, within)) return kFar;
    // Nobody walks through a locked door or upright through the crawl hole, ways or none.
    return throughLocked(p) ? kFar : p.length();
}

bool Bot::throughLocked(const NavPath& p) const {
    for (const auto* boxes : {&lockedDoors_, &crawlHoles_})
        for (auto& [lo, hi] : *boxes)
            for (size_t i = 0; i + 1 < p.corners.size(); ++i)
                if (segmentMeets(p.corners[i], p.corners[i + 1], lo, hi, 0)) return true;
    return false;
}

// The shortest way there: the mesh alone, or the mesh and the ways between its islands.
std::optional<Bot::Reach> Bot::reach(Vec3 from, Vec3 to, float within) {
    if (float d = directLength(from, to, within); d < kFar) return Reach{d, -1};
    const double now = engine_ ? engine_->unscaledTime() : 0;
    const size_t n = ways_.size();
    if (n == 0 || !useWays_) return std::nullopt;
    if (legsAt_ != now || glm::length(legsFrom_ - from) > 0.05f) {
        legsFrom_ = from;
        legsAt_ = now;
        legsStart_.assign(n, kFar);
        for (size_t i = 0; i < n; ++i)
            if (now - ways_[i].failedAt > 30) legsStart_[i] = directLength(from, ways_[i].from, 0.5f);
    }
    // The cheapest arrival at the end of each way, and the first way taken to get there.
    std::vector<float> at(n, kFar);
    std::vector<int> first(n, -1);
    for (size_t i = 0; i < n; ++i)
        if (legsStart_[i] < kFar) at[i] = legsStart_[i] + ways_[i].cost, first[i] = int(i);
    for (size_t round = 0; round < n; ++round)
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < n; ++j)
                if (at[j] < kFar && now - ways_[i].failedAt > 30 &&
                    at[j] + wayLegs_[i][j] + ways_[i].cost < at[i])
                    at[i] = at[j] + wayLegs_[i][j] + ways_[i].cost, first[i] = first[j];
    std::optional<Reach> best;
    for (size_t i = 0; i < n; ++i) {
        if (at[i] == kFar || (best && at[i] >= best->length)) continue;
        if (float d = directLength(ways_[i].to, to, within); d < kFar && (!best || at[i] + d < best->length))
            best = Reach{at[i] + d, first[i]};
    }
    return best;
}

// The ladder stands in the hall and the mesh runs under it: a path to its foot from behind it
// goes round its side, a step clear of the rails.
NavPath Bot::roundTheLadder(const NavPath& p, const Way& w) const {
    const Vec3 l = w.look;
    const Vec3 lo{l.x - 1.0f, l.y, l.z - 0.3f}, hi{l.x + 1.0f, l.y + 2.0f, l.z + 0.3f};
    bool through = false;
    for (size_t i = 0; i + 1 < p.corners.size(); ++i)
        through = through || segmentMeets(p.corners[i], p.corners[i + 1], lo, hi, 0);
    if (!through) return p;
    const Vec3 knee{0, 0.6f, 0};
    NavPath best;
    for (float side : {-1.0f, 1.0f}) {
        auto behind = onMesh({l.x + side * 1.4f, l.y, l.z + 0.7f});
        auto before = onMesh({l.x + side * 1.4f, l.y, w.from.z});
        if (!behind || !before || Physics::linecast(*behind + knee, *before + knee) ||
            Physics::linecast(*before + knee, w.from + knee))
            continue;
        NavPath a = quietPath(p.corners.front(), *behind, 0.4f);
        if (!reaches(a, *behind, 0.4f)) continue;
        a.corners.push_back(*before);
        a.corners.push_back(w.from);
        if (best.corners.empty() || a.length() < best.length()) best = a;
    }
    return best.corners.empty() ? p : best;
}

// The ladder is not in the mesh (the enemies walk past it): a path that runs through it, from its
// foot after the drop through the hatch or along the upper hall, goes round its nearer end.
NavPath Bot::pastTheLadder(const NavPath& p, float within) const {
    GameObject* ladder = find("Ladder");
    auto* box = ladder && ladder->activeInHierarchy() ? ladder->getComponent<BoxCollider>() : nullptr;
    if (!box || p.corners.size() < 2) return p;
    const Vec3 c = ladder->transform().transformPoint(box->center());
    const Vec3 half = 0.5f * box->size() * ladder->transform().lossyScale();
    const Vec3 lo = c - half, hi = c + half;
    size_t cross = 0;
    while (cross + 1 < p.corners.size() &&
           !segmentMeets(p.corners[cross], p.corners[cross + 1], lo, hi, 0.3f))
        ++cross;
    if (cross + 1 >= p.corners.size()) return p;
    const Vec3 from = p.corners[cross], to = p.corners.back(), knee{0, 0.6f, 0};
    const float side = from.z < c.z ? -1.0f : 1.0f;  // the side the path comes from
    NavPath best;
    for (float end : {-1.0f, 1.0f}) {
        auto near = onMesh({c.x + end * (half.x + 0.8f), from.y, c.z + side * 0.8f});
        auto far = onMesh({c.x + end * (half.x + 0.8f), from.y, c.z - side * 0.8f});
        if (!near || !far || Physics::linecast(from + knee, *near + knee) ||
            Physics::linecast(*near + knee, *far + knee))
            continue;
        NavPath rest = quietPath(*far, to, within);
        if (!reaches(rest, to, within)) continue;
        NavPath a;
        a.complete = true;
        a.corners.assign(p.corners.begin(), p.corners.begin() + cross + 1);
        a.corners.push_back(*near);
        a.corners.insert(a.corners.end(), rest.corners.begin(), rest.corners.end());
        if (best.corners.empty() || a.length() < best.length()) best = a;
    }
    return best.corners.empty() ? p : best;
}

void Bot::wayDone(double t, bool worked, const std::string& why) {
    if (via_ >= 0) {
        Way& w = ways_[via_];
        say(t, (worked ? "took " : "could not take ") + w.name + (why.empty() ? "" : ": " + why));
        if (!worked) w.failedAt = t;
    }
    via_ = -1;
    wayStep_ = wayPresses_ = 0;
    legsAt_ = -100;
    path_.clear();
    trail_.clear();
    phase_ = Phase::Idle;
    setAxis(kStick, 0, 0, t);
    setAxis(kLook, 0, 0, t);
}

// Takes the way the walk led to: the body stands at its start.
void Bot::takeWay(Engine& engine, double t) {
    if (via_ < 0 || via_ >= int(ways_.size())) return wayDone(t, false, "no way");
    const Way& w = ways_[via_];
    Vec3 feet = this->feet();
    Transform& body = player_->transform();
    auto face = [&](Vec3 point, float wantPitch) {
        float err = wrap(yawTo(body.position(), point) - body.eulerAngles().y);
        float turn = std::clamp(err * 0.35f / std::max(1.0f, yawSpeed_ * 5 / 60), -1.0f, 1.0f);
        setAxis(kLook, turn, lookPitch(wantPitch), t);
        return std::abs(err);
    };
    const double since = t - wayAt_;
    switch (w.kind) {
        case Way::Kind::Climb: {
            // Up to the rungs looking at them until the climb button shows, press it, and keep
            // looking at the ladder until the walk-off at the top has put the body on the floor.
            float err = face(w.look, 0);
            auto* climb = player_->getComponentInChildren<PlayerclimbLadder>(true);
            bool climbing = climb && (climb->playerclimbing || climb->playerStartclimbing);
            if (wayStep_ == 0) {
                if (engine.controls().find(kClimb) && err < 5) {
                    setAxis(kStick, 0, 0, t);
                    press(kClimb, t);
                    ++wayPresses_;
                    wayStep_ = 1;
                    wayAt_ = t;
                    say(t, "pressing " + std::string(kClimb) + " at the foot of the ladder");
                } else {
                    setAxis(kStick, 0, err < 10 ? 0.35f : 0, t);
                }
                if (since > 6) wayDone(t, false, "the climb button does not show");
                return;
            }
            setAxis(kStick, 0, 0, t);
            if (feet.y > w.to.y - 0.2f && !climbing && since > 0.5) return wayDone(t, true, "");
            if (!climbing && since > 1.0 && feet.y < w.from.y + 0.3f) {
                // Fell back before the top: once more, then the way is given up for a while.
                if (wayPresses_ >= 2) return wayDone(t, false, "the climb ended before the top");
                wayStep_ = 0;
                wayAt_ = t;
            }
            if (since > 15) wayDone(t, false, "still on the ladder after 15 s");
            return;
        }
        case Way::Kind::Drop: {
            face(w.look, 0);
            setAxis(kStick, 0, feet.y > w.from.y - 0.5f ? 0.6f : 0, t);
            if (feet.y < w.to.y + 0.3f && since > 0.5) return wayDone(t, true, "");
            if (since > 8) wayDone(t, false, "no fall through the hatch");
            return;
        }
        case Way::Kind::Jump: {
            if (wayStep_ == 0) {
                setAxis(kStick, 0, 0, t);
                Vec3 eye = doorRay_ ? doorRay_->position() : eye_->position();
                float wantPitch = std::atan2(w.look.y - eye.y, flat(eye, w.look)) * math::kRad2Deg;
                float err = face(w.look, wantPitch);
                Physics::RaycastHit hit;
                bool onIt = doorRay_ && err < 3 && std::abs(wantPitch - pitch_) < 3 &&
                            Physics::raycast(doorRay_->position(), doorRay_->forward(), hit,
                                             openDoors::kReach, 256) &&
                            hit.object->compareTag("window");
                if (onIt && engine.controls().find(kDoor)) {
                    press(kDoor, t);
                    say(t, "pressing " + std::string(kDoor) + " at the window");
                    wayStep_ = 1;
                    wayAt_ = t;
                } else if (since > 6) {
                    wayDone(t, false, "the door button does not reach the window");
                }
                return;
            }
            setAxis(kStick, 0, 0, t);
            setAxis(kLook, 0, 0, t);
            if (flat(feet, w.to) < 1.0f && since > 1.0) return wayDone(t, true, "");
            if (since > 6) wayDone(t, false, "the jump did not land at " + fmt(w.to));
            return;
        }
        case Way::Kind::Crawl: {
            // Crouched before it (inside there is no standing up), through, and up again past it.
            if (wayStep_ == 0) {
                setAxis(kStick, 0, 0, t);
                setAxis(kLook, 0, 0, t);
                if (!crouched_) {
                    press(kCrouch, t);
                    crouched_ = true;
                }
                wayStep_ = 1;
                wayAt_ = t;
                return;
            }
            if (wayStep_ == 1) {
                if (since < 0.5) return;
                face(w.to, 0);
                setAxis(kStick, 0, 0.8f, t);
                if (flat(feet, w.to) < 0.3f) {
                    setAxis(kStick, 0, 0, t);
                    wayStep_ = 2;
                }
                if (since > 10) wayDone(t, false, "not through after 10 s");
                return;
            }
            setAxis(kStick, 0, 0, t);
            setAxis(kLook, 0, 0, t);
            if (engine.controls().find(kCrouch)) {
                press(kCrouch, t);
                crouched_ = false;
                return wayDone(t, true, "");
            }
            if (t - wayAt_ > 12) wayDone(t, false, "the crouch button does not come back");
            return;
        }
    }
}

}  // namespace morgla
