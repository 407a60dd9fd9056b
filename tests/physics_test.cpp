// The physics world: the character body, ray casts, triggers, contacts, rigid bodies.
#include "engine/physics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/engine.h"
#include "engine/time.h"

using namespace morgla;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Every trigger and contact call of every ContactRecorder, as "Object what Other @step".
std::vector<std::string> g_log;

class ContactRecorder : public Behaviour {
  public:
    std::vector<Contact> contacts;
    void onTriggerEnter(Collider& o) override { note("enter", o); }
    void onTriggerStay(Collider& o) override { note("stay", o); }
    void onTriggerExit(Collider& o) override { note("exit", o); }
    void onCollisionEnter(const Contact& c) override {
        contacts.push_back(c);
        note("contact", *c.collider);
    }
    static void declare(ClassDecl<ContactRecorder>&) {}

  private:
    void note(const char* what, Collider& o) {
        g_log.push_back(gameObject().name() + " " + what + " " + o.gameObject().name() + " @" +
                        std::to_string(Time::frameCount()));
    }
};
MORGLA_REGISTER(ContactRecorder)

// Moves its character body as the player's controller does: once per physics step, by the
// wanted velocity plus the scene's gravity (a constant falling speed), times the step.
class Walker : public Behaviour {
  public:
    Vec3 direction{0, 0, 0};
    float speed = 0;
    struct Sample {
        Vec3 feet;
        bool grounded;
        Vec3 velocity;
    };
    std::vector<Sample> samples;
    void fixedUpdate() override {
        auto* body = getComponent<CharacterBody>();
        body->Move((direction * speed + Physics::gravity()) * Time::fixedDeltaTime());
        samples.push_back({feet(), body->isGrounded(), body->velocity()});
    }
    Vec3 feet() const {
        auto* body = getComponent<CharacterBody>();
        return transform().transformPoint(body->center()) - Vec3(0, body->height() / 2, 0);
    }
    static void declare(ClassDecl<Walker>& d) {
        d.field("direction", &Walker::direction);
        d.field("speed", &Walker::speed);
    }
};
MORGLA_REGISTER(Walker)

struct World {
    Engine e;
    World() {
        e.installSystems();
        g_log.clear();
    }
    // One frame of exactly one physics step.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) e.frame(0.02);
    }
    GameObject& object(const std::string& name, Vec3 position, GameObject* parent = nullptr) {
        GameObject& o = e.scene().create(name, parent);
        o.transform().setPosition(position);
        return o;
    }
    GameObject& box(const std::string& name, Vec3 position, Vec3 size, GameObject* parent = nullptr) {
        GameObject& o = object(name, position, parent);
        o.addComponent<BoxCollider>().setSize(size);
        return o;
    }
    GameObject& floor() { return box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
    // A standing player: 2.4 m tall, radius 0.4, his feet just above y = `feetY`.
    CharacterBody& player(Vec3 feet, float height = 2.4f) {
        GameObject& o = object("Player", feet + Vec3(0, height / 2 + 0.01f, 0));
        o.setTag("Player");
        auto& body = o.addComponent<CharacterBody>();
        body.setRadius(0.4f);
        body.setHeight(height);
        return body;
    }
    GameObject* find(const std::string& name) { return e.scene().byPath(name); }
};

Vec3 feetOf(const CharacterBody& b) {
    return b.transform().transformPoint(b.center()) - Vec3(0, b.height() / 2, 0);
}

// Moves a body as the player does for `steps` physics steps.
void walk(World& w, CharacterBody& body, Vec3 velocity, int steps) {
    for (int i = 0; i < steps; ++i) {
        body.Move((velocity + Physics::gravity()) * 0.02f);
        w.step();
    }
}

std::vector<std::string> logOf(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& l : g_log)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

}  // namespace

// ---- The character body -------------------------------------------------------------------------

TEST(CharacterBody, WalksAlongTheFloorUpTheStairsAndOffTheLedge) {
    World w;
    w.e.loadSceneFile(MORGLA_TEST_DIR "/fixtures/physics_walk.json");
    auto* walker = w.find("Player")->getComponent<Walker>();
    w.step(400);  // 2 m/s towards +z: floor, stairs up to 1 m, the landing, a 1 m drop, the wall
    const auto& s = walker->samples;
    ASSERT_EQ(s.size(), 400u);

    bool sawFall = false, landedAgain = false;
    for (size_t i = 1; i < s.size(); ++i) {
        float z = s[i].feet.z;
        if (z > 0.3f && z < 1.4f) {  // the floor before the stairs: full speed, on the ground
            EXPECT_TRUE(s[i].grounded) << "step " << i;
            EXPECT_NEAR(s[i].velocity.z, 2.0f, 1e-3f) << "step " << i;
            EXPECT_NEAR(s[i].velocity.y, 0.0f, 1e-3f) << "step " << i;
            EXPECT_NEAR(s[i].feet.y, 0.0f, 0.02f) << "step " << i;
        }
        if (z > 4.6f && z < 7.4f) {  // on the landing, 1 m up
            EXPECT_TRUE(s[i].grounded) << "step " << i;
            EXPECT_NEAR(s[i].feet.y, 1.0f, 0.02f) << "step " << i;
            EXPECT_NEAR(s[i].velocity.z, 2.0f, 1e-3f) << "step " << i;
        }
        if (z > 2.2f && z < 4.0f) {
            EXPECT_GE(s[i].feet.y, s[i - 1].feet.y - 1e-3f) << "climbing, step " << i;
        }
        if (!s[i].grounded && z > 8.0f && s[i].feet.y > 0.05f && s[i].feet.y < 0.8f) {
            sawFall = true;  // in the air past the ledge: falling at the constant gravity speed
            EXPECT_NEAR(s[i].velocity.y, -9.81f, 0.01f) << "step " << i;
        }
        if (sawFall && s[i].grounded && s[i].feet.y < 0.02f) landedAgain = true;
    }
    EXPECT_TRUE(sawFall);
    EXPECT_TRUE(landedAgain);
    // The wall at z = 14 (0.2 m thick) stops him: his front stays clear of it.
    EXPECT_NEAR(s.back().feet.z, 14 - 0.1f - 0.4f, 0.03f);
    EXPECT_NEAR(s.back().velocity.z, 0.0f, 1e-3f);
    EXPECT_TRUE(s.back().grounded);
}

TEST(CharacterBody, StepOffsetAndSlopeLimitDecideWhatIsClimbed) {
    struct Case {
        const char* what;
        float height;  // of a block in the way, or 0 for a ramp
        float rampDegrees;
        bool climbs;
    };
    const Case cases[] = {
        {"a low step", 0.1f, 0, true},         {"a step under the offset", 0.25f, 0, true},
        {"a knee-high block", 0.7f, 0, false}, {"a 30 degree ramp", 0, 30, true},
        {"a 60 degree ramp", 0, 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        w.floor();
        if (c.height > 0) {
            w.box("Block", {0, c.height / 2, 2.5f}, {4, c.height, 1});
        } else {
            // A slab tilted about x, rising towards +z, its top surface through (0, 0, 2).
            GameObject& ramp = w.object("Ramp", {0, 0, 0});
            float a = c.rampDegrees * math::kDeg2Rad;
            Vec3 upSlope{0, std::sin(a), std::cos(a)}, normal{0, std::cos(a), -std::sin(a)};
            ramp.transform().setPosition(Vec3(0, 0, 2) + upSlope * 3.0f - normal * 0.5f);
            ramp.transform().setRotation(math::angleAxis(-c.rampDegrees, {1, 0, 0}));
            ramp.addComponent<BoxCollider>().setSize({4, 1, 6});
        }
        CharacterBody& body = w.player({0, 0, 0});
        walk(w, body, {0, 0, 2}, 10);  // settle, then walk 3 m
        walk(w, body, {0, 0, 2}, 75);
        float reached = feetOf(body).z;
        if (c.climbs) {
            EXPECT_GT(reached, 2.9f);
        } else {
            EXPECT_LT(reached, 2.0f);
        }
        EXPECT_TRUE(body.isGrounded());
    }
}

TEST(CharacterBody, SlidesAlongAWallItMeetsAtAnAngle) {
    World w;
    w.floor();
    w.box("Wall", {0, 1.5f, 2}, {20, 3, 0.2f});
    CharacterBody& body = w.player({0, 0, 0});
    walk(w, body, {0, 0, 0}, 5);
    walk(w, body, {1.5f, 0, 1.5f}, 100);  // 45 degrees into the wall
    Vec3 f = feetOf(body);
    EXPECT_NEAR(f.z, 2 - 0.1f - 0.4f, 0.03f);
    EXPECT_GT(f.x, 2.5f);  // the part along the wall was kept
    EXPECT_NEAR(body.velocity().x, 1.5f, 0.05f);
    EXPECT_NEAR(body.velocity().z, 0.0f, 0.01f);
}

TEST(CharacterBody, HeightChangesAroundTheCenter) {
    World w;
    w.floor();
    w.box("Beam", {0, 1.8f + 0.25f, 3}, {4, 0.5f, 0.3f});  // its underside 1.8 m up
    CharacterBody& body = w.player({0, 0, 0});
    walk(w, body, {0, 0, 0}, 5);
    // Standing he cannot pass under the beam.
    walk(w, body, {0, 0, 2}, 60);
    EXPECT_LT(feetOf(body).z, 3 - 0.15f - 0.4f + 0.05f);

    walk(w, body, {0, 0, -2}, 50);
    float top = body.transform().position().y + 1.2f;
    body.setHeight(1.3f);
    EXPECT_NEAR(body.transform().position().y + 0.65f, top - 0.55f, 1e-4f);  // shrank around the center
    walk(w, body, {0, 0, 0}, 10);                                            // falls back to the floor
    EXPECT_TRUE(body.isGrounded());
    EXPECT_NEAR(feetOf(body).y, 0.0f, 0.02f);
    // Crouched he passes under it.
    walk(w, body, {0, 0, 2}, 100);
    EXPECT_GT(feetOf(body).z, 4.0f);

    // Standing up again: the floor pushes him out at the next move.
    body.setHeight(2.4f);
    walk(w, body, {0, 0, 0}, 2);
    EXPECT_NEAR(feetOf(body).y, 0.0f, 0.02f);
    EXPECT_TRUE(body.isGrounded());
}

TEST(CharacterBody, AColliderMovedByItsTransformBlocksAndPushesIt) {
    World w;
    w.floor();
    CharacterBody& body = w.player({0, 0, 0});
    GameObject& door = w.box("DoorLeaf", {5, 1.2f, 5}, {1.2f, 2.4f, 0.1f});  // out of the way at first
    walk(w, body, {0, 0, 0}, 3);
    // The code (a clip, an agent) moves the leaf across his path: it blocks him.
    door.transform().setPosition({0, 1.2f, 2});
    walk(w, body, {0, 0, 2}, 60);
    EXPECT_NEAR(feetOf(body).z, 2 - 0.05f - 0.4f, 0.03f);
    // Swinging into him while he stands still pushes him back.
    for (int i = 0; i < 10; ++i) {
        door.transform().setPosition({0, 1.2f, 2 - 0.03f * (i + 1)});
        walk(w, body, {0, 0, 0}, 1);
    }
    EXPECT_NEAR(feetOf(body).z, 1.7f - 0.05f - 0.4f, 0.03f);
    EXPECT_TRUE(body.isGrounded());
}

TEST(CharacterBody, IgnoredCollidersLetItThroughUntilRestored) {
    World w;
    w.floor();
    CharacterBody& body = w.player({0, 0, 0});
    GameObject& door = w.box("DoorLeaf", {0, 1.2f, 2}, {1.2f, 2.4f, 0.1f});
    auto& leaf = *door.getComponent<BoxCollider>();
    EXPECT_FALSE(Physics::collisionIgnored(body, leaf));
    Physics::ignoreCollision(body, leaf);  // a swinging door passes through the player
    EXPECT_TRUE(Physics::collisionIgnored(leaf, body));
    walk(w, body, {0, 0, 2}, 100);
    EXPECT_GT(feetOf(body).z, 3.9f);
    Physics::ignoreCollision(body, leaf, false);
    walk(w, body, {0, 0, -2}, 100);
    EXPECT_NEAR(feetOf(body).z, 2 + 0.05f + 0.4f, 0.03f);  // blocked again, from the other side
    // Ignoring is kept while he is hidden (inactive) and dropped when either is destroyed.
    Physics::ignoreCollision(body, leaf);
    body.gameObject().setActive(false);
    body.gameObject().setActive(true);
    EXPECT_TRUE(Physics::collisionIgnored(body, leaf));
    destroy(&door);
    w.step();
    GameObject& again = w.box("DoorLeaf", {0, 1.2f, 2}, {1.2f, 2.4f, 0.1f});
    EXPECT_FALSE(Physics::collisionIgnored(body, *again.getComponent<BoxCollider>()));
}

// ---- Ray and line casts -------------------------------------------------------------------------

TEST(Raycast, LayersDistanceTriggersAndTheColliderAroundTheOrigin) {
    World w;
    w.box("Wall", {0, 1, 5}, {4, 2, 0.2f});
    GameObject& glass = w.box("Glass", {0, 1, 3}, {4, 2, 0.1f});
    glass.setLayer(8);
    w.box("Zone", {0, 1, 2}, {4, 2, 0.5f}).getComponent<BoxCollider>()->setTrigger(true);
    CharacterBody& player = w.player({0, 0, -3});
    const Vec3 eye{0, 1.8f, -3};  // inside the player's capsule
    const int notGlass = ~Physics::layerMask(8);
    struct Case {
        const char* what;
        Vec3 origin, direction;
        float maxDistance;
        int mask;
        const char* hits;  // null: nothing
        float distance;
    };
    const Case cases[] = {
        {"nearest, through the trigger",
         {0, 1, 0},
         {0, 0, 1},
         Physics::kInfinity,
         Physics::kAllLayers,
         "Glass",
         2.95f},
        {"the mask leaves the glass out", {0, 1, 0}, {0, 0, 1}, Physics::kInfinity, notGlass, "Wall", 4.9f},
        {"only the glass's layer", {0, 1, 0}, {0, 0, 2}, 100, Physics::layerMask(8), "Glass", 2.95f},
        {"too short", {0, 1, 0}, {0, 0, 1}, 2.9f, Physics::kAllLayers, nullptr, 0},
        {"just long enough", {0, 1, 0}, {0, 0, 1}, 2.96f, Physics::kAllLayers, "Glass", 2.95f},
        {"from inside the wall, out",
         {0, 1, 5},
         {0, 0, 1},
         Physics::kInfinity,
         Physics::kAllLayers,
         nullptr,
         0},
        {"from inside the wall, back",
         {0, 1, 5},
         {0, 0, -1},
         Physics::kInfinity,
         Physics::kAllLayers,
         "Glass",
         1.95f},
        {"from the eye inside the body",
         eye,
         {0, 0, 1},
         Physics::kInfinity,
         Physics::kAllLayers,
         "Glass",
         5.95f},
        {"at the body from outside",
         {0, 2, 0},
         {0, 0, -1},
         Physics::kInfinity,
         Physics::kAllLayers,
         "Player",
         2.6f},
        {"a zero direction", {0, 1, 0}, {0, 0, 0}, Physics::kInfinity, Physics::kAllLayers, nullptr, 0},
        {"no layer at all", {0, 1, 0}, {0, 0, 1}, Physics::kInfinity, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Physics::RaycastHit hit;
        bool any = Physics::raycast(c.origin, c.direction, hit, c.maxDistance, c.mask);
        EXPECT_EQ(any, Physics::raycast(c.origin, c.direction, c.maxDistance, c.mask));
        ASSERT_EQ(any, c.hits != nullptr);
        if (!any) continue;
        EXPECT_EQ(hit.object->name(), c.hits);
        EXPECT_EQ(hit.collider->gameObject().name(), c.hits);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        Vec3 dir = glm::normalize(c.direction);
        EXPECT_NEAR(glm::distance(hit.point, c.origin + dir * c.distance), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::dot(hit.normal, -dir), 1.0f, 1e-3f);  // these surfaces face the ray
    }
    EXPECT_EQ(player.attachedRigidbody(), nullptr);
    // Line casts: the segment's end is the limit.
    EXPECT_FALSE(Physics::linecast({0, 1, 0}, {0, 1, 2.9f}));
    Physics::RaycastHit hit;
    ASSERT_TRUE(Physics::linecast({0, 1, 0}, {0, 1, 4}, hit));
    EXPECT_EQ(hit.object, &glass);
    EXPECT_FALSE(Physics::linecast({0, 1, 0}, {0, 1, 4}, notGlass));
}

// Many colliders along the ray, some of them moved once (they are kept apart from the still ones):
// the ray stops at the nearest whatever the order it meets them in, and a sweep (the player's
// body) at the first one in its way.
TEST(Raycast, TheNearestOfManyCollidersAlongTheRayIsHit) {
    World w;
    std::vector<GameObject*> row;
    for (int i = 0; i < 40; ++i) {
        // Posts at x = 1, 2, ... 40, each 0.2 wide; every third one moved sideways and back.
        row.push_back(&w.box("Post" + std::to_string(i), {1.0f + i, 1, 0}, {0.2f, 2, 0.2f}));
        if (i % 3 == 0) row.back()->transform().setPosition({1.0f + i, 1, 0.5f});
    }
    w.step();
    for (int i = 0; i < 40; i += 3) row[i]->transform().setPosition({1.0f + i, 1, 0});
    w.step();
    struct Case {
        float fromX, dirX;
        int post;  // the one hit
    };
    const Case cases[] = {{0, 1, 0},     {41.5f, -1, 39}, {9.5f, 1, 9},
                          {9.5f, -1, 8}, {13.5f, 1, 13},  {13.5f, -1, 12}};
    for (const Case& c : cases) {
        Physics::RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({c.fromX, 1, 0}, {c.dirX, 0, 0}, hit, Physics::kInfinity));
        EXPECT_EQ(hit.object->name(), "Post" + std::to_string(c.post)) << "from x = " << c.fromX;
        EXPECT_NEAR(hit.distance, std::abs(1.0f + c.post - 0.1f * c.dirX - c.fromX), 1e-3f);
    }
    w.floor();
    CharacterBody& player = w.player({-2, 0, 0});
    walk(w, player, {5, 0, 0}, 50);  // 5 m a second for a second: stopped by the first post
    EXPECT_NEAR(feetOf(player).x, 1 - 0.1f - player.radius(), 0.02f);
}

TEST(Raycast, EveryShapeIsSkippedFromInsideAndHitFromOutside) {
    World w;
    auto& sphere = w.object("Sphere", {0, 0, 0}).addComponent<SphereCollider>();
    sphere.setRadius(1);
    auto& capsule = w.object("Capsule", {10, 0, 0}).addComponent<CapsuleCollider>();
    capsule.setDirection(0);  // lying along x: 3 m long, radius 0.5
    capsule.setHeight(3);
    auto& hull = w.object("Hull", {20, 0, 0}).addComponent<MeshCollider>();
    hull.setMesh("box");
    hull.setConvex(true);
    auto& rotated = w.box("Turned", {30, 0, 0}, {2, 1, 1});
    rotated.transform().setEulerAngles({0, 90, 0});  // now 2 m along z, 1 m along x
    struct Case {
        const char* name;
        Vec3 inside;
        Vec3 outside;   // 3 m away along -z from the shape's centre
        float surface;  // distance from the outside point to the shape
    };
    const Case cases[] = {
        {"Sphere", {0, 0.5f, 0.3f}, {0, 0, -3}, 2.0f},
        {"Capsule", {10.2f, 0, 0.2f}, {10.8f, 0, -3}, 2.5f},
        {"Hull", {20.2f, 0.2f, -0.2f}, {20, 0, -3}, 2.5f},
        {"Turned", {30.2f, 0, 0.8f}, {30, 0, -3}, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Physics::raycast(c.inside, {0, 0, 1}, 5));
        EXPECT_FALSE(Physics::raycast(c.inside, {0, 1, 0}, 5));
        EXPECT_FALSE(Physics::raycast(c.inside, {1, 0, 0}, 5));  // along the capsule's axis
        Physics::RaycastHit hit;
        ASSERT_TRUE(Physics::raycast(c.outside, {0, 0, 1}, hit, 5));
        EXPECT_EQ(hit.object->name(), c.name);
        EXPECT_NEAR(hit.distance, c.surface, 0.01f);
    }
}

TEST(Raycast, MeshesAreHitOnTheirFrontAndConvexCanBeSwitched) {
    World w;
    auto& plane = w.object("Plane", {0, 0, 0}).addComponent<MeshCollider>();
    plane.setMesh("plane");  // faces +y
    Physics::RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({1, 5, 1}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_FALSE(Physics::raycast({1, -5, 1}, {0, 1, 0}));  // from behind

    // Two separate cubes in one mesh: a ray through the gap passes until the mesh is made convex.
    std::vector<Vec3> v;
    std::vector<int> idx;
    auto& pair = w.object("Pair", {0, 10, 0}).addComponent<MeshCollider>();
    pair.setMesh("box");
    for (float x : {-2.0f, 2.0f}) {
        int base = static_cast<int>(v.size());
        for (Vec3 p : pair.vertices()) v.push_back(p + Vec3(x, 0, 0));
        for (int i : pair.indices()) idx.push_back(base + i);
    }
    pair.setTriangles(v, idx);
    EXPECT_FALSE(Physics::raycast({0, 10, -5}, {0, 0, 1}, 10));
    pair.setConvex(true);
    ASSERT_TRUE(Physics::raycast({0, 10, -5}, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.collider, &pair);
    EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
    pair.setConvex(false);
    EXPECT_FALSE(Physics::raycast({0, 10, -5}, {0, 0, 1}, 10));
}

TEST(Colliders, FollowTheLossyScaleOfTheirObject) {
    World w;
    GameObject& parent = w.object("Parent", {0, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& child = w.object("Child", {0, 0, 0}, &parent);
    child.transform().setLocalScale({1, 3, 0.5f});
    child.addComponent<BoxCollider>().setCenter({0.25f, 0, 0});  // 2 × 6 × 1 m, its centre at x = 0.5
    GameObject& ball = w.object("Ball", {10, 0, 0});
    ball.transform().setLocalScale({1, 4, 2});
    ball.addComponent<SphereCollider>();  // radius 0.5 × 4
    struct Case {
        Vec3 origin, direction;
        float distance;
    };
    const Case cases[] = {{{5, 0, 0}, {-1, 0, 0}, 3.5f},  {{-5, 0, 0}, {1, 0, 0}, 4.5f},
                          {{0, 5, 0}, {0, -1, 0}, 2.0f},  {{0.5f, 0, -5}, {0, 0, 1}, 4.5f},
                          {{10, 0, -5}, {0, 0, 1}, 3.0f}, {{10, 5, 0}, {0, -1, 0}, 3.0f}};
    for (const Case& c : cases) {
        Physics::RaycastHit hit;
        ASSERT_TRUE(Physics::raycast(c.origin, c.direction, hit)) << c.origin.x << " " << c.origin.z;
        EXPECT_NEAR(hit.distance, c.distance, 0.01f) << c.origin.x << " " << c.origin.y << " " << c.origin.z;
    }
    // A new scale at run time rebuilds the shape.
    parent.transform().setLocalScale({1, 1, 1});
    Physics::RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({5, 0, 0}, {-1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 5 - 0.75f, 0.01f);
}

// ---- Triggers -----------------------------------------------------------------------------------

TEST(Triggers, EnterStayExitInOrderForAMovingCollider) {
    World w;
    w.e.loadSceneFile(MORGLA_TEST_DIR "/fixtures/physics_triggers.json");
    GameObject* mover = w.find("Mover");
    for (int n = 1; n <= 50; ++n) {
        mover->transform().setPosition({-3 + 0.1f * n, 1, 0});  // through the zone, 0.1 m a step
        w.step();
    }
    // Zone spans x -1..1, the mover is 0.5 wide: it first overlaps at x = -1.2, last at 1.2.
    std::vector<std::string> expected{"Zone enter Mover @18"};
    for (int n = 19; n <= 42; ++n) expected.push_back("Zone stay Mover @" + std::to_string(n));
    expected.push_back("Zone exit Mover @43");
    std::vector<std::string> zone, moverSide;
    for (auto& l : g_log) {
        if (l.rfind("Zone ", 0) == 0 && l.find(" Mover ") != std::string::npos) zone.push_back(l);
        if (l.rfind("Mover ", 0) == 0 && l.find(" Zone ") != std::string::npos) moverSide.push_back(l);
    }
    EXPECT_EQ(zone, expected);
    ASSERT_EQ(moverSide.size(), expected.size());  // the other side hears the same, about the zone
    EXPECT_EQ(moverSide.front(), "Mover enter Zone @18");
    EXPECT_EQ(moverSide.back(), "Mover exit Zone @43");
    // The static floor under the zone is reported too; two triggers never report each other.
    EXPECT_EQ(logOf("Zone enter Floor"), std::vector<std::string>{"Zone enter Floor @1"});
    EXPECT_EQ(logOf("Zone stay Floor").size(), 49u);
    for (auto& l : g_log) {
        EXPECT_EQ(l.find("Zone enter OtherZone"), std::string::npos) << l;
        EXPECT_EQ(l.find("OtherZone enter Zone"), std::string::npos) << l;
    }
    EXPECT_FALSE(logOf("OtherZone enter Mover").empty());
}

// Stay calls are made only where a behaviour has its own onTriggerStay, and what a volume keeps
// between steps must follow every change near it: a listener added, an ignored pair, a move.
TEST(Triggers, StaysReachTheirListenersAndTheOverlapsFollowEveryChangeNearThem) {
    EXPECT_TRUE(ClassRegistry::instance().find(typeid(ContactRecorder))->hearsTriggerStay);
    EXPECT_FALSE(ClassRegistry::instance().find(typeid(Walker))->hearsTriggerStay);
    World w;
    GameObject& volume = w.box("Volume", {10, 1, 10}, {2, 2, 2});
    volume.getComponent<BoxCollider>()->setTrigger(true);
    GameObject& crate = w.box("Crate", {10, 1, 10}, {0.5f, 0.5f, 0.5f});
    GameObject& ball = w.object("Ball", {10.5f, 1.5f, 10});
    ball.addComponent<SphereCollider>().setRadius(0.2f);
    ball.addComponent<Rigidbody>().setKinematic(true);
    w.step(3);
    EXPECT_TRUE(g_log.empty()) << "no behaviour hears anything";
    auto& recorder = crate.addComponent<ContactRecorder>();
    w.step(2);
    EXPECT_THAT(g_log, ElementsAre("Crate stay Volume @4", "Crate stay Volume @5"))
        << "a listener added while inside hears the stays from the next step";
    g_log.clear();
    Physics::ignoreCollision(*volume.getComponent<BoxCollider>(), *crate.getComponent<BoxCollider>(), true);
    w.step(2);
    EXPECT_THAT(g_log, ElementsAre("Crate exit Volume @6"));
    g_log.clear();
    Physics::ignoreCollision(*volume.getComponent<BoxCollider>(), *crate.getComponent<BoxCollider>(), false);
    w.step(1);
    EXPECT_THAT(g_log, ElementsAre("Crate enter Volume @8"));
    g_log.clear();
    recorder.setEnabled(false);
    ball.addComponent<ContactRecorder>();
    w.step(1);
    EXPECT_THAT(g_log, ElementsAre("Ball stay Volume @9"));
    g_log.clear();
    ball.transform().setPosition({10, 4, 10});  // out of it, and back after a still step
    w.step(2);
    ball.transform().setPosition({9.5f, 0.5f, 10});
    w.step(1);
    volume.transform().setPosition({20, 1, 10});  // the volume moves away from both
    w.step(1);
    EXPECT_THAT(g_log, ElementsAre("Ball exit Volume @10", "Ball enter Volume @12", "Ball exit Volume @13"));
}

// A volume that moves or turns a little each step near a wall: it enters on the step its shape
// first reaches the wall and leaves on the step it is clear again, however small the steps
// (the world keeps its answers between steps while the volume moves less than it could matter).
TEST(Triggers, AVolumeMovedOrTurnedInSmallStepsMeetsTheWallWhereItsShapeDoes) {
    // The wall's face towards the volume is the plane x = -0.5, while the wall stays; a wall that
    // moves takes the volume along, so that only their motion against each other counts.
    constexpr float kFace = -0.5f;
    enum class Wall { Stays, Moves, RidesOnABody };
    enum class Shape { Box, Ball, Capsule };  // a capsule lies across the slide
    struct Case {
        const char* name;
        Shape shape;
        bool turn;  // turns about the vertical; else slides along x
        Wall wall;
        // How far the volume reaches along x at a step (sharp corners), for the expected steps.
        std::function<float(int)> reach;
        int slack;  // steps the rounded corners of a turning box may come late
    };
    auto slide = [](int n) { return n <= 120 ? n : 240 - n; };  // in 120 steps, back in 120
    auto slideReach = [&](int n) { return -1.505f + 0.01f * slide(n); };
    auto turnReach = [&](int n) {
        float a = glm::radians(0.2f * slide(n));
        return -0.75f + 0.1f * std::cos(a) + std::sin(a);
    };
    const Case cases[] = {
        {"box slides", Shape::Box, false, Wall::Stays, slideReach, 0},
        {"sphere slides", Shape::Ball, false, Wall::Stays, slideReach, 0},
        {"stick turns", Shape::Box, true, Wall::Stays, turnReach, 3},
        {"box slides along a moving wall", Shape::Box, false, Wall::Moves, slideReach, 0},
        {"sphere slides along a wall on a body", Shape::Ball, false, Wall::RidesOnABody, slideReach, 0},
        {"stick turns on a moving wall", Shape::Box, true, Wall::Moves, turnReach, 3},
        {"capsule slides along a moving wall", Shape::Capsule, false, Wall::Moves, slideReach, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        GameObject* wall = nullptr;
        if (c.wall == Wall::RidesOnABody) {
            // The wall is a child of a kinematic body, off its origin.
            GameObject& body = w.object("Cart", {-1, 0, 0});
            body.addComponent<Rigidbody>().setKinematic(true);
            w.box("Wall", {0, 1, 0}, {1, 4, 4}, &body);
            wall = &body;
        } else {
            wall = &w.box("Wall", {0, 1, 0}, {1, 4, 4});
        }
        const Vec3 wallStart = wall->transform().position();
        GameObject& volume = w.object("Volume", {c.turn ? -0.75f : -2.005f, 1, 0});
        if (c.shape == Shape::Ball) {
            volume.addComponent<SphereCollider>().setRadius(0.5f);
        } else if (c.shape == Shape::Capsule) {
            auto& capsule = volume.addComponent<CapsuleCollider>();
            capsule.setRadius(0.5f);
            capsule.setHeight(1.6f);
            capsule.setDirection(2);  // along z, across the slide
        } else {
            auto& box = volume.addComponent<BoxCollider>();
            box.setSize(c.turn ? Vec3(0.2f, 0.2f, 2) : Vec3(1, 1, 1));
        }
        volume.getComponent<Collider>()->setTrigger(true);
        volume.addComponent<ContactRecorder>();
        w.step();
        g_log.clear();
        int enter = 0, exit = 0, expectedEnter = 0, expectedExit = 0;
        for (int n = 1; n <= 240; ++n) {
            // A moving wall goes 3 cm a step along x and 1 cm along z, the volume with it.
            const Vec3 shift =
                c.wall == Wall::Stays ? Vec3(0) : Vec3(0.03f, 0, 0.01f) * static_cast<float>(n);
            wall->transform().setPosition(wallStart + shift);
            if (c.turn) {
                volume.transform().setRotation(math::angleAxis(0.2f * slide(n), {0, 1, 0}));
                volume.transform().setPosition(Vec3(-0.75f, 1, 0) + shift);
            } else {
                volume.transform().setPosition(Vec3(-2.005f + 0.01f * slide(n), 1, 0) + shift);
            }
            size_t before = g_log.size();
            w.step();
            for (size_t i = before; i < g_log.size(); ++i) {
                if (g_log[i].rfind("Volume enter Wall", 0) == 0) enter = n;
                if (g_log[i].rfind("Volume exit Wall", 0) == 0) exit = n;
            }
            bool inside = c.reach(n) > kFace;
            if (inside && !expectedEnter) expectedEnter = n;
            if (!inside && expectedEnter && !expectedExit) expectedExit = n;
        }
        ASSERT_GT(expectedEnter, 0);
        ASSERT_GT(expectedExit, 0);
        EXPECT_GE(enter, expectedEnter);
        EXPECT_LE(enter, expectedEnter + c.slack);
        EXPECT_GE(exit, expectedExit - c.slack);
        EXPECT_LE(exit, expectedExit);
    }
}

TEST(Triggers, AVolumeSlidingFarMeetsCollidersThatNeverMovedOnTheWay) {
    // The zone (2 m wide, on the floor) slides 1 cm a step towards the crate 1.75 m off and back,
    // and stays on the floor all the way.
    World w;
    w.e.loadSceneFile(MORGLA_TEST_DIR "/fixtures/physics_triggers.json");
    GameObject& zone = *w.find("Zone");
    w.step();
    g_log.clear();
    int enter = 0, exit = 0;
    bool leftFloor = false;
    for (int n = 1; n <= 400; ++n) {
        const int k = n <= 200 ? n : 400 - n;
        zone.transform().setPosition({-0.01f * k, 0.9f, 0});
        size_t before = g_log.size();
        w.step();
        for (size_t i = before; i < g_log.size(); ++i) {
            if (g_log[i].rfind("Zone enter Mover", 0) == 0) enter = n;
            if (g_log[i].rfind("Zone exit Mover", 0) == 0) exit = n;
            if (g_log[i].rfind("Zone exit Floor", 0) == 0) leftFloor = true;
        }
    }
    EXPECT_GE(enter, 175);  // its edge reaches the crate's at step 175
    EXPECT_LE(enter, 176);
    EXPECT_GE(exit, 225);
    EXPECT_LE(exit, 226);
    EXPECT_FALSE(leftFloor);
}

TEST(Triggers, SeeEveryKindOfSolidCollider) {
    World w;
    w.e.loadSceneFile(MORGLA_TEST_DIR "/fixtures/physics_triggers.json");
    GameObject& ball = w.object("Ball", {0.5f, 4, -0.5f});
    ball.addComponent<SphereCollider>().setRadius(0.2f);
    ball.addComponent<Rigidbody>();  // falls into the zone
    GameObject& crate = w.object("Crate", {4, 1, -0.5f});
    crate.addComponent<BoxCollider>().setSize({0.4f, 0.4f, 0.4f});
    crate.addComponent<Rigidbody>().setKinematic(true);
    auto* player = w.find("Player")->getComponent<CharacterBody>();
    for (int i = 0; i < 100; ++i) {
        crate.transform().setPosition({4 - 0.05f * i, 1, -0.5f});
        player->Move(Vec3{0, -4, -2} * 0.02f);  // walks from z = 5 into the zone
        w.step();
    }
    std::set<std::string> entered;
    for (auto& l : logOf("Zone enter ")) entered.insert(l.substr(11, l.find(" @") - 11));
    EXPECT_EQ(entered, (std::set<std::string>{"Ball", "Crate", "Floor", "Player"}));
    EXPECT_FALSE(logOf("Player enter Zone").empty());
}

TEST(Triggers, AVolumeOnABodyReportsToTheBodyAndIgnoresItself) {
    World w;
    w.e.loadSceneFile(MORGLA_TEST_DIR "/fixtures/physics_triggers.json");
    GameObject& crate = w.box("Crate", {0, 1, 3}, {0.5f, 0.5f, 0.5f});
    crate.addComponent<Rigidbody>().setKinematic(true);
    crate.addComponent<ContactRecorder>();
    GameObject& sensor = w.box("Sensor", {0, 1, 3}, {1.5f, 1.5f, 1.5f}, &crate);
    sensor.getComponent<BoxCollider>()->setTrigger(true);
    sensor.addComponent<ContactRecorder>();
    w.find("Player")->transform().setPosition({0, 1.21f, 3.5f});
    w.step(2);
    EXPECT_EQ(logOf("Sensor enter"), std::vector<std::string>{"Sensor enter Player @1"});
    EXPECT_EQ(logOf("Crate enter"), std::vector<std::string>{"Crate enter Player @1"});
    EXPECT_EQ(logOf("Player enter Sensor").size(), 1u);
}

TEST(Triggers, LeavingByDeactivationIsSilentAndComingBackEntersAgain) {
    struct Case {
        const char* what;
        std::function<void(World&)> leave, back;  // back null: gone for good
    };
    const Case cases[] = {
        {"the player's object deactivated (hiding)", [](World& w) { w.find("Player")->setActive(false); },
         [](World& w) { w.find("Player")->setActive(true); }},
        {"the player's body disabled",
         [](World& w) { w.find("Player")->getComponent<CharacterBody>()->setEnabled(false); },
         [](World& w) { w.find("Player")->getComponent<CharacterBody>()->setEnabled(true); }},
        {"the volume deactivated", [](World& w) { w.find("Zone")->setActive(false); },
         [](World& w) { w.find("Zone")->setActive(true); }},
        {"the player destroyed", [](World& w) { destroy(w.find("Player")); }, nullptr},
        {"the volume destroyed", [](World& w) { destroy(w.find("Zone")); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        w.e.loadSceneFile(MORGLA_TEST_DIR "/fixtures/physics_triggers.json");
        w.find("Player")->transform().setPosition({-0.5f, 1.21f, 0});  // inside the zone
        w.step(3);
        EXPECT_EQ(logOf("Zone enter Player").size(), 1u);
        EXPECT_EQ(logOf("Player enter Zone").size(), 1u);
        c.leave(w);
        w.step(5);
        for (auto& l : g_log) EXPECT_EQ(l.find("exit"), std::string::npos) << l;
        if (!c.back) continue;
        c.back(w);
        w.step(2);
        EXPECT_EQ(logOf("Zone enter Player").size(), 2u);
        EXPECT_EQ(logOf("Player enter Zone").size(), 2u);
    }
}

TEST(Triggers, AHandlerThatDeactivatesTheOtherSideEndsTheOverlap) {
    // The hide button: entering shows it; hiding deactivates the player inside; no exit hides it.
    class HideSpot : public Behaviour {
      public:
        int exits = 0;
        void onTriggerEnter(Collider& other) override {
            if (other.gameObject().compareTag("Player")) other.gameObject().setActive(false);
        }
        void onTriggerExit(Collider&) override { ++exits; }
        static void declare(ClassDecl<HideSpot>&) {}
    };
    static const ClassInfo& info = registerClass<HideSpot>("physics_test_HideSpot", false);
    World w;
    w.e.loadSceneFile(MORGLA_TEST_DIR "/fixtures/physics_triggers.json");
    auto& spot = static_cast<HideSpot&>(w.find("Zone")->addComponent(info));
    w.find("Player")->transform().setPosition({0, 1.21f, 0});
    w.step(3);
    EXPECT_FALSE(w.find("Player")->activeSelf());
    EXPECT_TRUE(logOf("Player enter Zone").empty());  // it left before its own call
    EXPECT_EQ(spot.exits, 0);
}

// ---- Contacts and fast bodies -------------------------------------------------------------------

namespace {

// A dart: a thin dynamic box flying along +z.
GameObject& dart(World& w, Vec3 at, float speed) {
    GameObject& d = w.object("Dart", at);
    d.addComponent<BoxCollider>().setSize({0.03f, 0.03f, 0.25f});
    auto& rb = d.addComponent<Rigidbody>();
    rb.setMass(0.05f);
    d.addComponent<ContactRecorder>();
    rb.setVelocity({0, 0, speed});
    return d;
}

}  // namespace

TEST(Contacts, ADartAndAWallBothHearOfTheirContact) {
    World w;
    GameObject& wall = w.box("Wall", {0, 1, 3}, {4, 4, 0.5f});
    wall.addComponent<ContactRecorder>();
    GameObject& d = dart(w, {0, 1, 0}, 8);
    w.step(40);
    ASSERT_EQ(logOf("Dart contact").size(), 1u);  // once, though it stays against the wall a while
    EXPECT_THAT(logOf("Dart contact")[0], HasSubstr("Dart contact Wall"));
    ASSERT_EQ(logOf("Wall contact Dart").size(), 1u);
    const Contact& c = d.getComponent<ContactRecorder>()->contacts.at(0);
    EXPECT_EQ(c.object, &wall);
    EXPECT_EQ(c.collider, wall.getComponent<BoxCollider>());
    EXPECT_EQ(c.thisCollider, d.getComponent<BoxCollider>());
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_NEAR(c.point.z, 2.75f, 0.02f);   // the wall's face
    EXPECT_NEAR(c.normal.z, -1.0f, 0.01f);  // from the wall towards the dart
    EXPECT_GT(c.relativeVelocity.z, 7.0f);
    const Contact& cw = wall.getComponent<ContactRecorder>()->contacts.at(0);
    EXPECT_EQ(cw.object, &d);
    EXPECT_EQ(cw.rigidbody, d.getComponent<Rigidbody>());
    EXPECT_NEAR(cw.normal.z, 1.0f, 0.01f);
    EXPECT_LT(d.transform().position().z, 2.75f);
}

TEST(Contacts, AFastDartStopsAtWhatItHits) {
    struct Case {
        const char* what;
        std::function<GameObject&(World&)> target;
        bool continuous;
        bool stops;
    };
    const Case cases[] = {
        {"a thin wall",
         [](World& w) -> GameObject& {
             return w.box("Target", {0, 1, 6}, {4, 4, 0.02f});
         },
         true, true},
        {"an enemy's kinematic capsule",
         [](World& w) -> GameObject& {
             GameObject& e = w.object("Target", {0, 1, 6});
             e.addComponent<CapsuleCollider>().setRadius(0.25f);
             e.addComponent<Rigidbody>().setKinematic(true);
             return e;
         },
         true, true},
        {"a capsule an agent moves",
         [](World& w) -> GameObject& {
             GameObject& e = w.object("Target", {0, 1, 6.5f});
             e.addComponent<CapsuleCollider>().setRadius(0.25f);
             return e;
         },
         true, true},
        {"a thin wall, sweeping off",
         [](World& w) -> GameObject& {
             return w.box("Target", {0, 1, 6}, {4, 4, 0.02f});
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        GameObject& target = c.target(w);
        target.addComponent<ContactRecorder>();
        GameObject& d = dart(w, {0, 1, 0}, 40);  // 0.8 m a step
        d.getComponent<Rigidbody>()->setContinuousCollision(c.continuous);
        for (int i = 0; i < 20; ++i) {
            if (target.getComponent<Rigidbody>() == nullptr &&
                std::string(c.what).find("agent") != std::string::npos)
                target.transform().setPosition({0, 1, 6.5f - 0.02f * i});  // walking towards the dart
            w.step();
        }
        float z = d.transform().position().z;
        if (c.stops) {
            EXPECT_LT(z, target.transform().position().z);
            EXPECT_EQ(logOf("Dart contact Target").size(), 1u);
            EXPECT_EQ(logOf("Target contact Dart").size(), 1u);
        } else {
            EXPECT_GT(z, 8.0f);
            EXPECT_TRUE(logOf("Dart contact").empty());
        }
    }
}

TEST(Contacts, ADartThatSticksRidesWithWhatItHit) {
    // What the dart does in its contact call: kinematic, parented to the hit object, collider gone.
    class Stick : public Behaviour {
      public:
        void onCollisionEnter(const Contact& c) override {
            getComponent<Rigidbody>()->setKinematic(true);
            transform().setParent(&c.object->transform(), true);
            destroy(getComponent<Collider>());
        }
        static void declare(ClassDecl<Stick>&) {}
    };
    static const ClassInfo& info = registerClass<Stick>("physics_test_Stick", false);
    World w;
    GameObject& enemy = w.object("Enemy", {0, 1, 6});
    enemy.addComponent<CapsuleCollider>().setRadius(0.3f);
    GameObject& d = dart(w, {0, 1, 0}, 40);
    d.addComponent(info);
    w.step(12);
    ASSERT_EQ(d.transform().parent(), &enemy.transform());
    EXPECT_EQ(d.getComponent<Collider>(), nullptr);
    EXPECT_TRUE(d.getComponent<Rigidbody>()->isKinematic());
    Vec3 offset = d.transform().position() - enemy.transform().position();
    EXPECT_NEAR(offset.z, -0.3f - 0.125f, 0.02f);
    for (int i = 0; i < 20; ++i) {  // the enemy walks off with it
        enemy.transform().setPosition({0.05f * i, 1, 6});
        w.step();
    }
    EXPECT_NEAR(glm::distance(d.transform().position() - enemy.transform().position(), offset), 0.0f, 1e-4f);
    EXPECT_EQ(logOf("Dart contact").size(), 1u);
}

TEST(Contacts, AFastBodyStillSlidesAlongTheFloorItTouches) {
    World w;
    w.floor();
    GameObject& d = dart(w, {0, 0.016f, 0}, 10);  // lying on the floor, thrown along it
    d.getComponent<Rigidbody>()->setVelocity({0, -1, 10});
    w.step(5);
    EXPECT_GT(d.transform().position().z, 0.6f);
    EXPECT_NEAR(d.transform().position().y, 0.015f, 0.01f);
}

// ---- Rigid bodies -------------------------------------------------------------------------------

TEST(Rigidbody, AKinematicBodyTurnedDynamicFalls) {
    World w;
    w.floor();
    GameObject& plank = w.box("Plank", {0, 3, 0}, {1, 0.2f, 1});
    auto& rb = plank.addComponent<Rigidbody>();
    rb.setKinematic(true);
    w.step(20);
    EXPECT_FLOAT_EQ(plank.transform().position().y, 3.0f);
    EXPECT_EQ(plank.getComponent<BoxCollider>()->attachedRigidbody(), &rb);
    rb.setKinematic(false);  // pried off: it falls
    w.step(5);
    EXPECT_LT(plank.transform().position().y, 3.0f);
    EXPECT_LT(rb.velocity().y, -0.5f);
    w.step(100);
    EXPECT_NEAR(plank.transform().position().y, 0.1f, 0.02f);  // resting on the floor
    EXPECT_NEAR(rb.velocity().y, 0.0f, 0.05f);
}

TEST(Rigidbody, ForcesActForOneStep) {
    enum Push { Force, RelativeForce, ForceAtPoint, Torque, RelativeTorque, Velocity };
    struct Case {
        const char* what;
        Push push;
        Vec3 amount;
        Vec3 velocity;  // after one step
        Vec3 spin;      // the axis it then turns about, or zero
    };
    // A 2 kg cube turned 90 degrees about y (its forward is world +x), no gravity.
    const Case cases[] = {
        {"a force", Force, {0, 0, 10}, {0, 0, 0.1f}, {0, 0, 0}},
        {"a force in its own frame", RelativeForce, {0, 0, 10}, {0.1f, 0, 0}, {0, 0, 0}},
        {"a force at a point off its centre", ForceAtPoint, {0, 0, 10}, {0, 0, 0.1f}, {0, -1, 0}},
        {"a torque", Torque, {0, 5, 0}, {0, 0, 0}, {0, 1, 0}},
        {"a torque in its own frame", RelativeTorque, {0, 0, 5}, {0, 0, 0}, {1, 0, 0}},
        {"a velocity", Velocity, {1, 2, 3}, {1, 2, 3}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        GameObject& o = w.box("Body", {0, 0, 0}, {1, 1, 1});
        o.transform().setEulerAngles({0, 90, 0});
        auto& rb = o.addComponent<Rigidbody>();
        rb.setMass(2);
        rb.setUseGravity(false);
        rb.setAngularDrag(0);
        switch (c.push) {
            case Force:
                rb.addForce(c.amount);
                break;
            case RelativeForce:
                rb.addRelativeForce(c.amount);
                break;
            case ForceAtPoint:
                rb.addForceAtPosition(c.amount, {0.5f, 0, 0});
                break;
            case Torque:
                rb.addTorque(c.amount);
                break;
            case RelativeTorque:
                rb.addRelativeTorque(c.amount);
                break;
            case Velocity:
                rb.setVelocity(c.amount);
                break;
        }
        w.step();
        EXPECT_NEAR(glm::distance(rb.velocity(), c.velocity), 0.0f, 1e-4f);
        Vec3 spin = rb.angularVelocity();
        if (c.spin == Vec3(0, 0, 0)) {
            EXPECT_LT(glm::length(spin), 1e-4f);
        } else {
            ASSERT_GT(glm::length(spin), 1e-3f);
            EXPECT_NEAR(glm::dot(glm::normalize(spin), c.spin), 1.0f, 1e-3f);
        }
        Vec3 v = rb.velocity();
        w.step();  // the force is spent
        EXPECT_NEAR(glm::distance(rb.velocity(), v), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(o.transform().position(), v * 0.04f), 0.0f, 1e-3f);
    }
}

TEST(Rigidbody, AColliderMovedByItsTransformPushesIt) {
    World w;
    w.floor();
    GameObject& box = w.box("Box", {0, 0.25f, 1}, {0.5f, 0.5f, 0.5f});
    box.addComponent<Rigidbody>();
    GameObject& leaf = w.box("DoorLeaf", {0, 1.2f, -1}, {2, 2.4f, 0.1f});
    w.step(100);  // the box comes to rest (and sleeps)
    for (int i = 0; i < 50; ++i) {
        leaf.transform().setPosition({0, 1.2f, -1 + 0.05f * (i + 1)});  // 2.5 m/s towards +z
        w.step();
    }
    // The leaf ends at z = 1.5; the box has been pushed ahead of it.
    EXPECT_GT(box.transform().position().z, 1.5f + 0.05f + 0.25f - 0.05f);
}

TEST(Rigidbody, TransformWritesTeleportAndADetachedBodyKeepsItsPose) {
    World w;
    GameObject& car = w.object("Car", {5, 0, 0});
    car.transform().setEulerAngles({0, 30, 0});
    GameObject& lid = w.box("Lid", {5, 1, -2}, {1, 0.1f, 1}, &car);
    auto& rb = lid.addComponent<Rigidbody>();
    rb.setKinematic(true);
    rb.setUseGravity(false);
    w.step(2);
    Vec3 pos = lid.transform().position();
    Quat rot = lid.transform().rotation();
    // The car drives on: the kinematic lid rides with it.
    car.transform().setPosition({6, 0, 0});
    w.step();
    EXPECT_NEAR(glm::distance(lid.transform().position(), pos + Vec3(1, 0, 0)), 0.0f, 1e-4f);
    // The lid comes loose: detached, made dynamic, it stays where it was.
    lid.transform().setParent(nullptr, true);
    rb.setKinematic(false);
    rb.setVelocity({0, 0, 1});
    w.step();
    EXPECT_NEAR(glm::distance(lid.transform().position(), pos + Vec3(1, 0, 0.02f)), 0.0f, 1e-3f);
    EXPECT_LT(math::angle(lid.transform().rotation(), rot), 0.01f);
    // Writing the transform teleports the body; its velocity stays.
    lid.transform().setPosition({0, 10, 0});
    w.step();
    EXPECT_NEAR(glm::distance(lid.transform().position(), Vec3(0, 10, 0.02f)), 0.0f, 1e-3f);
    EXPECT_NEAR(rb.velocity().z, 1.0f, 1e-4f);
}

TEST(Rigidbody, CollidersOfItsChildrenMakeOneBody) {
    World w;
    w.floor();
    GameObject& table = w.object("Table", {0, 3, 0});
    auto& rb = table.addComponent<Rigidbody>();
    GameObject& top = w.box("Top", {0, 3, 0}, {2, 0.1f, 1}, &table);
    GameObject& leg = w.box("Leg", {0.9f, 2.6f, 0}, {0.1f, 0.8f, 0.1f}, &table);
    EXPECT_EQ(top.getComponent<Collider>()->attachedRigidbody(), &rb);
    EXPECT_EQ(leg.getComponent<Collider>()->attachedRigidbody(), &rb);
    Physics::RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0.9f, 2.5f, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, leg.getComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, &rb);
    w.step(150);  // it falls as one and rests on its leg's end and the top's edge
    EXPECT_LT(table.transform().position().y, 2.5f);
    EXPECT_NEAR(glm::distance(leg.transform().position() - top.transform().position(),
                              table.transform().rotation() * Vec3(0.9f, -0.4f, 0)),
                0.0f, 1e-3f);
    // Without the body the colliders stay where they are.
    rb.setEnabled(false);
    Vec3 at = top.transform().position();
    w.step(20);
    EXPECT_EQ(top.transform().position(), at);
    EXPECT_EQ(top.getComponent<Collider>()->attachedRigidbody(), nullptr);
}

TEST(Rigidbody, IgnoredCollisionsLetItFallThrough) {
    World w;
    GameObject& floor = w.floor();
    GameObject& box = w.box("Box", {0, 1, 0}, {0.5f, 0.5f, 0.5f});
    box.addComponent<Rigidbody>();
    w.step(60);
    EXPECT_NEAR(box.transform().position().y, 0.25f, 0.02f);
    Physics::ignoreCollision(*box.getComponent<Collider>(), *floor.getComponent<Collider>());
    w.step(30);
    EXPECT_LT(box.transform().position().y, -1.0f);
}

TEST(Physics, SameInputsGiveTheSameWorld) {
    auto run = [] {
        World w;
        w.e.loadSceneFile(MORGLA_TEST_DIR "/fixtures/physics_walk.json");
        for (int i = 0; i < 6; ++i) {
            GameObject& b =
                w.box("Crate", {0.3f * i - 0.7f, 2 + 0.6f * i, 1.0f + 0.1f * i}, {0.5f, 0.5f, 0.5f});
            b.transform().setEulerAngles({10.0f * i, 20.0f * i, 0});
            b.addComponent<Rigidbody>();
        }
        w.step(200);
        std::vector<float> out;
        for (GameObject* o : w.e.scene().ordered()) {
            Vec3 p = o->transform().position();
            Quat q = o->transform().rotation();
            out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return out;
    };
    EXPECT_EQ(run(), run());
}

// ---- Scene data ---------------------------------------------------------------------------------

TEST(PhysicsScene, GravityComesFromTheScene) {
    World w;
    EXPECT_EQ(Physics::gravity(), Vec3(0, -9.81f, 0));
    w.e.loadSceneFile(MORGLA_TEST_DIR "/fixtures/physics_triggers.json");
    EXPECT_EQ(Physics::gravity(), Vec3(0, -4, 0));
    GameObject& ball = w.object("Ball", {0, 10, 0});
    ball.addComponent<SphereCollider>();
    auto& rb = ball.addComponent<Rigidbody>();
    w.step();
    EXPECT_NEAR(rb.velocity().y, -4 * 0.02f, 1e-5f);
    Physics::setGravity({0, 0, 0});
    w.step();
    EXPECT_NEAR(rb.velocity().y, -4 * 0.02f, 1e-5f);
}

TEST(PhysicsScene, BadValuesAreReportedWithFileObjectAndField) {
    World w;
    const std::string file = MORGLA_TEST_DIR "/fixtures/physics_bad.json";
    try {
        w.e.loadSceneFile(file);
        FAIL() << "loaded";
    } catch (const LoadError& e) {
        struct Expected {
            const char* object;
            const char* field;
            const char* message;
        };
        const Expected expected[] = {
            {"", "environment", "physics.gravity: expected three numbers"},
            {"", "environment", "physics.wind: unknown key"},
            {"Pipe", "CapsuleCollider", "direction must be 0, 1 or 2"},
            {"Rock", "MeshCollider", "no built-in mesh named \"pyramid\""},
            {"Shard", "MeshCollider", "vertices: expected a list of points"},
            {"Lump", "MeshCollider", "indices: 7 is not a vertex"},
            {"Crate", "Rigidbody.mass", "expected a number"},
            {"Feather", "Rigidbody", "mass must be more than 0"},
            {"Ghost", "CharacterBody", "radius and height must be more than 0"},
        };
        for (const Expected& x : expected) {
            bool found = false;
            for (const LoadIssue& i : e.issues())
                if (i.file == file && i.objectPath == x.object && i.field == x.field &&
                    i.message.find(x.message) != std::string::npos)
                    found = true;
            EXPECT_TRUE(found) << x.object << " " << x.field << " " << x.message << "\n" << e.what();
        }
        EXPECT_EQ(e.issues().size(), std::size(expected)) << e.what();
    }
}

// ---- Navigation geometry ------------------------------------------------------------------------

TEST(NavigationGeometry, CollectsStaticMarkedSolidsFacingOut) {
    World w;
    auto mark = [](GameObject& o) -> GameObject& {
        o.getComponent<Collider>()->navStatic = true;
        return o;
    };
    GameObject& floor = mark(w.box("Floor", {0, -0.5f, 0}, {10, 1, 10}));
    floor.transform().setLocalScale({2, 1, 1});  // 20 m along x
    mark(w.box("Hidden", {0, 0, 20}, {1, 1, 1})).setActive(false);
    mark(w.box("Trigger", {0, 0, 30}, {1, 1, 1})).getComponent<Collider>()->setTrigger(true);
    mark(w.box("Off", {0, 0, 40}, {1, 1, 1})).getComponent<Collider>()->setEnabled(false);
    w.box("Door", {0, 1, 3}, {1, 2, 0.1f});  // moves: not marked
    GameObject& ball = w.object("Ball", {5, 1, 0});
    ball.addComponent<SphereCollider>().navStatic = true;
    GameObject& ramp = w.object("Ramp", {-5, 0, 0});
    auto& mesh = ramp.addComponent<MeshCollider>();
    mesh.setMesh("quad");
    mesh.navStatic = true;
    ramp.transform().setEulerAngles({90, 0, 0});  // the quad now faces up
    ramp.transform().setLocalScale({-1, 1, 1});   // mirrored: still faces up

    std::vector<Vec3> v;
    std::vector<int> idx;
    collectNavigationGeometry(w.e.scene(), v, idx);
    ASSERT_EQ(idx.size() % 3, 0u);
    int floorTris = 0, ballTris = 0, rampTris = 0;
    for (size_t t = 0; t < idx.size(); t += 3) {
        Vec3 a = v[idx[t]], b = v[idx[t + 1]], c = v[idx[t + 2]];
        Vec3 n = glm::cross(b - a, c - a), mid = (a + b + c) / 3.0f;
        if (std::abs(mid.x + 5) < 0.51f && std::abs(mid.y) < 1e-4f && std::abs(mid.z) < 0.51f) {
            ++rampTris;
            EXPECT_GT(n.y, 0) << "the turned quad faces up";
        } else if (mid.y < 0.01f && std::abs(mid.x) < 10.01f && std::abs(mid.z) <= 5.01f) {
            ++floorTris;
            EXPECT_GT(glm::dot(n, mid - Vec3(0, -0.5f, 0)), 0) << "faces out of the floor";
            EXPECT_LE(std::abs(a.x), 10.0001f);
        } else if (glm::distance(mid, Vec3(5, 1, 0)) < 0.51f) {
            ++ballTris;
            EXPECT_GT(glm::dot(n, mid - Vec3(5, 1, 0)), 0) << "faces out of the ball";
        } else {
            ADD_FAILURE() << "a triangle of something not marked at " << mid.x << " " << mid.y << " "
                          << mid.z;
        }
    }
    EXPECT_EQ(floorTris, 12);
    EXPECT_GT(ballTris, 20);
    EXPECT_EQ(rampTris, 2);
    // The top of the floor is there, at y = 0, facing up.
    bool top = false;
    for (size_t t = 0; t < idx.size(); t += 3) {
        Vec3 a = v[idx[t]], b = v[idx[t + 1]], c = v[idx[t + 2]];
        if (std::abs(a.y) < 1e-5f && std::abs(b.y) < 1e-5f && std::abs(c.y) < 1e-5f &&
            glm::cross(b - a, c - a).y > 0 && std::abs(a.x) > 9.99f)
            top = true;
    }
    EXPECT_TRUE(top);
}
