// The bot keeps out of the enemies' sight: it reads where each enemy stands, where it looks and
// where its agent goes, foresees the next seconds of both walks, and holds still, hides or waits
// until a way is clear before it would walk into an enemy's view. A chase whose sight line it has
// broken ends under a bed or in a coffin.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/bot.h"
#include "app/botShared.h"
#include "engine/camera.h"
#include "engine/navigation.h"
#include "engine/physics.h"
#include "engine/settings.h"
#include "game/days/gameSettings.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/enemies/EnemyEye.h"
#include "game/enemies/EnemyEyeKrumlo.h"
#include "game/enemies/enemySight.h"
#include "game/player/bedTrigger.h"
#include "game/player/playerCrawl.h"

namespace morgla {

namespace {

constexpr float kNever = std::numeric_limits<float>::infinity();
// How fast the bot gets along a path, turns at its corners included (the stick's top band is 5 m/s).
constexpr float kOwnSpeed = 4.0f;
// The sight line ignores layer 10 (glass, bars).
constexpr int kSightMask = ~1024;
// The body's centre above the feet, standing.
constexpr float kCentre = 1.2f;
// Foresight: how far ahead walks are foreseen, and in what steps.
constexpr float kHorizon = 6.0f, kStep = 0.25f;

using botShared::fmt;
using botShared::reaches;

float flatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The point `along` metres down a polyline (its end beyond it), and the way it heads there.
Vec3 alongLine(const std::vector<Vec3>& line, float along, Vec3* heading = nullptr) {
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        Vec3 d = line[i + 1] - line[i];
        float len = glm::length(d);
        if (len < 1e-4f) continue;
        if (heading) *heading = d / len;
        if (along <= len) return line[i] + d * (along / len);
        along -= len;
    }
    return line.empty() ? Vec3{} : line.back();
}

// The enemy's brain as the sight rules need it.
template <class AI>
bool readBrain(GameObject* e, bool& chasing, bool& sees, bool& hiddenFrom) {
    auto* ai = e->getComponent<AI>();
    if (!ai || !ai->enabled()) return false;
    chasing = ai->morglaIsFollow;
    sees = ai->seePlayer;
    hiddenFrom = ai->playerInHole;
    return true;
}

}  // namespace

void Bot::readWatchers(Engine& engine, double t) {
    if (t - watchersRead_ < kStep && !watchers_.empty()) return;
    watchersRead_ = t;
    watchers_.clear();
    // Nobody can be met in Practice, nor an enemy out of play.
    if (GameSettings::difficulty() == GameSettings::Practice) return;
    const int both = Settings::getInt(GameSettings::kMorglaKrumloBoth);
    const int diff = GameSettings::difficulty();
    for (const char* name : {"MorglaParent", "KrumloParent"}) {
        GameObject* e = engine.scene().byPath(name);
        if (!e || !e->activeInHierarchy()) continue;
        Watcher w;
        w.object = e;
        w.name = name;
        bool hiddenFrom = false, known = false;
        Camera* cam = nullptr;
        if (readBrain<EnemyAIMorgla>(e, w.chasing, w.sees, hiddenFrom)) {
            if (both == EnemyAIMorgla::kOutOfPlay) continue;
            known = true;
            if (auto* eye = e->getComponentInChildren<EnemyEye>();
                eye && eye->enabled() && eye->myTransform) {
                w.eyeObject = eye->myTransform.get();
                cam = eye->cam.get();
            }
        } else if (readBrain<EnemyAIKrumlo>(e, w.chasing, w.sees, hiddenFrom)) {
            if (both == EnemyAIKrumlo::kOutOfPlay) continue;
            known = true;
            // Asleep on the sofa his eye is switched off: he sees nothing.
            if (auto* eye = e->getComponentInChildren<EnemyEyeKrumlo>();
                eye && eye->enabled() && eye->myTransform)
                w.eyeObject = eye->myTransform.get();
            if (w.eyeObject) cam = w.eyeObject->getComponent<Camera>();
        }
        if (!known) continue;
        w.at = e->transform().position();
        Vec3 f = e->transform().forward();
        f.y = 0;
        w.facing = glm::length(f) > 1e-3f ? glm::normalize(f) : Vec3{0, 0, 1};
        w.eyeRise = w.eyeObject ? w.eyeObject->transform().position().y - w.at.y : 2.45f;
        w.range = std::sqrt(sightRangeSquared(diff, false, false));
        float fov = cam ? cam->fieldOfView : 70.0f, aspect = cam ? cam->aspect() : 16.0f / 9.0f;
        w.halfHigh = std::tan(0.5f * fov * math::kDeg2Rad);
        w.halfWide = w.halfHigh * aspect;
        // Where its agent is headed, and how fast (it stands while it waits or searches).
        w.route = {w.at};
        if (auto* agent = e->getComponent<NavMeshAgent>(); agent && agent->hasPath()) {
            float v = glm::length(agent->velocity());
            w.speed = v > 0.2f ? std::max(v, agent->speed) : 0;
            if (w.speed > 0) {
                NavPath p = Navigation::calculatePath(w.at, agent->destination());
                if (p.corners.size() > 1) w.route = p.corners;
            }
        }
        watchers_.push_back(std::move(w));
    }
}

// Whether an eye at `eye`, looking along `facing` (flat), would see a body whose centre is at
// `body`: the enemy's near volume counts as sight through anything; else in range, in the view
// and with nothing between (the body itself aside).
bool Bot::wouldSee(const Watcher& w, Vec3 eye, Vec3 facing, Vec3 body) const {
    Vec3 right{facing.z, 0, -facing.x};
    Vec3 feetOfEnemy = eye - Vec3{0, w.eyeRise, 0};
    Vec3 rel = body - feetOfEnemy;
    float ahead = glm::dot(rel, facing), side = glm::dot(rel, right);
    // The near volume: three metres wide, from a metre behind to three ahead (grown by the body).
    if (std::abs(rel.y) < 2.5f && ahead > -1.4f && ahead < 3.4f && std::abs(side) < 1.9f) return true;
    Vec3 d = body - eye;
    if (glm::length(d) >= w.range || !w.eyeObject) return false;
    float z = glm::dot(d, facing);
    if (z <= 0.1f || std::abs(glm::dot(d, right)) > z * w.halfWide || std::abs(d.y) > z * w.halfHigh)
        return false;
    Physics::RaycastHit hit;
    if (!Physics::linecast(eye, body, hit, kSightMask)) return true;
    for (GameObject* p = hit.object; p; p = p->parentObject())
        if (p == player_) return true;
    return false;
}

// The first moment (seconds from now) at which some enemy would see the bot walking `path` from
// corner `from` on (or standing where it is, for an empty path), both walks foreseen; kNever if
// none does within `horizon`.
float Bot::exposure(const std::vector<Vec3>& path, size_t from, float horizon, std::string* who) const {
    std::vector<Vec3> line{feet()};
    for (size_t i = from; i < path.size(); ++i) line.push_back(path[i]);
    for (float s = 0; s <= horizon; s += kStep) {
        Vec3 body = alongLine(line, s * kOwnSpeed) + Vec3{0, kCentre, 0};
        for (const Watcher& w : watchers_) {
            if (!w.eyeObject && !w.chasing) continue;
            Vec3 facing = w.facing;
            Vec3 at = w.speed > 0 ? alongLine(w.route, s * w.speed, &facing) : w.at;
            facing.y = 0;
            facing = glm::length(facing) > 1e-3f ? glm::normalize(facing) : w.facing;
            if (wouldSee(w, at + Vec3{0, w.eyeRise, 0}, facing, body)) {
                if (who) *who = w.name;
                return s;
            }
        }
    }
    return kNever;
}

// Before each step of a walk: the way ahead must stay out of every enemy's view for the next
// seconds. If it would not, the bot holds still where nobody will see it, or hides, or slips
// away; it walks on once the way is clear.
bool Bot::keepOutOfSight(Engine& engine, double t) {
    readWatchers(engine, t);
    if (watchers_.empty() || !goal_ ||
        (phase_ != Phase::Walk && phase_ != Phase::Aim && phase_ != Phase::Wait)) {
        holding_ = false;
        return false;
    }
    for (const Watcher& w : watchers_)
        if (w.chasing || w.sees) return false;  // running is flee's
    if (t - exposureAt_ >= kStep) {
        exposureAt_ = t;
        aheadSeen_ = phase_ == Phase::Walk ? exposure(path_, corner_, kHorizon, &seenBy_) : kNever;
        std::string byHere;
        hereSeen_ = exposure({}, 0, kHorizon + 2, &byHere);
        if (aheadSeen_ == kNever && hereSeen_ != kNever) aheadSeen_ = hereSeen_, seenBy_ = byHere;
        if (hereSeen_ != kNever) seenBy_ = byHere;
    }
    if (aheadSeen_ == kNever) {
        if (holding_) {
            say(t, "the way is out of sight again: on to " + goal_->name);
            holding_ = false;
            lastProgress_ = t;
        }
        return false;
    }
    // An enemy on its way here (its walk ends or passes close by) comes into the room: hide first.
    bool coming = false;
    for (const Watcher& w : watchers_)
        if (w.speed > 0 && std::abs(w.at.y - feet().y) < 2.5f)
            for (float s = 0; s < 10 && !coming; s += 0.5f)
                coming = flatDistance(alongLine(w.route, s * w.speed), feet()) < 8;
    if (hereSeen_ == kNever &&
        !(coming && t >= coverUntil_ && hideFrom(engine, t, "an enemy comes this way"))) {
        // Standing here nobody sees it: let the enemy pass.
        if (!holding_) {
            say(t, "holding still: " + seenBy_ + " would see the way ahead in " +
                       std::to_string(int(std::round(aheadSeen_))) + " s");
            holding_ = true;
            holdSince_ = t;
        }
        if (t - holdSince_ > 45) {
            // A guard that does not move on: go on anyway, the chase is flee's.
            if (t - holdSince_ < 45.1) say(t, "held 45 s: going on past " + seenBy_);
            return false;
        }
        lastProgress_ = t;
        phaseSince_ = t;
        setAxis("JoystickParent", 0, 0, t);
        setAxis("LookPad", 0, 0, t);
        return true;
    }
    // It would be seen where it stands: out of the way, under a bed or in a coffin.
    if (t < coverUntil_) return false;
    holding_ = false;
    std::string why = seenBy_ + " would see it here in " + std::to_string(int(std::round(hereSeen_))) + " s";
    return hideFrom(engine, t, why) || slipAway(engine, t, why);
}

// The nearest hiding place the bot reaches unseen and before any enemy.
bool Bot::hideFrom(Engine& engine, double t, const std::string& why) {
    // A search that found nothing is not made again at once (each tries dozens of paths).
    if (t - hideFailedAt_ < 0.5) return false;
    hideFailedAt_ = t;
    Vec3 feet = this->feet();
    float bestLength = 22;
    std::vector<Vec3> best;
    std::string button;
    for (const HidingPlace& h : hidingPlaces(engine, feet)) {
        if (flatDistance(h.spot, feet) > bestLength) continue;
        NavPath ours = quietPath(feet, h.spot, 0.5f);
        if (!reaches(ours, h.spot, 0.5f) || ours.length() >= bestLength) continue;
        // Unseen on the way there, and well before any enemy that hunts it.
        float need = ours.length() / kOwnSpeed;
        if (exposure(ours.corners, 1, need, nullptr) < need) continue;
        bool first = true;
        for (const Watcher& w : watchers_) {
            if (!w.chasing) continue;
            NavPath theirs = Navigation::calculatePath(w.at, h.spot);
            float lead = (theirs.complete ? theirs.length() : 50) / std::max(w.speed, 3.0f) - need;
            if (lead < 1.5f) first = false;
        }
        if (!first) continue;
        bestLength = ours.length();
        best = ours.corners;
        button = h.button;
    }
    if (best.empty()) return false;
    hideFailedAt_ = -10;
    fleeUntil_ = -1;
    say(t, why + ": hiding at " + button + ", " + fmt(best.back()));
    goToCover(engine, t, best, button, bestLength);
    return true;
}

// A chase whose sight line is broken: every hunting enemy has lost sight of the bot. Hidden now,
// it is not searched for (only a player seen slipping under a bed is).
bool Bot::hideFromChase(Engine& engine, double t) {
    readWatchers(engine, t);
    bool chased = false;
    for (const Watcher& w : watchers_) {
        if (w.sees) return false;
        chased = chased || w.chasing;
    }
    if (!chased || goingToCover_ || t < coverUntil_) return false;
    return hideFrom(engine, t, "out of the hunter's sight");
}

// Whether a way (ladder, window, crawl hole) can be taken now: on it the bot can neither run nor
// hide, so no enemy may see it there for the time it takes, nor hunt it.
bool Bot::wayIsClear(Engine& engine, double t, float seconds) {
    readWatchers(engine, t);
    for (const Watcher& w : watchers_)
        if (w.chasing || w.sees) return false;
    return exposure({}, 0, seconds, nullptr) == kNever;
}

// An enemy the bot sees close by, that has not seen it. True when that is handled: it will not
// see the bot here or on its way (the walk goes on: keepOutOfSight watched it), or the bot goes
// into hiding or out of its way. False when neither serves (then it runs).
bool Bot::unseenHere(Engine& engine, double t, GameObject* threat) {
    readWatchers(engine, t);
    if (exposure({}, 0, kHorizon, nullptr) == kNever) return true;
    if (t >= coverUntil_ && hideFrom(engine, t, threat->name() + " is near and would see it")) return true;
    return slipAway(engine, t, threat->name() + " is near and would see it");
}

// Out of an enemy's coming view to a spot close by that nobody will see, walking there included.
bool Bot::slipAway(Engine& engine, double t, const std::string& why) {
    if (t - slipFailedAt_ < 0.5) return false;
    slipFailedAt_ = t;
    Vec3 feet = this->feet();
    std::vector<Vec3> best;
    float bestLength = 14;
    for (float r : {2.5f, 4.5f, 7.0f, 10.0f})
        for (int a = 0; a < 12; ++a) {
            float ang = a * 30 * math::kDeg2Rad;
            auto spot =
                Navigation::samplePosition(feet + Vec3{std::sin(ang) * r, 0, std::cos(ang) * r}, 1.0f);
            if (!spot || std::abs(spot->y - feet.y) > 1.0f || noisyAt(*spot)) continue;
            NavPath p = quietPath(feet, *spot, 0.5f);
            if (!reaches(p, *spot, 0.5f) || p.length() >= bestLength || noiseHits(p.corners) > 0) continue;
            if (exposure(p.corners, 1, p.length() / kOwnSpeed + kHorizon, nullptr) != kNever) continue;
            bestLength = p.length();
            best = p.corners;
        }
    if (best.empty()) return false;
    slipFailedAt_ = -10;
    say(t, why + ": slipping away to " + fmt(best.back()));
    fleeUntil_ = -1;
    coverButton_.clear();  // a spot, no hiding place: it stands there
    goingToCover_ = true;
    coverUntil_ = t + bestLength / 2 + 4;
    path_ = best;
    corner_ = path_.size() > 1 ? 1 : 0;
    followPath(engine, t);
    return true;
}

// Whether it is safe to come out of hiding: nobody hunts, nobody would see the spot in the next
// seconds, and no enemy stands close by.
bool Bot::safeToComeOut(Engine& engine, double t) {
    readWatchers(engine, t);
    Vec3 feet = this->feet();
    for (const Watcher& w : watchers_) {
        if (w.chasing || w.sees) return false;
        if (flatDistance(w.at, feet) < 7 && std::abs(w.at.y - feet.y) < 2.5f) return false;
    }
    return exposure({}, 0, 5.0f, nullptr) == kNever;
}

}  // namespace morgla
