// Rooms and openings: which rooms a camera sees, through which part of the screen, and which
// lights reach which rooms. No window needed.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/render.h"
#include "engine/render_internal.h"

using namespace morgla;

namespace {

// A door that shuts its opening until told otherwise.
struct TestDoor : Component, ViewGate {
    bool open = false;
    bool letsViewThrough() const override { return open; }
};
MORGLA_REGISTER(TestDoor)

// Three rooms 4 m wide in a row along +z (A 0...4, B 4...8, C 8...12), 3 m high, and a fourth, D,
// beside B (x 4...8). A 1 m doorway with a door from A to B, an always open 1 m arch from B to C
// and one from B to D, each in the middle of its wall.
struct Rooms : ::testing::Test {
    Engine e;
    GameObject *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    TestDoor* door = nullptr;
    RoomVisibility rooms;

    GameObject& room(const char* name, Vec3 centre) {
        GameObject& o = e.scene().create(name);
        auto& box = o.addComponent<ViewRoom>();
        box.center = centre;
        box.size = {4, 3, 4};
        return o;
    }
    ViewPortal& opening(GameObject& from, GameObject& to, Vec3 centre, Vec3 size) {
        auto& p = from.addComponent<ViewPortal>();
        p.to.reset(&to);
        p.center = centre;
        p.size = size;
        return p;
    }
    void SetUp() override {
        a = &room("A", {0, 1.5f, 2});
        b = &room("B", {0, 1.5f, 6});
        c = &room("C", {0, 1.5f, 10});
        d = &room("D", {6, 1.5f, 6});
        GameObject& leaf = e.scene().create("Door");
        door = &leaf.addComponent<TestDoor>();
        opening(*a, *b, {0, 1, 4}, {1, 2, 0}).door.reset(&leaf);
        opening(*b, *c, {0, 1, 8}, {1, 2, 0});
        opening(*b, *d, {2, 1, 6}, {0, 2, 1});
    }
    // Looks from `eye` along +z (or `yaw` degrees to its right) with a 60 degree view.
    void look(Vec3 eye, float yaw = 0) {
        Mat4 proj = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f);
        Quat q = math::euler(0, yaw, 0);
        Vec3 forward = q * Vec3{0, 0, 1};
        // The engine's left-handed world seen by OpenGL's right-handed eye: mirror x.
        Mat4 view = glm::scale(Mat4(1), Vec3{-1, 1, 1}) * glm::lookAt(eye, eye + forward, Vec3{0, 1, 0});
        rooms.update(proj * view, eye);
    }
    int index(GameObject* o) {
        for (int i = 0; i < rooms.roomCount(); ++i)
            if (rooms.roomObject(i) == o) return i;
        return -1;
    }
    bool seen(GameObject* o) { return rooms.roomSeen(index(o)); }
};

}  // namespace

// Rooms are seen through chains of open openings that show inside the view, and only those.
TEST_F(Rooms, ARoomIsSeenThroughAChainOfOpenOpeningsInView) {
    struct Case {
        const char* what;
        bool doorOpen;
        Vec3 eye;
        float yaw;
        bool a, b, c, d;
    };
    const Case cases[] = {
        {"door shut: only the camera's room", false, {0, 1.5f, 1}, 0, true, false, false, false},
        {"door open: the next room and the one behind in line",
         true,
         {0, 1.5f, 1},
         0,
         true,
         true,
         true,
         false},
        {"the side arch of B is out of the doorway's outline",
         true,
         {0, 1.5f, 1},
         0,
         true,
         true,
         true,
         false},
        {"looking back, away from the door", true, {0, 1.5f, 3}, 180, true, false, false, false},
        {"from B, every arch and the open door", true, {0, 1.5f, 6}, 0, false, true, true, false},
        {"from B turned right, its side arch", true, {0, 1.5f, 6}, 90, false, true, false, true},
        {"from C back through the arch and the open door", true, {0, 1.5f, 11}, 180, true, true, true, false},
        {"from C, the door shut behind B", false, {0, 1.5f, 11}, 180, false, true, true, false},
        {"in no room: everything", false, {20, 1.5f, 1}, 0, true, true, true, true},
    };
    for (const Case& k : cases) {
        door->open = k.doorOpen;
        look(k.eye, k.yaw);
        EXPECT_EQ(seen(a), k.a) << k.what;
        EXPECT_EQ(seen(b), k.b) << k.what;
        EXPECT_EQ(seen(c), k.c) << k.what;
        EXPECT_EQ(seen(d), k.d) << k.what;
    }
}

// Through a doorway only what lies in its outline is seen; a door object that is switched off no
// longer shuts anything, and one without a gate shuts while it is active.
TEST_F(Rooms, ThroughADoorwayOnlyItsOutlineIsSeen) {
    door->open = true;
    look({0, 1.5f, 1});
    const int ib = index(b);
    Vec4 r = rooms.outline(ib);
    EXPECT_GT(r.x, -0.5f) << "the doorway is narrower than the screen";
    EXPECT_LT(r.z, 0.5f);
    EXPECT_TRUE(rooms.sphereSeen(ib, {0, 1, 7}, 0.2f)) << "straight through the doorway";
    EXPECT_FALSE(rooms.sphereSeen(ib, {1.8f, 1, 4.5f}, 0.2f)) << "in view, but beside the doorway";
    EXPECT_TRUE(rooms.sphereSeen(-1, {1.8f, 1, 4.5f}, 0.2f)) << "what is in no room is always seen";

    door->gameObject().setActive(false);
    door->open = false;
    look({0, 1.5f, 1});
    EXPECT_TRUE(seen(b)) << "a door switched off shuts nothing";
    door->gameObject().setActive(true);
    door->setEnabled(false);
    look({0, 1.5f, 1});
    EXPECT_FALSE(seen(b)) << "an active door without a working gate shuts the opening";
}

// A light reaches its own room and those beside it through open openings, not through walls.
TEST_F(Rooms, ALightReachesItsRoomAndItsNeighboursThroughOpenOpenings) {
    struct Case {
        bool doorOpen;
        GameObject *light, *lit;
        bool reaches;
    };
    const Case cases[] = {
        {false, b, b, true}, {false, b, a, false}, {true, b, a, true},   {true, a, b, true},
        {true, a, c, false}, {false, b, c, true},  {false, c, d, false},
    };
    for (const Case& k : cases) {
        door->open = k.doorOpen;
        look({0, 1.5f, 1});
        EXPECT_EQ(rooms.lightReaches(index(k.light), index(k.lit)), k.reaches)
            << k.light->name() << " lighting " << k.lit->name()
            << (k.doorOpen ? ", door open" : ", door shut");
    }
    EXPECT_TRUE(rooms.lightReaches(-1, index(a)));
    door->open = false;
    look({0, 1.5f, 1});
    EXPECT_TRUE(rooms.lightMatters(index(a)));
    EXPECT_FALSE(rooms.lightMatters(index(c))) << "C is not seen and reaches no room that is";
    EXPECT_FALSE(rooms.lightMatters(index(b))) << "B's light would reach A only through the shut door";
    door->open = true;
    look({0, 1.5f, 1});
    EXPECT_TRUE(rooms.lightMatters(index(b)));
    EXPECT_EQ(rooms.roomOfBox({-1, 0, 5}, {1, 1, 7}), index(b));
    EXPECT_EQ(rooms.roomOfBox({-1, 0, 3}, {1, 1, 5}), -1) << "across a wall: in no room";
}

// A mesh across rooms (a wall between two) is seen when a room it touches would be seen with every
// door open, through that room's outline; one that touches no room is always seen.
TEST_F(Rooms, AMeshAcrossRoomsIsSeenWhenARoomItTouchesIs) {
    struct Case {
        const char* what;
        bool doorOpen;
        Vec3 eye;
        float yaw;
        Vec3 lo, hi;
        bool seen;
    };
    const Case cases[] = {
        {"the wall between B and C, through the open door",
         true,
         {0, 1.5f, 1},
         0,
         {-2, 0, 7.9f},
         {2, 3, 8.1f},
         true},
        {"the same wall round the shut door's leaf",
         false,
         {0, 1.5f, 1},
         0,
         {-2, 0, 7.9f},
         {2, 3, 8.1f},
         true},
        {"the same wall, looking away", false, {0, 1.5f, 3}, 180, {-2, 0, 7.9f}, {2, 3, 8.1f}, false},
        {"a wall of D alone: D is out of the doorway's outline",
         true,
         {0, 1.5f, 1},
         0,
         {3.9f, 0, 4},
         {4.1f, 3, 8},
         false},
        {"the same wall from B, turned to D's arch",
         true,
         {0, 1.5f, 6},
         90,
         {3.9f, 0, 4},
         {4.1f, 3, 8},
         true},
        {"in B, beside the doorway's outline",
         true,
         {0, 1.5f, 1},
         0,
         {1.9f, 0.9f, 4.1f},
         {2.1f, 1.1f, 4.6f},
         false},
        {"touching no room", false, {0, 1.5f, 1}, 0, {20, 0, 5}, {21, 3, 6}, true},
    };
    for (const Case& k : cases) {
        door->open = k.doorOpen;
        look(k.eye, k.yaw);
        ASSERT_EQ(rooms.roomOfBox(k.lo, k.hi), -1) << k.what << ": the case needs a mesh in no room";
        Vec3 centre = (k.lo + k.hi) * 0.5f;
        EXPECT_EQ(rooms.straddlerSeen(k.lo, k.hi, centre, glm::length(k.hi - k.lo) * 0.5f), k.seen) << k.what;
    }
}
