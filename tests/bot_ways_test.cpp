// The bot takes the ways between the navigation mesh's islands by the player's controls: up the
// attic ladder and down its hatch, out of the window and back in, crouched through the crawl
// hole. In the real house, with the enemies out (Practice); every other item of the day's set is
// taken away, so that the bot's only errand lies beyond the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/bot.h"
#include "game/days/gameSettings.h"
#include "game/items/PickUp.h"
#include "scene_lookup.h"

using namespace morgla;

namespace {

struct Case {
    const char* name;
    int set;
    std::vector<Vec3> items;        // where the items to fetch lie (placement slots), in order
    std::vector<const char*> says;  // what the log must show (ways taken, things opened), in order
    double seconds;
    std::optional<Vec3> start = {};  // where the body is put at the wake-up (else: up from the bed)
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name << " (set " << c.set << ")";
}

class BotWays : public ::testing::TestWithParam<Case> {
  public:
    testing_support::HouseRun house{[](SettingsStore& st) {
        st.setInt(GameSettings::kDiffData, GameSettings::Practice);
        st.setInt(GameSettings::kRandomNR, GetParam().set);
    }};
    Engine& engine = house.engine;
    // The active pick-up item lying nearest `p` (within a metre and a half across, on its floor).
    GameObject* itemAt(Vec3 p) {
        GameObject* best = nullptr;
        float within = 1.5f;
        for (GameObject* o : engine.scene().ordered())
            if (o->activeInHierarchy() && PickUp::isPickUpTag(o->tag()))
                if (Vec3 q = o->transform().position(); std::abs(q.y - p.y) < 2.0f)
                    if (float d = std::hypot(q.x - p.x, q.z - p.z); d < within) within = d, best = o;
        return best;
    }
};

TEST_P(BotWays, TheBotFetchesWhatLiesBeyondTheWay) {
    const Case& c = GetParam();
    house.runFor(0.1);
    std::vector<GameObject*> wanted;
    std::vector<std::string> wantedNames;
    for (Vec3 p : c.items) {
        GameObject* item = itemAt(p);
        ASSERT_NE(item, nullptr) << "no item at " << p.x << ", " << p.y << ", " << p.z;
        wanted.push_back(item);
        wantedNames.push_back(item->name());
    }
    for (GameObject* o : engine.scene().ordered())
        if (o->activeInHierarchy() && PickUp::isPickUpTag(o->tag()) &&
            std::find(wanted.begin(), wanted.end(), o) == wanted.end())
            o->setActive(false);
    if (c.start) {
        house.runFor(20.5 - engine.time());  // the wake-up gives the player control at 20 s
        house.at("Player").transform().setPosition(*c.start + Vec3{0, 1.22f, 0});
    }
    std::ostringstream log;
    Bot bot(*Bot::routeNamed("gather"), "", log);
    while (engine.time() < c.seconds && !bot.done() && bot.failure().empty()) {
        bot.beforeFrame(engine, 1.0 / 60);
        engine.frame(1.0 / 60);
    }
    const std::string text = log.str();
    EXPECT_TRUE(bot.done()) << bot.step() << "\n" << text;
    // A taken item leaves the scene (the hand destroys it), so look for it among what is left,
    // not through the pointer.
    const auto ordered = engine.scene().ordered();
    for (size_t i = 0; i < wanted.size(); ++i) {
        const bool lying = std::any_of(ordered.begin(), ordered.end(), [&](GameObject* o) {
            return o == wanted[i] && o->name() == wantedNames[i] && o->activeInHierarchy();
        });
        EXPECT_FALSE(lying) << wantedNames[i] << " was not taken";
    }
    EXPECT_EQ(text.find("left behind"), std::string::npos) << text;
    size_t at = 0;
    for (const char* line : c.says) {
        at = text.find(line, at);
        EXPECT_NE(at, std::string::npos) << "the log never says \"" << line << "\"\n" << text;
    }
    EXPECT_TRUE(engine.failures().empty()) << engine.failures().front();
}

// Slots: "attic_floor" by the chimney (set 4's crowbar), "yard_stump" in the backyard (set 3's safe
// key), "storage_crate" behind the crawl hole (set 3's hand wheel).
const Case kCases[] = {
    {"Ladder", 4, {{20.5f, 7.0f, 4.5f}}, {"took the attic ladder"}, 200},
    {"Window", 3, {{6.5f, 1.1f, 27.5f}}, {"took out of the window"}, 200},
    {"CrawlHole", 3, {{4.5f, -2.6f, 5.0f}}, {"took the crawl hole"}, 250},
    // Kept by what the door button opens: set 1's cutting pliers in "kitchen_drawer1" under the
    // counter top (the view goes onto the drawer's front), set 3's crowbar in "b2_wardrobe" (the
    // leaf before the spot inside), set 2's safe key in "bath_cabinet" on the wall over the sink
    // (its mirror door seen from the bathroom's floor).
    {"Drawer", 1, {{2.8f, 1.0f, 19.3f}}, {"opening Drawer1 (drawerclosed) that keeps Avbitare"}, 200},
    {"Wardrobe", 3, {{24.5f, 3.5f, 19.5f}}, {"opening WardrobeDoor (gardedoorclosed) on the way"}, 200},
    {"BathCabinet", 2, {{4.0f, 5.5f, 12.2f}}, {"opening Badrumsskop (badrumsskop) that keeps Safekey"}, 200},
    // Set 5's cutting pliers in "b3_wardrobe", then its padlock key in "b3_dresser2": the
    // wardrobe's leaf, left open, stands before the drawer and is shut first; the drawer, opened,
    // is looked into from a spot found again.
    {"LeafBeforeDrawer",
     5,
     {{22.9f, 3.5f, 11.5f}, {25.5f, 4.2f, 9.8f}},
     {"opening WardrobeDoor (gardedoorclosed) on the way", "took Avbitare",
      "shutting WardrobeDoor (gardedooropen), which stands before Drawer2", "opening Drawer2 (drawerclosed)",
      "took Padlockkey"},
     200},
    // Set 3's cutting pliers on "attic_store2" behind the attic's grate: the shotgun from the TV
    // stand, a shell from the dining room's cabinet, up the ladder, the grate's target shot.
    {"Grate",
     3,
     {{14.8f, 7.9f, 18.8f}, {19.9f, 0.7f, 11.3f}, {7.45f, 0.1f, 13.7f}},
     {"took ShotGun", "took Ammo", "took the attic ladder", "pressing ShootButton at ShootButtonVind",
      "worked ShootButtonVind", "took Avbitare"},
     300},
    // From the attic down through the hatch to set 5's vase on the upper hall's bench ("uh_bench").
    {"Hatch", 5, {{11.2f, 4.2f, 0.55f}}, {"took the ladder's hatch"}, 200, Vec3{15.0f, 7.0f, 10.0f}},
};

INSTANTIATE_TEST_SUITE_P(House, BotWays, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
