// What the stored settings change in the look of the real house: the graphics quality applied
// when it starts, and the nightmare mode's textures on the walls, floors and pictures.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/engine.h"
#include "engine/render.h"
#include "game/days/changeTextureNightmare.h"

using namespace morgla;

namespace {

std::unique_ptr<Engine> house(const std::map<std::string, int>& stored) {
    auto e = std::make_unique<Engine>();
    e->installSystems();
    for (auto& [k, v] : stored) e->settings().setInt(k, v);
    e->loadScene("Scene");
    e->frame(1.0 / 60);
    return e;
}

}  // namespace

TEST(HouseLooks, TheStoredGraphicsQualityIsAppliedWhenTheHouseStarts) {
    struct Case {
        int stored;  // -1: never stored
        int level;
    } cases[] = {{-1, 1}, {0, 1}, {1, 0}, {2, 2}};
    for (const Case& c : cases) {
        std::map<std::string, int> stored;
        if (c.stored >= 0) stored["graphSettings"] = c.stored;
        auto e = std::make_unique<Engine>();
        e->setQualityLevel(c.level == 2 ? 0 : 2, true);  // a level the house must change
        e->installSystems();
        for (auto& [k, v] : stored) e->settings().setInt(k, v);
        e->loadScene("Scene");
        e->frame(1.0 / 60);
        EXPECT_EQ(e->qualityLevel(), c.level) << "stored " << c.stored;
    }
}

// In nightmare mode every re-textured piece shows its nightmare texture, otherwise its own; the
// floor and the walls of every room of the ground and upper floors and every picture are among them.
TEST(HouseLooks, NightmareModeRetexturesTheWallsFloorsAndPicturesOfTheMainFloors) {
    for (int nightmare : {0, 1}) {
        SCOPED_TRACE("NightMareOnOff " + std::to_string(nightmare));
        auto e = house({{"NightMareOnOff", nightmare}});
        std::set<std::string> floors, walls;
        int pictures = 0;
        for (GameObject* o : e->scene().ordered()) {
            auto* c = o->getComponent<changeTextureNightmare>();
            if (o->name() == "Canvas" && o->path().find("Tavla") != std::string::npos) {
                EXPECT_NE(c, nullptr) << o->path() << ": a picture that stays as it is";
                ++pictures;
            }
            if (!c) continue;
            auto* r = o->getComponent<MeshRenderer>();
            ASSERT_NE(r, nullptr) << o->path();
            EXPECT_EQ(r->texture, nightmare ? c->nightmareTexture : c->normalTexture) << o->path();
            EXPECT_NE(c->normalTexture, c->nightmareTexture) << o->path();
            const std::string path = o->path();
            if (o->name() == "Golv") floors.insert(o->transform().parent()->gameObject().path());
            if (o->name() == "Skin" || o->name() == "Wall") walls.insert(path.substr(0, path.find('/', 6)));
        }
        for (const char* level : {"House/Ground", "House/Upper"}) {
            EXPECT_TRUE(walls.count(level)) << level << " walls";
            GameObject* l = e->scene().byPath(level);
            ASSERT_NE(l, nullptr);
            for (GameObject* room : l->children()) {
                bool hasFloor = false;  // a floor of a finish that has a nightmare look
                for (GameObject* p : room->children())
                    if (auto* r = p->getComponent<MeshRenderer>(); r && p->name() == "Golv")
                        hasFloor |= r->texture.name == "planks" || r->texture.name == "tiles" ||
                                    r->texture.name.ends_with("-nightmare");
                if (hasFloor) {
                    EXPECT_TRUE(floors.count(room->path())) << room->path() << " floor";
                }
            }
        }
        EXPECT_GE(pictures, 5) << "the pictures of the house";
    }
}
