// The bot's shot at a grate: a store whose grate opens only when its target is shot. The item
// behind it is fetched once a loaded weapon (the shotgun with a shell, or the taser with its dart)
// has been fetched and the target shot from where the eye sees it.
#include <algorithm>
#include <cstdio>
#include <limits>

#include "app/bot.h"
#include "app/botShared.h"
#include "engine/navigation.h"
#include "engine/physics.h"
#include "game/items/InventoryController.h"
#include "game/items/PickUp.h"
#include "game/items/shootGun.h"

namespace morgla {

namespace {
using botShared::fmt;
constexpr const char* kShootTag = "shootbutton";
// A weapon, the load it takes and the button that fires it once loaded.
struct Arm {
    const char* weapon;
    const char* load;
    const char* fire;
    bool InventoryController::*carried;
};
const Arm kArms[] = {{"shotgun", "ammo", "ShootButton", &InventoryController::haveshotGun},
                     {"tasergun", "taserarrow", "ShootTaserButton", &InventoryController::havetaserGun}};
}  // namespace

// The grates that stand shut, read from the house: each target tagged "shootbutton" still there
// and the grate the shotgun's shot at it opens (`shootGun.burVindOpen`, the taser's dart opens
// the same one).
void Bot::readGrates(Scene& scene) {
    grates_.clear();
    PickUp* hand = eye_ ? eye_->gameObject().getComponentInChildren<PickUp>(true) : nullptr;
    shootGun* gun = hand && hand->shootRay ? hand->shootRay->getComponent<shootGun>() : nullptr;
    GameObject* grate = gun ? gun->burVindOpen.get() : nullptr;
    if (!grate) return;
    auto* box = grate->getComponent<BoxCollider>();
    if (!box) return;
    for (GameObject* o : scene.ordered()) {
        if (!o->activeInHierarchy() || o->tag() != kShootTag) continue;
        Grate g;
        g.target = o;
        g.grate = grate;
        Vec3 lo{std::numeric_limits<float>::max()}, hi{-std::numeric_limits<float>::max()};
        for (int c = 0; c < 8; ++c) {
            Vec3 corner =
                box->center() +
                0.5f * box->size() * Vec3{c & 1 ? 1.0f : -1.0f, c & 2 ? 1.0f : -1.0f, c & 4 ? 1.0f : -1.0f};
            Vec3 w = grate->transform().transformPoint(corner);
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
        g.lo = lo;
        g.hi = hi;
        grates_.push_back(g);
    }
}

// The shut grate an item lies behind: the mesh leads from it to the grate's opening within a
// room's length, and it lies on the far side of the grate from the target.
const Bot::Grate* Bot::grateBefore(Vec3 item) const {
    for (const Grate& g : grates_) {
        if (!g.target || !g.grate) continue;
        Vec3 mid = 0.5f * (g.lo + g.hi), size = g.hi - g.lo;
        // The grate's thin side is the way through it.
        Vec3 across = size.x < size.z ? Vec3{1, 0, 0} : Vec3{0, 0, 1};
        float targetSide = glm::dot(g.target->transform().position() - mid, across);
        float itemSide = glm::dot(item - mid, across);
        if (targetSide * itemSide >= 0) continue;
        auto floor = Navigation::samplePosition(item, 3.0f);
        auto door = Navigation::samplePosition({mid.x, g.lo.y, mid.z}, 1.0f);
        if (!floor || !door) continue;
        NavPath p = Navigation::calculatePath(*floor, *door);
        if (p.complete && !p.corners.empty() && glm::length(p.corners.back() - *door) < 0.5f &&
            p.length() < 10)
            return &g;
    }
    return nullptr;
}

// The next step towards the shot that opens the grate before `item`: the shot itself with a
// loaded weapon in the hand; else the load for the weapon carried; else the nearest weapon that
// has a load to be had. Nothing to be had: false.
bool Bot::planShot(double t, GameObject* item, const std::function<float(Vec3)>& length) {
    const Grate* g = grateBefore(item->transform().position());
    GameObject* gc = find("GameController");
    InventoryController* inv = gc ? gc->getComponent<InventoryController>() : nullptr;
    if (!g || !inv || !engine_) return false;
    auto start = [&](GameObject* target, const std::string& what) {
        goal_ = Goal{};
        goal_->target = target;
        goal_->name = target->name();
        goal_->tag = target->tag();
        goal_->at = target->transform().position();
        phase_ = Phase::Idle;
        say(t, what + " " + goal_->name + " (" + goal_->tag + ") at " + fmt(goal_->at) + ": " + item->name() +
                   " lies behind " + g->grate->name() + ", which opens when " + g->target->name() +
                   " is shot");
    };
    for (const Arm& a : kArms)
        if (inv->*a.carried && engine_->controls().find(a.fire)) {
            start(g->target.get(), "shooting");
            goal_->use = goal_->shot = true;
            goal_->control = a.fire;
            return true;
        }
    auto nearest = [&](const char* tag) {
        GameObject* best = nullptr;
        float bestLength = 1e6f;
        for (GameObject* o : engine_->scene().ordered()) {
            if (!o->activeInHierarchy() || o->tag() != tag) continue;
            // Not while the lock it lies behind still holds (its key is fetched first).
            if (skipped(o) || behindHeldLock(o)) continue;
            if (float l = length(o->transform().position()); l < bestLength) best = o, bestLength = l;
        }
        return best;
    };
    for (const Arm& a : kArms)
        if (inv->*a.carried)
            if (GameObject* load = nearest(a.load)) {
                start(load, "loading with");
                goal_->load = true;  // a load goes into the weapon in the hand: nothing is dropped
                return true;
            }
    for (const Arm& a : kArms)
        if (!(inv->*a.carried) && nearest(a.load))
            if (GameObject* weapon = nearest(a.weapon)) {
                start(weapon, "fetching the weapon");
                return true;
            }
    return false;
}

}  // namespace morgla
