// The navigation mesh comes from the scene's static colliders: an agent walks around a wall of
// boxes built in scene data, and a collider not marked as navigation geometry is walked through.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/navigation.h"
#include "engine/physics.h"

using namespace morgla;

TEST(NavigationFromColliders, TheMeshFollowsTheStaticCollidersOfTheScene) {
    Engine engine;
    engine.installSystems();
    engine.loadSceneFile(MORGLA_TEST_DIR "/fixtures/nav_from_colliders.json");
    ASSERT_TRUE(Navigation::available());
    // The marked wall splits the floor but for a gap at its end: the path goes around it.
    NavPath around = Navigation::calculatePath({-3, 0, -3}, {-3, 0, 3});
    ASSERT_TRUE(around.complete);
    EXPECT_GT(around.length(), 10.0f) << "around the wall, not through it";
    // The unmarked box (a door leaf) is not part of the mesh: it does not bend the path.
    NavPath straight = Navigation::calculatePath({6, 0, -3}, {6, 0, 3});
    ASSERT_TRUE(straight.complete);
    EXPECT_LT(straight.length(), 6.5f);

    GameObject* walker = find("Walker");
    ASSERT_NE(walker, nullptr);
    auto* agent = walker->getComponent<NavMeshAgent>();
    agent->setDestination({-3, 0, 3});
    for (int i = 0;
         i < 60 * 20 && (agent->pathPending() || agent->remainingDistance() > agent->stoppingDistance); ++i)
        engine.frame(1.0 / 60);
    EXPECT_LT(glm::distance(walker->transform().position() * Vec3(1, 0, 1), Vec3(-3, 0, 3)), 0.6f);
}
