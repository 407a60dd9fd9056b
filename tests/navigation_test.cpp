// Navigation: mesh building, agents, obstacles and queries, on small fixture worlds built from boxes.
#include "engine/navigation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/engine.h"

namespace morgla {
namespace {

constexpr double kFrame = 1.0 / 60;

// World-space triangles of boxes and slopes.
struct Geometry {
    // The vertices are shared by index: box8 and ramp append to both lists, and each group of
    // three indices makes one triangle.
    std::vector<Vec3> vertices;
    std::vector<int> indices;

    // Takes the low corner first. With a above b on one axis the box would be mirrored and its
    // faces wound the other way.
    void box(Vec3 a, Vec3 b) { box8({a.x, b.x}, {a.y, b.y}, {a.z, b.z}, Mat4(1.0f)); }
    // The unit cube centred on the origin, through a matrix.
    void cube(const Mat4& m) { box8({-0.5f, 0.5f}, {-0.5f, 0.5f}, {-0.5f, 0.5f}, m); }
    // A flat quad from (x0, y0) to (x1, y1) along x, across z0..z1; `flip` winds it the other way.
    void ramp(float x0, float y0, float x1, float y1, float z0, float z1, bool flip) {
        // The offset is read before the new corners go in, so the indices of this quad count from
        // its own first vertex.
        int o = static_cast<int>(vertices.size());
        // The corners go round the quad, so both windings below split it along the same diagonal,
        // from o to o + 2. Unflipped, it is wound like the top faces of box8.
        vertices.insert(vertices.end(), {{x0, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y0, z1}});
        if (flip)
            indices.insert(indices.end(), {o, o + 2, o + 1, o, o + 3, o + 2});
        else
            indices.insert(indices.end(), {o, o + 1, o + 2, o, o + 2, o + 3});
    }

  private:
    void box8(Vec2 x, Vec2 y, Vec2 z, const Mat4& m) {
        // Indices already stored stay valid because shapes are only appended; this offset moves
        // the face table to the new corners.
        int o = static_cast<int>(vertices.size());
        // The bits of i pick the corner: bit 0 chooses x, bit 1 y and bit 2 z. Corner 5 (binary
        // 101) is x[1], y[0], z[1].
        for (int i = 0; i < 8; ++i)
            vertices.push_back(Vec3(m * Vec4(x[i & 1], y[(i >> 1) & 1], z[(i >> 2) & 1], 1)));
        // Two triangles for each face, in the order low z, high z, low y, high y, low x, high x.
        // The table relies on the corner numbering of the loop above, and all faces are wound
        // alike as seen from outside.
        static const int faces[12][3] = {{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1},
                                         {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
        for (auto& f : faces)
            for (int k : f) indices.push_back(o + k);
    }
};

// The test scenes mark their static navigation geometry with the tag "NavStatic": each such
// object is a unit cube scaled and placed by its transform.
void taggedBoxes(Scene& scene, std::vector<Vec3>& vertices, std::vector<int>& indices) {
    // Collects into a local Geometry and moves the lists out at the end, so whatever the caller's
    // vectors held is replaced, not added to. With no active tagged object both come back empty.
    Geometry g;
    for (GameObject* o : scene.ordered())
        if (o->activeInHierarchy() && o->compareTag("NavStatic")) g.cube(o->transform().localToWorldMatrix());
    vertices = std::move(g.vertices);
    indices = std::move(g.indices);
}

// Drops the height: the ground plane is x and z, so the y of the result holds the world z.
Vec2 flat(Vec3 v) {
    return {v.x, v.z};
}
// Leaves height out, so an agent's base offset or the small error of the mesh height does not
// count as distance.
float flatDistance(Vec3 a, Vec3 b) {
    return glm::distance(flat(a), flat(b));
}

// Gives each test its own engine with a navigation system. Tests either hand triangles straight to
// the system or load a scene, whose tagged boxes reach it through the geometry provider; after
// that they step the engine by fixed frames and look at agents and obstacles.
class NavTest : public ::testing::Test {
  protected:
    NavTest() {
        setenv("MORGLA_CACHE_DIR", "", 1);  // no cache files from unit tests
        // The engine takes ownership of the system, so the pointer for the tests is fetched back
        // from it and lives as long as the engine member.
        engine.addSystem(std::make_unique<NavigationSystem>(engine));
        nav = engine.system<NavigationSystem>();
        // Set in the constructor so that it is in place before a test loads a scene file.
        nav->setGeometryProvider(taggedBoxes);
    }

    NavMeshAgent& agentAt(Vec3 p, const std::string& name = "Agent") {
        GameObject& o = engine.scene().create(name);
        // The object is placed before the component is added, so the agent starts out at p instead
        // of being moved there afterwards.
        o.transform().setPosition(p);
        return o.addComponent<NavMeshAgent>();
    }
    NavMeshObstacle& obstacleAt(Vec3 p, Vec3 size, bool carving, Vec3 eulerDegrees = {0, 0, 0}) {
        GameObject& o = engine.scene().create("Obstacle");
        o.transform().setPosition(p);
        o.transform().setEulerAngles(eulerDegrees);
        auto& ob = o.addComponent<NavMeshObstacle>();
        // The size holds full edge lengths, not half ones: a size of 0.2 along z reaches 0.1 to
        // either side of the centre.
        ob.size = size;
        ob.carving = carving;
        return ob;
    }
    void run(double seconds) {
        // Rounds to whole frames, since the division can land just under a whole number and the
        // cast would then lose a frame: 0.1 s gives 6 frames, 0.5 s gives 30.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine.frame(kFrame);
    }
    // Runs until the agent stands still at the end of its path (or its path is gone), at most `limit` s.
    double runUntilArrived(NavMeshAgent& a, double limit) {
        // Returns the time counted before the arriving frame, so it is below the limit on arrival
        // and exactly the limit otherwise. Tests therefore compare the result with the limit they
        // passed in.
        for (double t = 0; t < limit; t += kFrame) {
            engine.frame(kFrame);
            // The pending check is needed because the remaining distance reads 0 while a path is
            // pending. An agent that lost its path counts as arrived too, which is how a walk to
            // an unreachable place ends.
            if (!a.pathPending() && a.remainingDistance() <= a.stoppingDistance &&
                (!a.hasPath() || a.velocity() == Vec3(0)))
                return t;
        }
        return limit;
    }

    Engine engine;
    NavigationSystem* nav = nullptr;
};

// A floor from x, z = -10 to 10 with a wall from x = -6 to 6 along z = 0.
Geometry floorWithWall() {
    // The top of the floor is at y = 0 and the wall leaves 4 m open at either end, so there is a
    // way round on both sides.
    Geometry g;
    g.box({-10, -0.2f, -10}, {10, 0, 10});
    g.box({-6, 0, -0.1f}, {6, 2.5f, 0.1f});
    return g;
}

// The base offset is the height of the object above the mesh; the test starts the agent at that
// height and expects it to keep it all the way.
struct ArrivalCase {
    float stoppingDistance;
    float baseOffset;
    float acceleration;
};
class ArrivalTest : public NavTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(ArrivalTest, WalksAroundWallAndStopsAtStoppingDistance) {
    const ArrivalCase c = GetParam();
    Geometry g = floorWithWall();
    nav->buildFromTriangles(g.vertices, g.indices);
    ASSERT_TRUE(nav->hasMesh());
    NavMeshAgent& a = agentAt({0, c.baseOffset, -4});
    a.stoppingDistance = c.stoppingDistance;
    a.baseOffset = c.baseOffset;
    a.acceleration = c.acceleration;
    const Vec3 target{0, 0, 4};
    a.setDestination(target);
    // Found at once, and around the wall (the straight line is 8 m).
    EXPECT_FALSE(a.pathPending());
    EXPECT_TRUE(a.hasPath());
    // The shortest line past the wall's end at x = 6 is 2 * sqrt(6² + 4²) = 14.4 m, and keeping
    // the agent radius away from the wall makes it longer still.
    EXPECT_GT(a.remainingDistance(), 14.0f);

    Transform& t = a.transform();
    Vec3 last = t.position();
    Vec2 lastMove{0, 0};
    // Runs the whole 12 s without leaving on arrival, so the checks after the loop also show that
    // the agent stays where it stopped.
    for (double time = 0; time < 12; time += kFrame) {
        engine.frame(kFrame);
        Vec3 p = t.position();
        // Never through the wall.
        if ((last.z < 0) != (p.z < 0)) {
            // The wall ends at 6 on both sides and either way round is allowed, hence the absolute
            // value.
            EXPECT_GT(std::abs(p.x), 6.0f) << "crossed the wall at x " << p.x;
        }
        // On the ground.
        EXPECT_NEAR(p.y, c.baseOffset, 0.06f);
        // Frames with less than 0.1 mm of movement are skipped: normalizing a zero step would give
        // no direction, and the frames of standing still must not replace the last real heading.
        if (flatDistance(p, last) > 1e-4f) lastMove = glm::normalize(flat(p - last));
        last = p;
    }
    // Facing the way it last walked: from the wall's end back in towards the target.
    EXPECT_LT(lastMove.x, -0.5f);
    // A dot product of 0.98 allows about 11 degrees between the facing and the last step.
    EXPECT_GT(glm::dot(glm::normalize(flat(t.forward())), lastMove), 0.98f) << "not facing the way it moved";
    EXPECT_EQ(a.velocity(), Vec3(0));
    EXPECT_TRUE(a.hasPath());
    // The arrival test of game code: no path pending, within the stopping distance, standing.
    EXPECT_FALSE(a.pathPending());
    EXPECT_LE(a.remainingDistance(), c.stoppingDistance);
    // Together with the line above this pins the stop to a 1 cm band: for a stopping distance of 2
    // the agent must stand with 1.99 to 2 m of path left.
    EXPECT_GE(a.remainingDistance(), c.stoppingDistance - 0.01f) << "went past its stopping distance";
    EXPECT_LE(flatDistance(t.position(), target), c.stoppingDistance + 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Navigation, ArrivalTest,
                         ::testing::Values(ArrivalCase{0, 0, 8}, ArrivalCase{0.5f, 0, 8},
                                           ArrivalCase{2, 1, 8}, ArrivalCase{0.5f, 0, 200}));

TEST_F(NavTest, PathIsPendingUntilTheMeshExists) {
    NavMeshAgent& a = agentAt({0, 0, -4});
    a.setDestination({0, 0, 4});
    EXPECT_TRUE(a.pathPending());
    EXPECT_FALSE(a.hasPath());
    // The distance reads 0 although nothing was walked, so game code must ask pathPending first
    // before it takes this for an arrival.
    EXPECT_EQ(a.remainingDistance(), 0.0f);
    run(0.1);
    EXPECT_TRUE(a.pathPending());
    EXPECT_EQ(a.transform().position(), Vec3(0, 0, -4));

    Geometry g = floorWithWall();
    nav->buildFromTriangles(g.vertices, g.indices);
    // No frame runs in between: building the mesh is itself enough to give the waiting agent its
    // path.
    EXPECT_FALSE(a.pathPending());
    EXPECT_TRUE(a.hasPath());
    EXPECT_LT(runUntilArrived(a, 10), 10);
}

TEST_F(NavTest, AgentOffTheMeshWaitsUntilItsObjectIsPutOnIt) {
    Geometry g = floorWithWall();
    nav->buildFromTriangles(g.vertices, g.indices);
    // The floor ends at 10, so this place is far from any mesh. The destination is kept while the
    // agent waits.
    NavMeshAgent& a = agentAt({40, 0, 40});
    a.setDestination({8, 0, 8});
    run(0.2);
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_TRUE(a.pathPending());
    EXPECT_EQ(a.velocity(), Vec3(0));
    EXPECT_EQ(a.transform().position(), Vec3(40, 0, 40));

    // From here the way to the destination runs straight along x = 8, clear of the wall's end at
    // 6. The destination is not set again.
    a.transform().setPosition({8, 0, -8});
    engine.frame(kFrame);
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_FALSE(a.pathPending());
    EXPECT_LT(runUntilArrived(a, 10), 10);
    EXPECT_LE(flatDistance(a.transform().position(), {8, 0, 8}), 0.05f);
}

TEST_F(NavTest, SameDestinationSetEveryStepStillArrives) {
    Geometry g = floorWithWall();
    nav->buildFromTriangles(g.vertices, g.indices);
    NavMeshAgent& a = agentAt({-8, 0, -8});

    // Within 0.1 m of the current destination changes nothing; farther does.
    a.setDestination({-8, 0, -2});
    // This is 0.09 m from the current destination and is ignored; the next call is 0.2 m away and
    // is taken.
    a.setDestination({-8, 0, -1.91f});
    EXPECT_EQ(a.destination(), Vec3(-8, 0, -2));
    a.setDestination({-8, 0, -1.8f});
    EXPECT_EQ(a.destination(), Vec3(-8, 0, -1.8f));

    // A chaser re-targets every physics step at a target that walks away along z = -8 and stops.
    a.stoppingDistance = 1;
    Vec3 target{-8, 0, -8};
    const double limit = 16;
    double arrived = limit;
    for (double time = 0; time < limit; time += kFrame) {
        // The target moves 0.025 m a frame, so most calls fall within the 0.1 m tolerance and the
        // stored destination changes only every few frames.
        target.x = std::min(8.0f, target.x + 1.5f * static_cast<float>(kFrame));
        a.setDestination(target);
        engine.frame(kFrame);
        // The target must have reached x = 8 first, because the chaser starts on top of it and
        // already stands within its stopping distance in the first frames.
        if (target.x >= 8 && !a.pathPending() && a.remainingDistance() <= a.stoppingDistance &&
            a.velocity() == Vec3(0)) {
            arrived = time;
            break;
        }
    }
    // 16 m at 1.5 m/s: it keeps up and arrives soon after the target stops.
    EXPECT_LT(arrived, 12.5);
    // The stopping distance of 1 m plus the 0.1 m by which the stored destination may lag behind
    // the last target.
    EXPECT_LE(flatDistance(a.transform().position(), {8, 0, -8}), 1.1f);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct UnreachableCase {
    const char* name;
    Vec3 destination;
};
class UnreachableTest : public NavTest, public ::testing::WithParamInterface<UnreachableCase> {};

TEST_P(UnreachableTest, EndsAtNearestReachablePointWithNoPath) {
    // The agent's floor ends at x = 0; an island lies beyond a 2 m gap.
    Geometry g;
    g.box({-10, -0.2f, -5}, {0, 0, 5});
    g.box({2, -0.2f, -5}, {10, 0, 5});
    nav->buildFromTriangles(g.vertices, g.indices);
    NavMeshAgent& a = agentAt({-5, 0, 1});
    const Vec3 dest = GetParam().destination;

    // An incomplete path still has corners: they lead to the reachable point nearest to the
    // destination.
    NavPath p = nav->calculatePath({-5, 0, 1}, dest);
    EXPECT_FALSE(p.complete);
    ASSERT_FALSE(p.corners.empty());
    EXPECT_NEAR(p.corners.back().x, -0.5f, 0.15f);  // the floor's edge less the agent radius

    a.setDestination(dest);
    // The return value is not needed, since the checks below look at the final state.
    runUntilArrived(a, 10);
    EXPECT_NEAR(a.transform().position().x, -0.5f, 0.15f);
    // The floor spans z = -5 to 5, less the agent radius of 0.5 at each side. The island's z of 1
    // is kept, while the far point's 30 is clamped to 4.5.
    EXPECT_NEAR(a.transform().position().z, std::clamp(dest.z, -4.5f, 4.5f), 0.15f);
    // Once at the nearest point the agent drops its path, unlike an agent that reached its real
    // destination, which keeps it.
    EXPECT_FALSE(a.hasPath());
    EXPECT_FALSE(a.pathPending());
    EXPECT_EQ(a.remainingDistance(), 0.0f);
    EXPECT_EQ(a.velocity(), Vec3(0));
}

INSTANTIATE_TEST_SUITE_P(Navigation, UnreachableTest,
                         ::testing::Values(UnreachableCase{"Island", {6, 0, 1}},
                                           UnreachableCase{"FarOffTheMesh", {60, 0, 30}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two ways game code can hold an agent: setting its speed to 0, or stopping it.
enum class Hold { SpeedZero, Stopped };
class HoldTest : public NavTest, public ::testing::WithParamInterface<Hold> {};

TEST_P(HoldTest, HeldAgentHasExactlyZeroVelocityAndKeepsItsPath) {
    Geometry g = floorWithWall();
    nav->buildFromTriangles(g.vertices, g.indices);
    NavMeshAgent& a = agentAt({-8, 0, -8});
    a.setDestination({8, 0, -8});
    run(1);
    // The agent must really be moving, or the zero velocity below would show nothing.
    ASSERT_GT(glm::length(a.velocity()), 1.0f);
    auto hold = [&](bool on) {
        if (GetParam() == Hold::SpeedZero)
            a.speed = on ? 0.0f : 3.5f;
        else
            a.setStopped(on);
    };
    hold(true);
    EXPECT_EQ(a.velocity(), Vec3(0));  // at once, before the next update
    Vec3 held = a.transform().position();
    // Taken while held, to show that standing still neither uses up the path nor makes a new one
    // of another length.
    float left = a.remainingDistance();
    for (int i = 0; i < 30; ++i) {
        engine.frame(kFrame);
        EXPECT_EQ(a.velocity(), Vec3(0));
    }
    EXPECT_EQ(a.transform().position(), held);
    EXPECT_TRUE(a.hasPath());
    EXPECT_FLOAT_EQ(a.remainingDistance(), left);
    hold(false);
    // No destination is set again: the agent goes on along the path it kept.
    EXPECT_LT(runUntilArrived(a, 10), 10);
    EXPECT_LE(flatDistance(a.transform().position(), {8, 0, -8}), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Navigation, HoldTest, ::testing::Values(Hold::SpeedZero, Hold::Stopped));

// The angle is used only when the step rise is 0. Both shapes climb the same 3 m, so the cases
// differ only in how steep or stepped the way is.
struct SlopeCase {
    const char* name;
    float stepRise;  // > 0: a flight of steps of this rise; 0: a smooth ramp
    float rampDegrees;
    bool flipped;  // the ramp's triangles wound the other way
    bool walkable;
};
class SlopeTest : public NavTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeTest, StairsAndRampsJoinFloorsWhenClimbable) {
    const SlopeCase c = GetParam();
    // The lower floor ends at x = 0; the flight or ramp rises 3 m along +x to the upper floor.
    Geometry g;
    g.box({-10, -0.2f, -1.5f}, {0, 0, 1.5f});
    // The horizontal length of the climb. Inside this test the name hides the fixture's run
    // method, so the walk below steps the engine itself.
    float run = 0;
    if (c.stepRise > 0) {
        // Rounded because the float division may miss the whole number: a rise of 0.2 gives 15
        // steps over 4.5 m, one of 0.6 gives 5 steps over 1.5 m.
        int steps = static_cast<int>(std::round(3.0f / c.stepRise));
        for (int k = 0; k < steps; ++k)
            g.box({k * 0.3f, 0, -1.5f}, {(k + 1) * 0.3f, (k + 1) * c.stepRise, 1.5f});
        run = steps * 0.3f;
    } else {
        // Rise over tangent: 25 degrees needs about 6.43 m, 60 degrees about 1.73 m.
        run = 3.0f / std::tan(c.rampDegrees * math::kDeg2Rad);
        g.ramp(0, 0, run, 3, -1.5f, 1.5f, c.flipped);
    }
    // Starts exactly where the climb ends with its top at 3 m, level with the last step or the
    // ramp's upper edge.
    g.box({run, 2.8f, -1.5f}, {run + 8, 3, 1.5f});
    nav->buildFromTriangles(g.vertices, g.indices);
    const Vec3 top{run + 4, 3, 0};

    NavPath p = nav->calculatePath({-5, 0, 0}, top);
    EXPECT_EQ(p.complete, c.walkable);
    if (!c.walkable) return;

    NavMeshAgent& a = agentAt({-5, 0, 0});
    a.setDestination(top);
    float lowest = 0;
    for (double t = 0; t < 10 && a.remainingDistance() > 0.01f; t += kFrame) {
        engine.frame(kFrame);
        float y = a.transform().position().y;
        EXPECT_GE(y, lowest - 0.1f) << "went down on the way up";
        // This holds the greatest height reached so far, so the check above lets the agent dip no
        // more than 0.1 m below it.
        lowest = std::max(lowest, y);
    }
    EXPECT_LE(flatDistance(a.transform().position(), top), 0.05f);
    EXPECT_NEAR(a.transform().position().y, 3.0f, 0.06f);
}

INSTANTIATE_TEST_SUITE_P(Navigation, SlopeTest,
                         ::testing::Values(SlopeCase{"Steps20cm", 0.2f, 0, false, true},
                                           SlopeCase{"Steps60cm", 0.6f, 0, false, false},
                                           SlopeCase{"Ramp25", 0, 25, false, true},
                                           SlopeCase{"Ramp25WoundTheOtherWay", 0, 25, true, true},
                                           SlopeCase{"Ramp60", 0, 60, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three ways an object can be put elsewhere during a walk: by its transform, by its transform
// while inactive, and through the agent's own warp.
enum class HandMove { Moved, Reactivated, Warped };
class HandMoveTest : public NavTest, public ::testing::WithParamInterface<HandMove> {};

TEST_P(HandMoveTest, AgentGoesOnFromWhereItsObjectWasPut) {
    Geometry g = floorWithWall();
    nav->buildFromTriangles(g.vertices, g.indices);
    NavMeshAgent& a = agentAt({-8, 0, -8});
    const Vec3 dest{8, 0, 8};
    a.setDestination(dest);
    run(0.5);
    GameObject& o = a.gameObject();
    const Vec3 put{-8, 0, 8};  // on the far side of the wall, straight along to the destination
    switch (GetParam()) {
        case HandMove::Moved:
            o.transform().setPosition(put);
            break;
        case HandMove::Reactivated:
            o.setActive(false);
            o.transform().setPosition(put);
            // Frames pass while the object is inactive, so the agent has to notice the new place
            // on reactivation and not only in the next frame after a move.
            run(0.2);
            o.setActive(true);
            break;
        case HandMove::Warped:
            EXPECT_TRUE(a.warp(put));
            // Warp moves the object within the call, before a frame has run.
            EXPECT_LE(flatDistance(o.transform().position(), put), 1e-3f);
            break;
    }
    engine.frame(kFrame);
    EXPECT_LE(flatDistance(o.transform().position(), put), 0.2f) << "the agent pulled its object back";
    EXPECT_TRUE(a.hasPath());
    // The straight way from the new place is 16 m. From the starting corner it would be at least
    // 22.6 m, so a kept old path would not fit.
    EXPECT_NEAR(a.remainingDistance(), 16.0f, 0.5f);  // replanned from the new place
    EXPECT_LT(runUntilArrived(a, 10), 10);
    EXPECT_LE(flatDistance(o.transform().position(), dest), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Navigation, HandMoveTest,
                         ::testing::Values(HandMove::Moved, HandMove::Reactivated, HandMove::Warped));

// The flags switch avoidance on for each of the two agents; keepApart is what the pair should then
// do.
struct AvoidanceCase {
    bool first, second;
    bool keepApart;
};
class AvoidanceTest : public NavTest, public ::testing::WithParamInterface<AvoidanceCase> {};

TEST_P(AvoidanceTest, AgentsAvoidEachOtherOnlyWhenBothAvoid) {
    const AvoidanceCase c = GetParam();
    Geometry g;
    g.box({-10, -0.2f, -2}, {10, 0, 2});  // a corridor 4 m wide
    nav->buildFromTriangles(g.vertices, g.indices);
    // The two agents start 0.05 m off the centre line on opposite sides, so they meet almost but
    // not exactly head on.
    NavMeshAgent& a = agentAt({-8, 0, 0.05f}, "A");
    NavMeshAgent& b = agentAt({8, 0, -0.05f}, "B");
    a.obstacleAvoidance = c.first;
    b.obstacleAvoidance = c.second;
    a.setDestination({8, 0, 0});
    b.setDestination({-8, 0, 0});
    // Starts above any distance possible on this 20 m floor, so the first frame replaces it.
    float closest = 100;
    for (double t = 0; t < 10; t += kFrame) {
        engine.frame(kFrame);
        closest = std::min(closest, flatDistance(a.transform().position(), b.transform().position()));
    }
    const float r = nav->settings().agentRadius;
    // Two agents that just touch have their centres 2 r apart, so 1.6 r allows a little overlap.
    // Below 0.5 r they have plainly walked through each other.
    if (c.keepApart)
        EXPECT_GE(closest, 1.6f * r);
    else
        EXPECT_LT(closest, 0.5f * r);
    EXPECT_LE(flatDistance(a.transform().position(), {8, 0, 0}), 0.1f);
    EXPECT_LE(flatDistance(b.transform().position(), {-8, 0, 0}), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Navigation, AvoidanceTest,
                         ::testing::Values(AvoidanceCase{true, true, true}, AvoidanceCase{true, false, false},
                                           AvoidanceCase{false, false, false}));

// ---- Obstacles ----------------------------------------------------------------------------------

TEST_F(NavTest, ClosedDoorHoldsAgentInFrontUntilDisabled) {
    // The mesh is built while the scene loads, from its tagged boxes through the fixture's
    // geometry provider.
    engine.loadSceneFile(MORGLA_TEST_DIR "/fixtures/nav_doorway.json");
    ASSERT_TRUE(nav->hasMesh());
    // The radius comes from the scene and differs from the 0.5 of the tests built from triangles;
    // the standing place below depends on it.
    EXPECT_FLOAT_EQ(nav->settings().agentRadius, 0.4f);
    NavMeshAgent* a = find("Walker")->getComponent<NavMeshAgent>();
    NavMeshObstacle* door = find("Door")->getComponent<NavMeshObstacle>();
    ASSERT_TRUE(a && door);
    EXPECT_FLOAT_EQ(a->speed, 3.0f);
    EXPECT_EQ(door->size, Vec3(2, 2.7f, 0.05f));

    // A closed door cuts nothing: the way through it is still a path.
    EXPECT_TRUE(Navigation::calculatePath({0, 0, -4}, {0, 0, 4}).complete);
    a->setDestination({0, 0, 4});
    run(3);
    const Vec3 p = a->transform().position();
    // Half the door's thickness plus the agent radius: the centre stops at z = -0.425.
    EXPECT_NEAR(p.z, -(0.025f + 0.4f), 0.03f) << "not standing in front of the door";
    for (int i = 0; i < 10; ++i) {
        engine.frame(kFrame);
        EXPECT_EQ(a->velocity(), Vec3(0));
    }
    EXPECT_EQ(a->transform().position(), p);
    EXPECT_TRUE(a->hasPath());
    // The path still leads through the door: from z = -0.425 to 4 leaves about 4.4 m.
    EXPECT_GT(a->remainingDistance(), 4.0f);

    // The destination is not set again, so the agent has to go on by itself along the path it
    // kept.
    door->setEnabled(false);
    EXPECT_LT(runUntilArrived(*a, 5), 5);
    EXPECT_LE(flatDistance(a->transform().position(), {0, 0, 4}), 0.25f);
}

// The destination lies beyond the plank in each case. held says whether the agent is stopped for
// good or gets there.
struct ContactCase {
    const char* name;
    Vec3 from, to;
    float plankY;  // the plank's centre height (2 m tall)
    bool held;
};
class ContactTest : public NavTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactTest, HeadOnContactHoldsAndGlancingContactSlides) {
    // A plank from x = -3 to 3 across the agent's straight path; it cuts nothing.
    const ContactCase c = GetParam();
    Geometry g;
    g.box({-10, -0.2f, -10}, {10, 0, 10});
    nav->buildFromTriangles(g.vertices, g.indices);
    // The plank's lower edge is 1 m below its centre: a plankY of 1 puts it on the floor, one of
    // 4.5 puts it from 3.5 to 5.5 m, above the agent's head.
    obstacleAt({0, c.plankY, 0}, {6, 2, 0.2f}, false);
    NavMeshAgent& a = agentAt(c.from);
    a.setDestination(c.to);
    double took = runUntilArrived(a, 10);
    if (c.held) {
        // An exact comparison works because runUntilArrived hands back the limit unchanged.
        EXPECT_EQ(took, 10);
        EXPECT_EQ(a.velocity(), Vec3(0));
        EXPECT_TRUE(a.hasPath());
        // Where its straight way first meets the plank grown by the agent radius.
        const float z = -0.1f - nav->settings().agentRadius;
        // Follows the straight line from start to destination to that z. For the oblique case z is
        // -0.6, so x is -1.5 + 3 * 2.4 / 6 = -0.3. The start and the destination must differ in z.
        const float x = c.from.x + (c.to.x - c.from.x) * (z - c.from.z) / (c.to.z - c.from.z);
        EXPECT_NEAR(a.transform().position().z, z, 0.03f);
        EXPECT_NEAR(a.transform().position().x, x, 0.1f) << "slid along the plank";
    } else {
        EXPECT_LT(took, 10);
        EXPECT_LE(flatDistance(a.transform().position(), c.to), 0.05f);
    }
}

// The oblique way meets the plank at about 63 degrees and is held; the glancing one meets it at
// about 14 degrees, slides along to its end and goes on.
INSTANTIATE_TEST_SUITE_P(Navigation, ContactTest,
                         ::testing::Values(ContactCase{"HeadOn", {0, 0, -3}, {0, 0, 3}, 1, true},
                                           ContactCase{"Oblique", {-1.5f, 0, -3}, {1.5f, 0, 3}, 1, true},
                                           ContactCase{"Glancing", {-6, 0, -1.5f}, {6, 0, 1.5f}, 1, false},
                                           ContactCase{
                                               "OnTheStoreyAbove", {0, 0, -3}, {0, 0, 3}, 4.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavTest, CarvingObstacleReroutesOnceStillKeepsItsCutWhileMovingAndFreesWhenDisabled) {
    // A wall along z = 0 with a short way through at x = 0 and a long way round at x = 8.
    Geometry g;
    g.box({-10, -0.2f, -6}, {10, 0, 6});
    g.box({-10, 0, -0.1f}, {-1, 2.5f, 0.1f});
    g.box({1, 0, -0.1f}, {7, 2.5f, 0.1f});
    g.box({9, 0, -0.1f}, {10, 2.5f, 0.1f});
    nav->buildFromTriangles(g.vertices, g.indices);
    const Vec3 from{0, 0, -4}, to{0, 0, 4};
    // Straight through the doorway is 8 m, while past the wall's end at x = 7 takes at least 16 m,
    // so 9 tells the two ways apart.
    auto shortWay = [&] { return nav->calculatePath(from, to).length() < 9; };
    ASSERT_TRUE(shortWay());

    NavMeshAgent& a = agentAt(from);
    a.setDestination(to);
    // At 2.2 m the leaf is wider than the 2 m doorway, so its cut closes the short way completely.
    NavMeshObstacle& leaf = obstacleAt({0, 1, 0}, {2.2f, 2, 0.1f}, true);
    run(0.4);
    EXPECT_FALSE(leaf.hasCut());
    EXPECT_TRUE(shortWay()) << "cut before standing still for half a second";
    // Brings the time of standing still to 0.6 s, past the half second an obstacle must rest
    // before it cuts.
    run(0.2);
    EXPECT_TRUE(leaf.hasCut());
    EXPECT_FALSE(shortWay());
    EXPECT_GT(a.remainingDistance(), 12.0f) << "the agent's path was not re-routed";

    // Moving out of the way keeps the old cut until it has stood still again.
    Transform& t = leaf.transform();
    // Thirty moves of 0.1 m take the leaf 3 m along the wall and clear of the doorway. It moves in
    // each frame, so its time of standing still starts anew again and again.
    for (int i = 0; i < 30; ++i) {
        t.setPosition(t.position() + Vec3{0.1f, 0, 0});
        engine.frame(kFrame);
        EXPECT_TRUE(leaf.hasCut());
        EXPECT_FALSE(shortWay());
    }
    run(0.6);
    EXPECT_TRUE(shortWay()) << "the cut did not follow the obstacle";
    EXPECT_FALSE(nav->calculatePath({4, 0, -4}, {4, 0, 4}).length() < 9) << "no cut where it now stands";

    // Back in the doorway; disabled, it frees the way at once.
    t.setPosition({0, 1, 0});
    run(0.6);
    ASSERT_FALSE(shortWay());
    leaf.setEnabled(false);
    // No frame runs before these checks: disabling the obstacle removes the cut and re-routes the
    // agent within the call.
    EXPECT_FALSE(leaf.hasCut());
    EXPECT_TRUE(shortWay());
    EXPECT_LT(a.remainingDistance(), 9.0f);
    EXPECT_LT(runUntilArrived(a, 10), 10);
    EXPECT_LE(flatDistance(a.transform().position(), to), 0.05f);
}

TEST_F(NavTest, CarvingCutsTheTurnedBoxOnItsOwnStorey) {
    Geometry g;
    g.box({-10, -0.2f, -10}, {10, 0, 10});
    // The top of this floor is at 3.5 m, well above the obstacle, which reaches from 0 to 2 m.
    g.box({-10, 3.2f, -10}, {10, 3.5f, 10});  // the floor of the storey above
    nav->buildFromTriangles(g.vertices, g.indices);
    NavMeshObstacle& ob = obstacleAt({0, 1, 0}, {6, 2, 0.2f}, true, {0, 45, 0});
    run(0.6);
    ASSERT_TRUE(ob.hasCut());
    // Two metres along the box is inside its half length of 3. Two metres across is far outside
    // its half thickness of 0.1 plus the agent radius. Turned by 45 degrees, both points lie about
    // 1.4 m from the centre on x and on z, so a cut by the bounds would take both.
    const Vec3 along = ob.transform().right() * 2.0f, across = ob.transform().forward() * 2.0f;
    // Both points lie within the box's bounds on the ground axes; only the first lies in the box.
    EXPECT_FALSE(nav->samplePosition(along, 0.05f).has_value());
    EXPECT_TRUE(nav->samplePosition(across, 0.05f).has_value());
    EXPECT_FALSE(nav->samplePosition(-along, 0.05f).has_value());
    EXPECT_TRUE(nav->samplePosition(-across, 0.05f).has_value());
    EXPECT_TRUE(nav->samplePosition(along + Vec3{0, 3.5f, 0}, 0.05f).has_value()) << "cut the storey above";
}

// ---- Queries, settings and the build ------------------------------------------------------------

TEST_F(NavTest, SamplePositionFindsTheNearestMeshPointWithinReach) {
    Geometry g;
    g.box({-5, -0.2f, -5}, {5, 0, 5});
    nav->buildFromTriangles(g.vertices, g.indices);
    auto above = nav->samplePosition({1, 1, 2}, 1.5f);
    ASSERT_TRUE(above.has_value());
    EXPECT_NEAR(above->x, 1, 1e-3f);
    EXPECT_NEAR(above->y, 0, 0.06f);
    EXPECT_NEAR(above->z, 2, 1e-3f);
    // The mesh is 1 m below the point, out of reach at 0.5 m, though 1.5 m was enough above.
    EXPECT_FALSE(nav->samplePosition({1, 1, 2}, 0.5f).has_value());
    auto beside = nav->samplePosition({6, 0, 0}, 2);
    ASSERT_TRUE(beside.has_value());
    EXPECT_NEAR(beside->x, 4.5f, 0.11f);  // the edge less the agent radius
    // The walkable edge at 4.5 is 4.5 m away here. From x = 6 above it was 1.5 m, within the reach
    // of 2.
    EXPECT_FALSE(nav->samplePosition({9, 0, 0}, 2).has_value());
}

TEST_F(NavTest, SettingsComeFromTheSceneAndBadValuesAreLoadErrors) {
    struct Case {
        const char* json;
        const char* problem;  // "" for none
        NavigationSettings expect;
    };
    // The defaults, expected whenever the settings are absent and in each of the bad cases below.
    const NavigationSettings d;
    const Case cases[] = {
        {R"({})", "", d},
        {R"({"navigation": {"agentRadius": 0.3, "agentHeight": 1.8, "agentClimb": 0.25, "agentSlope": 30,
             "cellSize": 0.05}})",
         "",
         {0.3f, 1.8f, 0.25f, 30, 0.05f}},
        {R"({"navigation": {"agentRadius": "wide"}})", "navigation.agentRadius: expected a number", d},
        {R"({"navigation": {"agentSlope": 90}})", "navigation.agentSlope: must be above 0 and below 90", d},
        {R"({"navigation": {"cellSize": 0}})", "navigation.cellSize: must be from 0.02 to 1", d},
        {R"({"navigation": {"stepHeight": 0.3}})", "navigation.stepHeight: unknown key", d},
        {R"({"navigation": [1, 2]})", "navigation: expected an object of settings", d},
        {R"({"navigation": {"agentRadius": 4, "cellSize": 0.05}})",
         "navigation.agentRadius: more than 60 cells", d},
    };
    for (const Case& c : cases) {
        // A fresh list for each case, since exactly one problem is expected from each bad input.
        std::vector<std::string> problems;
        NavigationSettings s = NavigationSettings::fromEnvironment(json::parse(c.json), &problems);
        if (*c.problem) {
            ASSERT_EQ(problems.size(), 1u) << c.json;
            // Looks for the text within the message, so wording around it may vary while the key
            // and the reason must be there.
            EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        } else {
            EXPECT_TRUE(problems.empty()) << c.json << ": " << (problems.empty() ? "" : problems[0]);
        }
        EXPECT_EQ(s, c.expect) << c.json;
    }

    // In a scene file: a load error naming the file, the environment and the key.
    const std::string file = MORGLA_TEST_DIR "/fixtures/nav_bad_environment.json";
    try {
        engine.loadSceneFile(file);
        // Returns from the test at once, and as it throws nothing the handler below is not
        // entered.
        FAIL() << "loaded a scene with bad navigation settings";
    } catch (const LoadError& e) {
        // Stops the test on a wrong count, because the checks below index both issues, in this
        // order.
        ASSERT_EQ(e.issues().size(), 2u) << e.what();
        for (const LoadIssue& i : e.issues()) {
            EXPECT_EQ(i.file, file);
            EXPECT_EQ(i.field, "environment");
        }
        EXPECT_NE(e.issues()[0].message.find("navigation.agentSlop: unknown key"), std::string::npos)
            << e.what();
        EXPECT_NE(e.issues()[1].message.find("navigation.cellSize: expected a number"), std::string::npos)
            << e.what();
    }
}

TEST_F(NavTest, RejectsTrianglesWithBadIndices) {
    const std::vector<Vec3> v{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // In turn: a count that is not a multiple of three, an index one past the last of the three
    // vertices, and a negative index.
    const std::vector<std::vector<int>> bad{{0, 1}, {0, 1, 3}, {0, -1, 2}};
    for (const auto& indices : bad) EXPECT_THROW(nav->buildFromTriangles(v, indices), std::invalid_argument);
    EXPECT_FALSE(nav->hasMesh());
}

TEST_F(NavTest, BuildCacheServesTheSameInputOnlyAndSurvivesABadFile) {
    // The process id keeps test processes running side by side out of each other's cache
    // directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("morgla-nav-cache-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    // Replaces the empty setting made by the fixture, and has to come before the first build so
    // that its result is written to the directory.
    setenv("MORGLA_CACHE_DIR", dir.c_str(), 1);
    // The memory cache outlives a test's engine. Another test in this process may have built the
    // same floor and wall, and the first build below would then come from memory.
    NavigationSystem::clearBuildCache();
    using Source = NavBuildInfo::Source;

    Geometry g = floorWithWall();
    auto pathLength = [&] { return nav->calculatePath({0, 0, -4}, {0, 0, 4}).length(); };
    nav->buildFromTriangles(g.vertices, g.indices);
    EXPECT_EQ(nav->lastBuild().source, Source::Built);
    const int polygons = nav->polygonCount();
    const float length = pathLength();

    nav->buildFromTriangles(g.vertices, g.indices);
    EXPECT_EQ(nav->lastBuild().source, Source::Memory);
    EXPECT_EQ(nav->polygonCount(), polygons);
    EXPECT_FLOAT_EQ(pathLength(), length);

    // Empties only the memory; the file written by the first build stays and must now serve the
    // same mesh.
    NavigationSystem::clearBuildCache();
    nav->buildFromTriangles(g.vertices, g.indices);
    EXPECT_EQ(nav->lastBuild().source, Source::Disk);
    EXPECT_EQ(nav->polygonCount(), polygons);
    EXPECT_FLOAT_EQ(pathLength(), length);

    // Other settings or other triangles are other meshes.
    NavigationSettings wider;
    wider.agentRadius = 1;
    nav->buildFromTriangles(g.vertices, g.indices, wider);
    EXPECT_EQ(nav->lastBuild().source, Source::Built);
    // A wider agent has to keep farther from the wall's end, so its path round it is longer.
    EXPECT_GT(pathLength(), length);
    Geometry longer;
    longer.box({-10, -0.2f, -10}, {10, 0, 10});
    longer.box({-8, 0, -0.1f}, {8, 2.5f, 0.1f});
    nav->buildFromTriangles(longer.vertices, longer.indices);
    EXPECT_EQ(nav->lastBuild().source, Source::Built);
    // With the wall's end at 8 instead of 6 the shortest way grows from 14.4 to 17.9 m, about 3.5
    // m more.
    EXPECT_GT(pathLength(), length + 3);

    // A damaged file is built anew.
    NavigationSystem::clearBuildCache();
    // The memory is cleared first, or the damaged files would not be read at all. Every file in
    // the directory is damaged, so it does not matter which one belongs to this input.
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        // Opening for both reading and writing keeps the contents; for writing alone the file
        // would be cut to nothing, which is another kind of damage.
        std::fstream f(e.path(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(200);
        f.put('\x5a');
    }
    nav->buildFromTriangles(g.vertices, g.indices);
    EXPECT_EQ(nav->lastBuild().source, Source::Built);
    EXPECT_EQ(nav->polygonCount(), polygons);
    EXPECT_FLOAT_EQ(pathLength(), length);

    // Leaves neither memory entries nor files to later tests. The environment variable is set back
    // by the next fixture's constructor.
    NavigationSystem::clearBuildCache();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace morgla
