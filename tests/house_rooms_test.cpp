// The rooms and openings the house generator writes for the renderer: every room of the house is
// reached through them, and every place of the walk-through stands in a room (where the renderer
// culls by room).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "engine/engine.h"
#include "engine/render.h"
#include "engine/render_internal.h"

using namespace morgla;

// Treats the openings as a graph of rooms, floods it from the player's bedroom and compares what
// the flood touched with the registered rooms. The second half asks RoomVisibility for the room of
// each listed position.
TEST(HouseRooms, EveryRoomIsReachedThroughOpeningsAndEveryPlaceStandsInOne) {
    Engine e;
    e.installSystems();
    e.loadScene("Scene");
    e.frame(1.0 / 60);
    const RenderRegistry& reg = RenderRegistry::instance();
    std::set<GameObject*> rooms;
    for (ViewRoom* r : reg.rooms) rooms.insert(&r->gameObject());
    // At least 26 rooms are needed to go on, so the loops below cannot pass merely because the
    // registry came up empty.
    ASSERT_GT(rooms.size(), 25u) << "the plan's rooms and the outside";
    std::map<GameObject*, std::set<GameObject*>> next;
    for (ViewPortal* p : reg.portals) {
        ASSERT_TRUE(rooms.count(&p->gameObject())) << p->gameObject().path() << ": an opening on no room";
        ASSERT_TRUE(rooms.count(p->to.get())) << p->gameObject().path() << ": an opening to no room";
        // The link is entered both ways, so an opening counts as passable from either side
        // whichever room carries it.
        next[&p->gameObject()].insert(p->to.get());
        next[p->to.get()].insert(&p->gameObject());
    }
    GameObject* bedroom = e.scene().byPath("House/Upper/PlayerBedroom");
    ASSERT_TRUE(bedroom && rooms.count(bedroom));
    std::set<GameObject*> reached{bedroom};
    std::vector<GameObject*> todo{bedroom};
    while (!todo.empty()) {
        GameObject* r = todo.back();
        todo.pop_back();
        // A room without openings gets an empty set from next[r]. insert().second is true just the
        // first time a room is met, so no room is queued twice and the flood ends even where
        // openings form a ring.
        for (GameObject* n : next[r])
            if (reached.insert(n).second) todo.push_back(n);
    }
    for (GameObject* r : rooms) EXPECT_TRUE(reached.count(r)) << r->path() << " is reached by no opening";

    RoomVisibility view;
    view.update(Mat4(1), {0, 0, 0});
    std::ifstream in(std::string(MORGLA_TEST_DIR) + "/../tools/walkthrough-places.json");
    const json places = json::parse(in).at("places");
    ASSERT_FALSE(places.empty());
    for (const json& p : places) {
        const json& v = p.at("position");
        // Index 0 is a valid room; a negative result means that the point lies in none.
        EXPECT_GE(view.roomOfPoint({v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}), 0)
            << p.at("name").get<std::string>() << " stands in no room";
    }
}
