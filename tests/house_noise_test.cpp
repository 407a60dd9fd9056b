// Noise in the real house: an item dropped in the kitchen calls Morgla across the house to it,
// she searches there and walks on; a creaking board of the mode's set tells her where the player
// stepped.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/engine.h"
#include "engine/physics.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/enemies/MorglaHear.h"
#include "test_support.h"

using namespace morgla;

namespace {

constexpr double kEnemiesAwake = 21.2;  // the day start enables the enemies at 21 s
constexpr const char* kMarker = "TempNavObjects(Clone)";

struct House {
    explicit House(int diffData) {
        engine.installSystems();
        engine.settings().setInt("DiffData", diffData);
        engine.loadScene("Scene");
        while (engine.time() < kEnemiesAwake) engine.frame(1.0 / 60);
    }
    GameObject& at(const std::string& path) { return *engine.scene().byPath(path); }
    void runFor(double s) {
        const double end = engine.time() + s;
        while (engine.time() < end) engine.frame(1.0 / 60);
    }
    float flat(Vec3 a, Vec3 b) { return glm::length(Vec3{a.x - b.x, 0, a.z - b.z}); }
    Engine engine;
};

}  // namespace

TEST(HouseNoise, AnItemDroppedInTheKitchenBringsMorglaFromAcrossTheHouseToSearchThereAndWalkOn) {
    House h(0);
    h.at("Player").setActive(false);
    h.at("KrumloParent").getComponent<EnemyAIKrumlo>()->setEnabled(false);
    GameObject& morgla = h.at("MorglaParent");
    auto& m = *morgla.getComponent<EnemyAIMorgla>();
    const Vec3 drop{3.5f, 1.2f, 16.0f};  // the kitchen, by the table
    // She is put at the far end of the living room, across the house.
    morgla.setActive(false);
    morgla.transform().setPosition({22.0f, 0.0f, 8.0f});
    morgla.setActive(true);
    h.runFor(0.5);
    ASSERT_GT(h.flat(morgla.transform().position(), drop), 10.0f) << "she starts far from the kitchen";
    instantiate(std::string("ItemCrowbar"), drop, Quat{1, 0, 0, 0});
    h.runFor(1.5);
    GameObject* marker = find(kMarker);
    ASSERT_NE(marker, nullptr) << "the landing placed her marker";
    EXPECT_LT(h.flat(marker->transform().position(), drop), 0.6f);
    EXPECT_TRUE(m.morglaHearObject);
    ASSERT_TRUE(m.target);
    EXPECT_EQ(m.target->name(), kMarker);

    // She runs there and searches.
    double t = 0;
    while (!m.MorglaSearching && t < 60) {
        h.runFor(0.5);
        t += 0.5;
    }
    ASSERT_TRUE(m.MorglaSearching) << "she never reached the marker";
    EXPECT_LT(h.flat(morgla.transform().position(), drop), 3.0f);
    const Vec3 searchedAt = morgla.transform().position();
    h.runFor(7.0);
    EXPECT_TRUE(m.MorglaSearching);
    EXPECT_LT(h.flat(morgla.transform().position(), searchedAt), 0.5f) << "she stands while she searches";
    // After 8 s she walks on to a way point.
    h.runFor(1.5);
    EXPECT_FALSE(m.MorglaSearching);
    EXPECT_FALSE(m.morglaHearObject);
    h.runFor(6.0);
    EXPECT_GT(h.flat(morgla.transform().position(), searchedAt), 2.0f) << "she walked on";
}

TEST(HouseNoise, TheModeChoosesTheCreakingBoardSetAndABoardStepOnTellsMorgla) {
    struct Case {
        int diffData;
        const char* on;
        const char* off;
    };
    for (const Case& c : {Case{0, "KnarrandeGolv", "KnarrandeGolvExtreme"},
                          Case{3, "KnarrandeGolvExtreme", "KnarrandeGolv"}}) {
        House h(c.diffData);
        EXPECT_TRUE(h.at(c.on).activeSelf()) << c.on;
        EXPECT_FALSE(h.at(c.off).activeSelf()) << c.off;
        GameObject& board = h.at(std::string(c.on) + "/Knarr1");
        ASSERT_NE(board.getComponent<MorglaHear>(), nullptr);
        auto& m = *h.at("MorglaParent").getComponent<EnemyAIMorgla>();
        const double since = h.engine.unscaledTime();
        h.at("Player").transform().setPosition(board.transform().position() + Vec3{0, 1.22f, 0});
        h.runFor(0.5);
        EXPECT_TRUE(m.morglaHearObject) << c.on;
        GameObject* marker = find(kMarker);
        ASSERT_NE(marker, nullptr) << c.on;
        EXPECT_LT(h.flat(marker->transform().position(), board.transform().position()), 0.1f);
        int creaks = 0;
        for (const auto& p : Audio::record())
            if (p.clip.rfind("creakingFloor", 0) == 0 && p.time >= since) ++creaks;
        EXPECT_EQ(creaks, 1) << c.on;
    }
}

// A picture brushed past falls, is heard, and lies at rest under the name the clean-up looks for;
// Morgla comes to look, and by 15 s after she got there her tidying (started on her arrival, and on
// each new way point) has hung a fresh picture back on its hook, which falls again when brushed past.
TEST(HouseNoise, APictureBrushedPastFallsIsHeardAndMorglasTidyingHangsItBackToFallAgain) {
    House h(0);
    h.at("KrumloParent").getComponent<EnemyAIKrumlo>()->setEnabled(false);
    auto& m = *h.at("MorglaParent").getComponent<EnemyAIMorgla>();
    GameObject& player = h.at("Player");
    // Brushes past the picture's trap, then keeps out of the way.
    auto brush = [&](GameObject& picture) {
        Transform* trap = picture.transform().find("FallTrigger");
        ASSERT_NE(trap, nullptr);
        player.setActive(true);
        player.transform().setPosition(trap->position() + Vec3{0, 0.3f, 0});
        h.runFor(1.0);
        player.setActive(false);
    };
    auto landings = [&](double since) {
        int n = 0;
        for (const auto& p : Audio::record())
            if (p.clip.rfind("paintingFall", 0) == 0 && p.time >= since) ++n;
        return n;
    };
    GameObject* picture = find("TavlaTVroom");
    ASSERT_NE(picture, nullptr);
    const Vec3 hung = picture->transform().position();
    double since = h.engine.unscaledTime();
    brush(*picture);
    h.runFor(1.0);
    EXPECT_LT(picture->transform().position().y, hung.y - 1.0f) << "it fell";
    EXPECT_TRUE(m.morglaHearObject);
    ASSERT_NE(find(kMarker), nullptr);
    EXPECT_GE(landings(since), 1);

    // She comes to look; her tidying starts when she gets there.
    double t = 0;
    while (!m.MorglaSearching && t < 30) {
        h.runFor(0.25);
        t += 0.25;
    }
    ASSERT_TRUE(m.MorglaSearching) << "she never reached the picture";
    Ref<GameObject> fallen(picture);
    h.runFor(7.0);  // more than 6 s since it landed: at rest for the clean-up
    EXPECT_EQ(picture->name(), "TavlaTVroom(Clone)");
    EXPECT_TRUE(picture->getComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(picture->getComponent<Collider>()->enabled());
    h.runFor(9.0);
    EXPECT_FALSE(fallen) << "the fallen picture is gone";
    GameObject* fresh = find("TavlaTVroom");
    ASSERT_NE(fresh, nullptr) << "a fresh picture hangs under the plain name";
    EXPECT_EQ(find("TavlaTVroom(Clone)"), nullptr);
    EXPECT_LT(glm::length(fresh->transform().position() - hung), 0.05f);
    EXPECT_TRUE(fresh->getComponent<Rigidbody>()->isKinematic());

    since = h.engine.unscaledTime();
    brush(*fresh);
    h.runFor(1.0);
    EXPECT_LT(fresh->transform().position().y, hung.y - 1.0f) << "it falls again";
    EXPECT_GE(landings(since), 1);
}

// A scripted run through the command line: the player opens his bedroom door with the door button,
// walks out along the upper hall and steps sideways onto its creaking board; Morgla, on the ground
// floor, is told and heads for the board.
TEST(HouseNoise, InAScriptedRunACreakingBoardSendsMorglaToItsMarker) {
    testing_support::TempDir dir;
    testing_support::writeFile(dir / "settings.json", "{}");
    testing_support::writeFile(dir / "walk.txt",
                               "21.005 axis LookPad -0.2 0\n21.605 axis LookPad 0 0\n"
                               "22.005 axis JoystickParent 0 0.5\n22.725 axis JoystickParent 0 0\n"
                               "23.005 axis LookPad 0.2 0\n23.605 axis LookPad 0 0\n"
                               "24.005 axis JoystickParent 0 0.5\n24.405 axis JoystickParent 0 0\n"
                               "24.605 key E\n"
                               "25.405 axis JoystickParent 0 0.5\n27.645 axis JoystickParent 0 0\n"
                               "28.005 axis LookPad -0.2 0\n28.605 axis LookPad 0 0\n"
                               "# north along the upper hall, then a step to the left onto the board\n"
                               "29.005 axis JoystickParent 0 0.5\n30.205 axis JoystickParent 0 0\n"
                               "30.405 axis JoystickParent -0.5 0\n30.905 axis JoystickParent 0 0\n");
    struct Seen {
        Vec3 morgla{0, 0, 0}, marker{0, 0, 0};
        bool hears = false, hasMarker = false;
        std::string target;
    };
    auto runTo = [&](int seconds) {
        auto r = testing_support::runMorgla(
            {"--headless", "--scene", "Scene", "--seconds", std::to_string(seconds), "--seed", "1",
             "--settings", (dir / "settings.json").string(), "--input", (dir / "walk.txt").string(), "--dump",
             (dir / "dump.json").string()});
        EXPECT_EQ(r.status, 0) << r.output;
        auto dump = nlohmann::json::parse(testing_support::readFile(dir / "dump.json"));
        Seen s;
        auto vec = [](const nlohmann::json& j) {
            return Vec3{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
        };
        for (auto& o : dump["objects"]) {
            if (o["path"] == kMarker) {
                s.hasMarker = true;
                s.marker = vec(o["position"]);
            }
            if (o["path"] != "MorglaParent") continue;
            s.morgla = vec(o["position"]);
            for (auto& b : o["behaviours"])
                if (b["class"] == "EnemyAIMorgla") {
                    s.hears = b["fields"]["morglaHearObject"].get<bool>();
                    s.target =
                        b["fields"]["target"].is_string() ? b["fields"]["target"].get<std::string>() : "";
                }
        }
        return s;
    };
    const Seen early = runTo(32), later = runTo(36);
    const Vec3 board{9.5f, 3.5f, 6.0f};  // KnarrandeGolv/Knarr2, the upper hall
    ASSERT_TRUE(early.hasMarker);
    EXPECT_LT(glm::length(early.marker - board), 0.05f);
    EXPECT_TRUE(early.hears);
    EXPECT_EQ(early.target, kMarker);
    EXPECT_EQ(later.target, kMarker);
    EXPECT_LT(glm::length(later.morgla - board), glm::length(early.morgla - board)) << "she comes nearer";
}

// The house's other falling noise makers: a loose attic board dropping onto the upper hall, the
// backyard's skull onto the gravel, a camera's alarm noise onto the floor below the camera. Each
// tells the enemies of its kind where it landed.
TEST(HouseNoise, TheAtticBoardsTheSkullAndACamerasAlarmAreHeardWhereTheyLand) {
    struct Case {
        const char* what;  // a name, or for the alarm a path
        bool switchedOn;   // the alarm switches its object on; the others lose their hold
        bool krumlo;       // Krumlo is told too
        const char* sound;
    };
    for (const Case& c :
         {Case{"PlankaVind2", false, false, "planksFall"}, Case{"Skull", false, false, nullptr},
          Case{"House/Ground/Hall/CamNoise1", true, true, nullptr}}) {
        SCOPED_TRACE(c.what);
        House h(0);
        h.at("Player").setActive(false);
        auto& m = *h.at("MorglaParent").getComponent<EnemyAIMorgla>();
        auto& k = *h.at("KrumloParent").getComponent<EnemyAIKrumlo>();
        m.morglaHearObject = k.morglaHearObject = false;
        // The alarm's object is found by its path: it is inactive until the alarm.
        GameObject* thing = c.switchedOn ? h.engine.scene().byPath(c.what) : find(c.what);
        ASSERT_NE(thing, nullptr);
        Ref<GameObject> it(thing);
        const Vec3 from = thing->transform().position();
        const double since = h.engine.unscaledTime();
        if (c.switchedOn)
            thing->setActive(true);
        else
            thing->getComponent<Rigidbody>()->setKinematic(false);
        double t = 0;
        while (!m.morglaHearObject && t < 4) {
            h.runFor(0.1);
            t += 0.1;
        }
        ASSERT_TRUE(m.morglaHearObject) << "Morgla is told";
        EXPECT_EQ(k.morglaHearObject, c.krumlo);
        ASSERT_TRUE(it);
        const Vec3 landed = thing->transform().position();
        EXPECT_LT(landed.y, from.y - 0.3f) << "it fell";
        GameObject* marker = find(kMarker);
        ASSERT_NE(marker, nullptr);
        EXPECT_LT(h.flat(marker->transform().position(), landed), 1.0f);
        EXPECT_EQ(find("TempNavObjectsKrumlo(Clone)") != nullptr, c.krumlo);
        if (c.sound) {
            int played = 0;
            for (const auto& p : Audio::record())
                if (p.clip == c.sound && p.time >= since) ++played;
            EXPECT_EQ(played, 1);
        }
    }
}

TEST(HouseNoise, AnItemFallingFromTheHandOntoARugIsSilentAndBesideItIsHeard) {
    // From the hand's height an item falls fast enough to meet a rug and the floor under it in
    // one physics step: the rug must still win, on every rug of the house.
    struct Case {
        const char* where;
        bool onRug;
    } cases[] = {{"on every rug", true}, {"on the bare floor beside a rug", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        House h(0);
        h.at("Player").setActive(false);
        h.at("KrumloParent").getComponent<EnemyAIKrumlo>()->setEnabled(false);
        auto& m = *h.at("MorglaParent").getComponent<EnemyAIMorgla>();
        // The rugs whose middle is free of furniture.
        std::vector<GameObject*> rugs;
        for (GameObject* o : h.engine.scene().ordered()) {
            Physics::RaycastHit below;
            if (o->activeInHierarchy() && o->tag() == "matta" &&
                Physics::raycast(o->transform().position() + Vec3{0, 2.2f, 0}, {0, -1, 0}, below, 3.0f) &&
                below.object == o)
                rugs.push_back(o);
        }
        ASSERT_GE(rugs.size(), 3u);
        if (!c.onRug) rugs.resize(1);
        int n = 0;
        for (GameObject* rug : rugs) {
            const Vec3 middle = rug->transform().position(), size = rug->transform().lossyScale();
            // Beside it: past its longer side's end, where the floor is bare.
            const Vec3 beside =
                middle + (size.x >= size.z ? Vec3{size.x / 2 + 0.5f, 0, 0} : Vec3{0, 0, size.z / 2 + 0.5f});
            // Its middle and four places towards its edges (or one beside it).
            for (Vec3 off : {Vec3{0, 0, 0}, Vec3{0.2f * size.x, 0, 0}, Vec3{-0.2f * size.x, 0, 0},
                             Vec3{0, 0, 0.2f * size.z}, Vec3{0, 0, -0.2f * size.z}}) {
                const Vec3 drop = (c.onRug ? middle + off : beside) + Vec3{0, 2.2f, 0};
                Physics::RaycastHit below;
                if (!Physics::raycast(drop, {0, -1, 0}, below, 3.0f) || below.object->tag() == "Untagged")
                    continue;  // furniture stands there
                ASSERT_EQ(below.object->tag(), c.onRug ? "matta" : "golv")
                    << rug->name() << " at " << middle.x << ", " << middle.z;
                // Items of each shape, turned as the view that drops them looks down at the rug
                // and pushed forward as the hand's drop pushes them.
                static const char* kItems[] = {"ItemVas", "ItemCrowbar", "ItemGasCan", "ItemBoatRatt",
                                               "ItemSafekey"};
                GameObject* item =
                    instantiate(std::string(kItems[n % 5]), drop, math::euler(60, 90.0f * (n % 4), 0));
                ++n;
                ASSERT_NE(item, nullptr);
                if (auto* body = item->getComponentInChildren<Rigidbody>())
                    body->addRelativeForce({0, 0, 60});
                if (!c.onRug) break;
            }
        }
        h.runFor(2.0);
        EXPECT_EQ(m.morglaHearObject, !c.onRug);
        EXPECT_EQ(find(kMarker) != nullptr, !c.onRug);
    }
}
