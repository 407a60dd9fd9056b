// The closing films: EndSceneControll's film chosen by the settings of the won game, its set,
// the camera's flight, the caption and the way to the menu (also through an advertisement); and
// startEndScene's two cradle films, with the fog closing and the cradle emptied for the next game.
#include <gtest/gtest.h>

#include "engine/ads.h"
#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/render.h"
#include "engine/scenes.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "game/days/gameSettings.h"
#include "game/escapes/startEndScene.h"

using namespace morgla;
using namespace morgla::GameSettings;

namespace {

class Film {
  public:
    Film(int mode, int enemies, const std::string& scene = "EndScene") {
        engine.installSystems();
        engine.settings().setInt(kDiffData, mode);
        engine.settings().setInt(kMorglaKrumloBoth, enemies);
        engine.loadScene(scene);
    }
    void runFor(double seconds) {
        const double until = engine.time() + seconds;
        while (engine.time() < until - 1e-6 && engine.scene().name() == "EndScene") engine.frame(1.0 / 60);
    }
    bool shown(const std::string& path) {
        GameObject* o = engine.scene().byPath(path);
        return o && o->activeInHierarchy();
    }
    Animation& camera() { return *engine.scene().byPath("Camera")->getComponent<Animation>(); }
    float black() { return engine.scene().byPath("HUD/BlackScreen")->getComponent<UiImage>()->color.a; }

    Engine engine;
};

// An advertisement that is always ready; it remembers being shown.
class ReadyAd : public AdProvider {
  public:
    bool* shown;
    explicit ReadyAd(bool* s) : shown(s) {}
    void load() override {}
    bool isReady() const override { return true; }
    void show() override { *shown = true; }
};

}  // namespace

TEST(ClosingFilm, TheSettingsChooseTheFilmItsSetAndItsFlightThenTheMenuAt17Seconds) {
    struct Case {
        int mode, enemies;
        const char* set;  // the set shown; null: no film
        const char* clip;
        bool car;
    } cases[] = {
        {Normal, 0, "Sets/MKhome", "BothHome", true},
        {Hard, 1, "Sets/Morgla", "MorglaOrKrumloHome", false},
        {Extreme, 2, "Sets/Krumlo", "MorglaOrKrumloHome", false},
        {Practice, 1, "Sets/MKNothome", "NoHome", true},  // practice has nobody, whatever the enemies say
        {Easy, 7, nullptr, nullptr, false},
    };
    const char* sets[] = {"Sets/MKhome", "Sets/Morgla", "Sets/Krumlo", "Sets/MKNothome"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", enemies " << c.enemies);
        Film f(c.mode, c.enemies);
        f.runFor(0.5);
        for (const char* s : sets) EXPECT_EQ(f.shown(s), c.set && std::string(s) == c.set) << s;
        EXPECT_EQ(f.shown("Sets/OldCar"), c.car);
        EXPECT_FLOAT_EQ(f.black(), 1);
        f.runFor(4);  // 1 s with the set, then 3 s of fade-in along the flight
        if (!c.set) {
            EXPECT_FLOAT_EQ(f.black(), 1);  // a value outside the table leaves the scene black
            EXPECT_FALSE(f.camera().isPlaying());
            f.runFor(20);
            EXPECT_EQ(f.engine.scene().name(), "EndScene");
            continue;
        }
        EXPECT_FLOAT_EQ(f.black(), 0);
        EXPECT_TRUE(f.camera().isPlaying(c.clip));
        f.runFor(7.5);  // 12 s in
        EXPECT_FALSE(f.shown("HUD/TheEndText"));
        f.runFor(0.1);
        EXPECT_TRUE(f.shown("HUD/TheEndText"));
        EXPECT_TRUE(f.shown("HUD/BlackScreenTheEnd"));
        f.runFor(4.8);
        EXPECT_EQ(f.engine.scene().name(), "EndScene");
        f.runFor(0.3);
        f.engine.frame(1.0 / 60);
        EXPECT_EQ(f.engine.scene().name(), "Menu");
    }
}

TEST(ClosingFilm, AReadyAdvertisementComesFirstAndItsClosingLeadsToTheMenuUnpaused) {
    bool shown = false;
    Ads::setProvider(std::make_unique<ReadyAd>(&shown));
    {
        Film f(Normal, 0);
        f.runFor(17.2);
        EXPECT_TRUE(shown);
        EXPECT_EQ(f.engine.scene().name(), "EndScene");
        EXPECT_FALSE(f.shown("EndMusic"));
        EXPECT_FALSE(f.shown("HUD/TheEndText"));
        Time::setTimeScale(0);  // a film that ended while paused
        ASSERT_TRUE(Ads::provider().closed);
        Ads::provider().closed();
        f.engine.frame(1.0 / 60);
        EXPECT_EQ(f.engine.scene().name(), "Menu");
        EXPECT_EQ(Time::timeScale(), 1);
    }
    EXPECT_FALSE(Ads::provider().closed);  // the film is gone: nothing to call back
    Ads::setProvider(nullptr);
}

namespace {

// startEndScene on a small stage built in code: every object it switches, the ghost with its
// material, the two animated figures and the black screen.
class CradleFilm : public ::testing::Test {
  protected:
    Engine e;
    startEndScene* film = nullptr;
    std::map<std::string, GameObject*> objects;

    void start(int teddyInPlace, int mode) {
        e.installSystems();
        e.settings().setInt(kTeddyInPlace, teddyInPlace);
        e.settings().setInt(kDiffData, mode);
        Scene& s = e.scene();
        GameObject& stage = s.create("Stage");
        stage.setActive(false);
        film = &stage.addComponent<startEndScene>();
        auto make = [&](const std::string& name, bool active) -> GameObject& {
            GameObject& o = s.create(name, &stage);
            o.setActive(active);
            objects[name] = &o;
            return o;
        };
        GameObject& canvas = make("Canvas", true);
        canvas.addComponent<Canvas>();
        GameObject& black = s.create("Black", &canvas);
        film->blackScreen.reset(&black.addComponent<UiImage>());
        film->blackScreen->color = {0, 0, 0, 1};
        for (auto [field, ref] : std::initializer_list<std::pair<const char*, Ref<GameObject>*>>{
                 {"morgla1", &film->morgla1},
                 {"morgla2", &film->morgla2},
                 {"morgla2Gone", &film->morgla2Gone},
                 {"morgla3Home", &film->morgla3Home},
                 {"MorglaGoneTeddy", &film->MorglaGoneTeddy},
                 {"teddy", &film->teddy},
                 {"cam1", &film->cam1},
                 {"cam2", &film->cam2},
                 {"soundEffects", &film->soundEffects},
                 {"theEndText1", &film->theEndText1},
                 {"theEndText2", &film->theEndText2}})
            ref->reset(&make(field, std::string(field) == "morgla2Gone"));
        for (auto [field, clip] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"morgla1Anim", "MorglaMoveCamera"}, {"morglaAnim", "idle"}}) {
            GameObject& o = make(field, true);
            o.addComponent<Animation>().setClips({{clip, {{"length", 5}}}});
            (std::string(field) == "morgla1Anim" ? film->morgla1Anim : film->morglaAnim).reset(&o);
        }
        GameObject& ghost = make("ombrelTexture", true);
        ghost.addComponent<MeshRenderer>().color = {1, 1, 1, 1};
        film->ombrelTexture.reset(&ghost);
        film->fadeSpeed = 1;
        stage.setActive(true);
        e.frame(1.0 / 60);
        RenderSettings::setFogEndDistance(90);
    }
    void runFor(double seconds) {
        const double until = e.time() + seconds;
        while (e.time() < until - 1e-6) e.frame(1.0 / 60);
    }
    bool shown(const std::string& name) { return objects.at(name)->activeInHierarchy(); }
};

}  // namespace

TEST_F(CradleFilm, WithoutTheTeddyMorglaComesThroughTheFogWhichClosesIn10Seconds) {
    start(0, Normal);
    runFor(0.1);
    EXPECT_TRUE(shown("morgla1"));
    EXPECT_TRUE(shown("cam1"));
    EXPECT_FALSE(shown("cam2"));
    EXPECT_TRUE(shown("theEndText1"));
    runFor(7);  // the fog starts closing
    EXPECT_TRUE(film->fog);
    runFor(3);
    EXPECT_TRUE(objects["morgla1Anim"]->getComponent<Animation>()->isPlaying("MorglaMoveCamera"));
    EXPECT_TRUE(shown("soundEffects"));
    runFor(3.5);  // the fade to black, 3 s from the scare
    EXPECT_FLOAT_EQ(film->blackScreen->color.a, 1);
    // From 90 m at 9 m/s the fog is closed 10 s after it started, and stops there.
    while (RenderSettings::fogEndDistance() > 0 && e.time() < 20) e.frame(1.0 / 60);
    EXPECT_NEAR(e.time(), 17.0, 0.05);
    EXPECT_EQ(RenderSettings::fogEndDistance(), 0);
    EXPECT_FALSE(film->fog);
}

TEST_F(CradleFilm, WithTheTeddyTheGhostFadesAndTheCradleIsEmptiedForTheNextGame) {
    start(1, Practice);
    runFor(0.1);
    EXPECT_TRUE(shown("morgla2"));
    EXPECT_TRUE(shown("MorglaGoneTeddy"));
    EXPECT_FALSE(shown("morgla2Gone"));
    EXPECT_FALSE(shown("teddy"));
    EXPECT_TRUE(shown("theEndText2"));
    EXPECT_TRUE(shown("cam2"));
    EXPECT_EQ(e.settings().getInt(kTeddyInPlace), 1);
    runFor(9);  // 2 s into the ghost's fade; practice: no fog
    EXPECT_FALSE(film->fog);
    EXPECT_NEAR(film->ombrelTexture->getComponent<MeshRenderer>()->color.a, 1 - 0.3 * (e.time() - 7), 0.02);
    runFor(1.1);
    EXPECT_EQ(e.settings().getInt(kTeddyInPlace), 0);
}
