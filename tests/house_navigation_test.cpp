// The house on the navigation mesh and under the player's feet: every way point lies on the mesh
// and reaches every other with the doors shut (their leaves are obstacles, not holes in the
// mesh), the ray straight down from each finds a tagged floor, and the player's body walks the
// main routes of the house, stairs included, through the open doorways.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/navigation.h"
#include "engine/physics.h"

using namespace morgla;

namespace {

class HouseNavigation : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.installSystems();
        engine.loadScene("Scene");
        engine.frame(1.0 / 60);
        nav = engine.system<NavigationSystem>();
        ASSERT_NE(nav, nullptr);
        ASSERT_TRUE(nav->hasMesh());
    }
    GameObject* object(const std::string& name) {
        for (GameObject* o : engine.scene().ordered())
            if (o->name() == name) return o;
        ADD_FAILURE() << "no object " << name;
        return nullptr;
    }
    Vec3 at(const std::string& name) {
        GameObject* o = object(name);
        return o ? o->transform().position() : Vec3{0, 0, 0};
    }
    Engine engine;
    NavigationSystem* nav = nullptr;
};

std::vector<std::string> wayPoints() {
    std::vector<std::string> out;
    for (int i = 1; i <= 16; ++i) out.push_back("Nav" + std::to_string(i));
    for (int i = 1; i <= 9; ++i) out.push_back("Nav" + std::to_string(i) + "Krumlo");
    for (int i = 1; i <= 4; ++i) {
        out.push_back("bedtargetTemp" + std::to_string(i));
        out.push_back("MorglaStartPos" + std::to_string(i));
        out.push_back("KrumloStartPos" + std::to_string(i));
    }
    out.push_back("MorglaStartPos");
    out.push_back("KrumloStartPos");
    return out;
}

}  // namespace

TEST_F(HouseNavigation, EveryWayPointReachesEveryOtherWithTheDoorsShut) {
    const std::set<std::string> floors = {"golv", "matta", "concrete", "grus"};
    auto names = wayPoints();
    for (auto& n : names) {
        Vec3 p = at(n);
        EXPECT_TRUE(nav->samplePosition(p, 0.3f).has_value()) << n << " is off the mesh";
        Physics::RaycastHit hit;
        ASSERT_TRUE(Physics::raycast(p + Vec3{0, 1, 0}, Vec3{0, -1, 0}, hit, 1.5f)) << n;
        EXPECT_TRUE(floors.count(hit.object->tag())) << n << " stands on " << hit.object->path();
    }
    for (auto& a : names)
        for (auto& b : names) {
            if (a == b) continue;
            EXPECT_TRUE(nav->calculatePath(at(a), at(b)).complete) << a << " -> " << b;
        }
    // The special places: the sink lies north of "Nav1" and the piano south of "Nav7" (the
    // enemies face them there), and the guard post is before the security door.
    Physics::RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(at("Nav1") + Vec3{0, 1.0f, 0}, Vec3{0, 0, 1}, hit, 1.5f));
    EXPECT_NE(hit.object->path().find("Counter"), std::string::npos) << hit.object->path();
    ASSERT_TRUE(Physics::raycast(at("Nav7") + Vec3{0, 1.0f, 0}, Vec3{0, 0, -1}, hit, 1.5f));
    EXPECT_EQ(hit.object->name(), "Piano");
    Vec3 guard = at("Nav3Krumlo"), door = at("SecurityDoorFrame");
    EXPECT_LT(glm::distance(Vec2{guard.x, guard.z}, Vec2{door.x, door.z}), 1.5f);
}

TEST_F(HouseNavigation, ThePlayerWalksTheHouseThroughItsDoorways) {
    // Doors out of the way: the colliders of the leaves and of what they carry (the lock spots)
    // off, so the walk follows the doorways however the leaves stand. The paths round the jambs
    // are tight: a body touching a jamb once stood stuck there (bedroom 3 to the nursery).
    std::function<void(GameObject&)> clear = [&](GameObject& o) {
        for (auto& c : o.components())
            if (c->className() == "BoxCollider") c->setEnabled(false);
        for (GameObject* child : o.children()) clear(*child);
    };
    for (GameObject* o : engine.scene().ordered())
        if (o->getComponent("Animation") && o->getComponent("NavMeshObstacle")) clear(*o);
    GameObject* player = object("Player");
    ASSERT_NE(player, nullptr);
    player->setActive(true);
    engine.frame(1.0 / 60);
    auto* body = player->getComponent<CharacterBody>();
    ASSERT_NE(body, nullptr);
    const Vec3 feet{0, body->height() / 2, 0};
    struct Route {
        const char* from;
        const char* to;
    };
    // Down the hall stairs and through the kitchen; down to the cellar; up to the upper floor.
    for (Route r : std::vector<Route>{{"PlayerStartPos", "Nav1"},
                                      {"Nav1", "Nav15"},
                                      {"Nav15", "Nav16"},
                                      {"Nav3", "Nav9"},
                                      {"Nav9", "Nav12"},
                                      {"Nav13", "Nav11"},
                                      {"Nav4", "Nav8"},
                                      {"Nav6", "Nav5"}}) {
        SCOPED_TRACE(std::string(r.from) + " -> " + r.to);
        Vec3 start = at(r.from);
        if (std::string(r.from) != "PlayerStartPos") start += feet + Vec3{0, 0.02f, 0};
        player->transform().setPosition(start);
        for (int i = 0; i < 10; ++i) body->Move({0, -0.05f, 0});
        ASSERT_TRUE(body->isGrounded());
        NavPath path = nav->calculatePath(player->transform().position() - feet, at(r.to));
        ASSERT_TRUE(path.complete);
        size_t k = 1;
        float still = 0;
        Vec3 last = player->transform().position();
        for (float t = 0; k < path.corners.size() && t < 60 && still < 1.0f; t += 0.02f) {
            Vec3 d = path.corners[k] - (player->transform().position() - feet);
            d.y = 0;
            if (glm::length(d) < 0.3f) {
                ++k;
                continue;
            }
            body->Move(glm::normalize(d) * 4.0f * 0.02f + Vec3{0, -9.81f * 0.02f, 0});
            Vec3 now = player->transform().position();
            still = glm::length(now - last) < 0.001f ? still + 0.02f : 0;
            last = now;
        }
        EXPECT_EQ(k, path.corners.size())
            << "stuck at (" << last.x << ", " << last.y << ", " << last.z << ")";
        EXPECT_LT(glm::distance(player->transform().position() - feet, at(r.to)), 0.6f);
    }
}

// The mesh keeps out of what the body cannot walk through: a path out of the bedroom wardrobe
// goes out by its front, not through its back and the wall behind it into the next room.
TEST_F(HouseNavigation, AWayOutOfTheBedroomWardrobeGoesOutByItsFront) {
    GameObject* nook = nullptr;
    for (GameObject* o : engine.scene().ordered())
        if (o->name() == "HideNook" && o->parentObject() && o->parentObject()->name() == "Wardrobe" &&
            o->path().find("PlayerBedroom") != std::string::npos)
            nook = o;
    ASSERT_NE(nook, nullptr);
    GameObject* leaf = &nook->parentObject()->getComponentInChildren<NavMeshObstacle>()->gameObject();
    // Door leaves are obstacles, not holes in the mesh: a path may cross a shut one.
    auto isLeaf = [](GameObject* o) { return o->getComponent<NavMeshObstacle>() != nullptr; };
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "its door open" : "its door shut");
        if (open) {
            leaf->getComponent<Animation>()->play("GarderobOpen");
            for (int i = 0; i < 90; ++i) engine.frame(1.0 / 60);  // swung, then carved
        }
        auto inside = Navigation::samplePosition(nook->transform().position() - Vec3{0, 1.2f, 0}, 1.0f);
        ASSERT_TRUE(inside);
        // Behind the wardrobe: two metres out past its back, beyond the wall.
        const Vec3 back = nook->transform().transformPoint({0, 0, -1}) - nook->transform().position();
        auto behind =
            Navigation::samplePosition(*inside + 2.0f * glm::normalize(Vec3{back.x, 0, back.z}), 1.0f);
        ASSERT_TRUE(behind);
        NavPath p = Navigation::calculatePath(*inside, *behind);
        ASSERT_TRUE(p.complete);
        for (size_t i = 0; i + 1 < p.corners.size(); ++i) {
            Physics::RaycastHit hit;
            const Vec3 a = p.corners[i] + Vec3{0, 0.5f, 0}, b = p.corners[i + 1] + Vec3{0, 0.5f, 0};
            EXPECT_FALSE(Physics::linecast(a, b, hit, 1 << 8) && !isLeaf(hit.object))
                << "the path passes through " << hit.object->path() << " between corners " << i << " and "
                << i + 1;
        }
    }
}

// Things that stand still until they fall, drive off or roll up keep the mesh out of their body.
TEST_F(HouseNavigation, TheMeshKeepsOutOfTheCoatHangersTheCarAndTheGarageDoor) {
    engine.frame(1.0);  // carving obstacles cut once they have stood still
    for (const char* name : {"Galge", "Galge2", "CarBody", "GarageDoor"}) {
        SCOPED_TRACE(name);
        GameObject* o = object(name);
        ASSERT_NE(o, nullptr);
        auto* box = o->getComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        const Vec3 middle = o->transform().transformPoint(box->center());
        auto near = Navigation::samplePosition(middle, 3.0f);
        ASSERT_TRUE(near);
        const Vec3 local = o->transform().inverseTransformPoint(*near + Vec3{0, 0.3f, 0}) - box->center();
        const Vec3 half = 0.5f * box->size();
        EXPECT_FALSE(std::abs(local.x) < half.x && std::abs(local.z) < half.z)
            << "the mesh reaches inside it at " << near->x << ", " << near->z;
    }
}

// Corners where furniture once closed a way: the way round the car's back end (the workbench stood
// across it, through the garage's east wall) and the mouth of the nook under the cellar stairs, where
// the placement sets put items (a crate stood in it). Each must be walkable by the short way.
TEST_F(HouseNavigation, FurnitureLeavesTheWaysIntoCornersOpen) {
    engine.frame(1.0);  // carving obstacles cut once they have stood still
    struct Way {
        const char* what;
        Vec3 from, to;
        float longest;
    };
    for (const Way& w : {Way{"the garage's lockers to the roll-up door, past the car's back",
                             {27.5f, 0, 1.7f},
                             {32.0f, 0, 5.0f},
                             9.0f},
                         Way{"the storage room's crawl-hole side to the nook under the stairs",
                             {5.6f, -3.5f, 8.0f},
                             {1.3f, -3.5f, 10.9f},
                             7.0f}}) {
        SCOPED_TRACE(w.what);
        auto a = Navigation::samplePosition(w.from, 0.5f), b = Navigation::samplePosition(w.to, 0.5f);
        ASSERT_TRUE(a && b) << "an end is off the mesh";
        NavPath p = Navigation::calculatePath(*a, *b);
        ASSERT_TRUE(p.complete);
        EXPECT_LT(p.length(), w.longest);
    }
}

// The cage before the main door: paths go round its bars and stop at its shut gate; once the gate
// is open (as the hand wheel's turn leaves it) they go into the cage through the gate's opening.
TEST_F(HouseNavigation, PathsGoRoundTheCageAndInThroughItsGateOnceItIsOpen) {
    engine.frame(1.0);  // carving obstacles cut once they have stood still
    const Vec3 inside{11.0f, 0.0f, 1.4f};
    // From the hall before the gate, and from beside each side bar.
    const Vec3 froms[] = {{11.0f, 0.0f, 5.0f}, {8.2f, 0.0f, 1.2f}, {13.8f, 0.0f, 1.2f}};
    auto path = [&](Vec3 from) {
        auto start = Navigation::samplePosition(from, 1.0f);
        EXPECT_TRUE(start) << "no mesh at " << from.x << ", " << from.z;
        return start ? Navigation::calculatePath(*start, inside) : NavPath{};
    };
    auto intoCage = [&](const NavPath& p) {
        return p.complete && !p.corners.empty() && glm::length(p.corners.back() - inside) < 0.5f;
    };
    for (Vec3 from : froms) EXPECT_FALSE(intoCage(path(from))) << "into the shut cage from " << from.x;

    object("BurDoorClosed")->setActive(false);
    object("BurDoorOpen")->setActive(true);
    engine.frame(1.0);
    for (Vec3 from : froms) {
        SCOPED_TRACE(from.x);
        NavPath p = path(from);
        ASSERT_TRUE(intoCage(p));
        // It crosses the cage's front (z 2.5) within the gate's opening, never through a bar.
        for (size_t i = 0; i + 1 < p.corners.size(); ++i) {
            Vec3 a = p.corners[i], b = p.corners[i + 1];
            if ((a.z - 2.5f) * (b.z - 2.5f) >= 0) {
                EXPECT_FALSE(std::min(a.z, b.z) < 2.5f && std::max(a.x, b.x) > 9.5f &&
                             std::min(a.x, b.x) < 9.5f)
                    << "through the west bars";
                EXPECT_FALSE(std::min(a.z, b.z) < 2.5f && std::max(a.x, b.x) > 12.5f &&
                             std::min(a.x, b.x) < 12.5f)
                    << "through the east bars";
                continue;
            }
            float x = a.x + (b.x - a.x) * (2.5f - a.z) / (b.z - a.z);
            if (x > 9.45f && x < 12.55f) {
                EXPECT_TRUE(x > 10.4f && x < 11.6f) << "crosses the front bars at x " << x;
            }
        }
    }
}
