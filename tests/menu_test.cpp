// The logo scene and the main menu, on the game's own scenes: the splash sequence, the menu
// buttons, the options panel and what each of its controls stores.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "game/menu/ClickMoregamesButton.h"
#include "game/menu/clickBeartrapMenu.h"
#include "game/menu/dropDownOptions.h"
#include "test_support.h"

using namespace morgla;

namespace {

// The common parent of the panel's controls. option() puts it in front of the short paths used in
// the tests.
const std::string kOptions = "MenuCanvas/OptionButtons";

// Remembers every scene that became the running one.
class SceneLog : public System {
  public:
    // In the order of loading, and with repeats, so a scene loaded twice shows up as two entries.
    std::vector<std::string> loaded;
    void sceneLoaded(Scene& s) override { loaded.push_back(s.name()); }
};

class Menu : public ::testing::Test {
  protected:
    // Held by pointer so that start() can replace the whole game, which several tests do once per
    // case.
    std::unique_ptr<Engine> engine_;
    Engine& e() { return *engine_; }

    // A fresh game with these stored settings (and `extra` systems) in the menu; `openOptions`
    // presses Play first.
    void start(std::map<std::string, int> stored = {}, bool openOptions = true,
               std::unique_ptr<System> extra = nullptr) {
        // The old engine goes before the new one is built. Assigning alone would construct the
        // second while the first still exists, and time, audio and scenes are reached through
        // static calls that both would share.
        engine_.reset();
        engine_ = std::make_unique<Engine>();
        e().installSystems();
        // The extra system must be in place before the scene loads, or it would miss that event.
        // The stored settings come first for the same reason: the menu reads them as it starts.
        if (extra) e().addSystem(std::move(extra));
        for (auto& [k, v] : stored) e().settings().setInt(k, v);
        e().loadScene("Menu");
        e().frame(1.0 / 60);
        // Sounds of the menu's own start are forgotten here. The Play click on the next line is
        // recorded, so a test that opens the options begins with that click in the record.
        Audio::clearRecord();
        if (openOptions) click("PlayButton");
    }
    // Throws with the path in the message, which says more than the crash that a null pointer
    // would cause further on.
    GameObject& at(const std::string& path) {
        GameObject* o = e().scene().byPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    GameObject& option(const std::string& path) { return at(kOptions + "/" + path); }
    // Takes the parents into account, so a control inside a hidden group is reported as hidden
    // even though it is active itself.
    bool shown(const std::string& path) { return option(path).activeInHierarchy(); }
    Toggle& toggle(const std::string& name) { return *option(name).getComponent<Toggle>(); }
    Dropdown& list(const std::string& path) { return *option(path).getComponent<Dropdown>(); }
    // Finds active controls by plain name, as input does. toggle() and list() go by path instead
    // and also reach controls that are hidden.
    Control& control(const std::string& name) {
        Control* c = e().controls().find(name);
        if (!c) throw std::runtime_error("no active control " + name);
        return *c;
    }
    // The frame afterwards lets the menu's components react, so a test can check the result
    // directly.
    void click(const std::string& name) {
        control(name).click();
        frame();
    }
    // Changes a control the way a player does, through its value: a list takes its entry number, a
    // toggle 0 or 1.
    void choose(const std::string& name, int value) {
        control(name).setValue(value);
        frame();
    }
    int stored(const std::string& key) { return e().settings().getInt(key); }
    void frame() { e().frame(1.0 / 60); }
    int played(const std::string& clip) {
        int n = 0;
        for (auto& p : Audio::record()) n += p.clip == clip;
        return n;
    }
    // Returns the names in a fixed order. Comparing the result with a list of one name checks at
    // once that this label shows and that the other four do not.
    std::vector<std::string> modeLabelsShown() {
        std::vector<std::string> out;
        for (const char* l :
             {"diffEasyText", "diffHardText", "diffNormalText", "diffExtremeText", "diffPractiseText"})
            if (shown(l)) out.push_back(l);
        return out;
    }
};

TEST_F(Menu, PlaySwapsTheMainScreenForTheOptionsPanelOnce) {
    start({}, false);
    // Time is stopped on purpose, so that the scale of 1 found below must come from opening the
    // panel.
    Time::setTimeScale(0);  // the panel sets time going again when it opens
    click("PlayButton");
    EXPECT_FALSE(at("MenuCanvas/Menubackground").activeSelf());
    EXPECT_TRUE(at("MenuCanvas/optionbackground").activeSelf());
    EXPECT_FALSE(at("MenuCanvas/allButtons").activeSelf());
    EXPECT_TRUE(at(kOptions).activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(played("buttonclick"), 1);
    EXPECT_EQ(e().controls().find("PlayButton"), nullptr) << "the main screen's buttons are gone";
}

TEST_F(Menu, AFirstStartShowsTheDefaults) {
    start();
    // Entry 2 is Normal. Here the position comes from the scene, since nothing is stored.
    EXPECT_EQ(list("DifficultyDropdown").value(), 2);
    EXPECT_EQ(modeLabelsShown(), std::vector<std::string>{"diffNormalText"});
    EXPECT_TRUE(option("DifficultyDropdown").getComponent<dropDownOptions>()->normalModeOn);
    EXPECT_EQ(list("GraphicsDropdown").value(), 1) << "medium";
    EXPECT_EQ(e().qualityLevel(), 1);
    EXPECT_TRUE(shown("varningTextMedium"));
    EXPECT_FALSE(shown("varningTextHigh"));
    EXPECT_TRUE(toggle("MusicToggle").isOn());
    EXPECT_FALSE(toggle("DarkerToggle").isOn());
    EXPECT_FALSE(toggle("ExtraLockToggle").isOn());
    EXPECT_FALSE(toggle("NightmareToggle").isOn());
    EXPECT_FALSE(shown("NightmareWarning"));
    EXPECT_EQ(list("ChooseEnemy/EnemyDropdown").value(), 0);
    EXPECT_TRUE(shown("ChooseEnemy"));
    // The check is for the key, not its value: Normal is stored as 0, so reading a number could
    // not tell a missing key from a stored default.
    EXPECT_FALSE(e().settings().hasKey("DiffData")) << "opening the panel stores nothing new";
}

TEST_F(Menu, EachDifficultyEntryStoresItsModeAndShowsItsLabel) {
    // The entry number and the stored code are different numberings: entry 0, Extreme, is stored
    // as 3, while entry 2, Normal, is stored as 0. The member pointer names the flag that must be
    // set for the entry.
    struct Case {
        int entry, diffData, fogOnExtreme;
        const char* label;
        bool dropDownOptions::*flag;
    } cases[] = {
        {0, 3, 1, "diffExtremeText", &dropDownOptions::extremeModeOn},
        {1, 2, 0, "diffHardText", &dropDownOptions::hardModeOn},
        {2, 0, 0, "diffNormalText", &dropDownOptions::normalModeOn},
        {3, 1, 0, "diffEasyText", &dropDownOptions::easyModeOn},
        {4, 4, 0, "diffPractiseText", &dropDownOptions::practiseModeOn},
    };
    start(
        {{"DiffData", 3}, {"fogOnExtreme", 1}});  // start from Extreme: every other entry clears its fog flag
    auto& options = *option("DifficultyDropdown").getComponent<dropDownOptions>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // For entries 1 to 4 the detour goes through Extreme, which sets fogOnExtreme to 1 again.
        // The 0 expected afterwards is therefore written anew in each of these cases.
        choose("DifficultyDropdown", c.entry == 0 ? 1 : 0);  // from another entry, so the choice is a change
        choose("DifficultyDropdown", c.entry);
        EXPECT_EQ(stored("DiffData"), c.diffData);
        EXPECT_EQ(stored("fogOnExtreme"), c.fogOnExtreme);
        EXPECT_EQ(modeLabelsShown(), std::vector<std::string>{c.label});
        // The bools add up as 0 or 1 each. A sum of 1 together with the case's own flag rules out
        // a second mode left on.
        int flags = options.easyModeOn + options.normalModeOn + options.hardModeOn + options.extremeModeOn +
                    options.practiseModeOn;
        EXPECT_TRUE(options.*c.flag);
        EXPECT_EQ(flags, 1);
    }
}

TEST_F(Menu, TheDifficultyListShowsTheStoredMode) {
    // Stored "DiffData" -> entry shown; a value that is no mode leaves the list where the scene has it.
    for (auto [diffData, entry] :
         std::vector<std::pair<int, int>>{{0, 2}, {1, 3}, {2, 1}, {3, 0}, {4, 4}, {7, 2}}) {
        SCOPED_TRACE(diffData);
        // A new game per value, because the list takes its position from the settings when the
        // panel opens. For 7 it stays on entry 2.
        start({{"DiffData", diffData}});
        EXPECT_EQ(list("DifficultyDropdown").value(), entry);
        EXPECT_EQ(stored("DiffData"), diffData) << "showing the stored mode keeps it";
    }
}

TEST_F(Menu, ExtremeForcesAndGreysTheDarkerAndLockTogglesUntilAnotherModeIsChosen) {
    // One toggle is stored on and the other is not. The end of the test depends on this
    // difference: after Extreme they must go back to different positions.
    start({{"twoLocksOnOff", 1}});  // the player wants the extra locks anyway; the house stays light
    // A choice other than 0 is stored first, so the 0 found under Extreme is a real change.
    choose("EnemyDropdown", 2);
    EXPECT_EQ(stored("morglakrumloboth"), 2);

    choose("DifficultyDropdown", 0);
    // One frame more than choose() gives, since the other controls follow the mode in their own
    // updates.
    frame();
    for (const char* t : {"DarkerToggle", "ExtraLockToggle"}) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(toggle(t).isOn());
        EXPECT_FALSE(toggle(t).interactable);
    }
    EXPECT_EQ(stored("fogOnOff"), 0) << "the mode brings the darkness; the player's own choice stays";
    EXPECT_EQ(list("ChooseEnemy/EnemyDropdown").value(), 0);
    EXPECT_FALSE(list("ChooseEnemy/EnemyDropdown").interactable);
    EXPECT_EQ(stored("morglakrumloboth"), 0) << "Extreme is played against both";
    // Goes through the control as input would. The value must be refused because the toggle is not
    // interactable.
    control("DarkerToggle").setValue(0);  // greyed out: the player cannot turn it off
    frame();
    EXPECT_TRUE(toggle("DarkerToggle").isOn());

    choose("DifficultyDropdown", 2);
    frame();
    EXPECT_EQ(stored("fogOnExtreme"), 0);
    EXPECT_TRUE(toggle("DarkerToggle").interactable);
    EXPECT_TRUE(toggle("ExtraLockToggle").interactable);
    // Under Extreme both toggles were on. Now the first follows its stored 0 and the second its
    // stored 1, which shows that the forced state was never written to the settings.
    EXPECT_FALSE(toggle("DarkerToggle").isOn()) << "back to what is stored";
    EXPECT_TRUE(toggle("ExtraLockToggle").isOn());
    EXPECT_TRUE(list("ChooseEnemy/EnemyDropdown").interactable);
}

TEST_F(Menu, HardPlaysAgainstBothAndPracticeHidesTheEnemyChooser) {
    start({{"morglakrumloboth", 2}});
    EXPECT_EQ(list("ChooseEnemy/EnemyDropdown").value(), 2) << "the stored choice is shown";

    // Entry 1 is Hard. The chooser stays visible here but is reset to 0 and greyed out, whereas
    // Practice below removes it from view.
    choose("DifficultyDropdown", 1);
    frame();
    EXPECT_TRUE(shown("ChooseEnemy"));
    EXPECT_EQ(list("ChooseEnemy/EnemyDropdown").value(), 0);
    EXPECT_FALSE(list("ChooseEnemy/EnemyDropdown").interactable);
    EXPECT_EQ(stored("morglakrumloboth"), 0);

    choose("DifficultyDropdown", 3);  // Easy: the chooser is back
    frame();
    // Stores a value other than 0 again, so that the reset made by Practice can be seen.
    choose("EnemyDropdown", 1);
    EXPECT_EQ(stored("morglakrumloboth"), 1);

    choose("DifficultyDropdown", 4);
    frame();
    EXPECT_EQ(stored("morglakrumloboth"), 0);
    EXPECT_EQ(list("ChooseEnemy/EnemyDropdown").value(), 0);
    EXPECT_FALSE(shown("ChooseEnemy"));
    // A control under a hidden parent is not active, so input by name cannot reach it either.
    EXPECT_EQ(e().controls().find("EnemyDropdown"), nullptr);
}

TEST_F(Menu, EachToggleShowsItsStoredValueAndStoresThePlayersChoice) {
    // The codes for on and off are given per row because music is stored the other way round: 0
    // means that it plays and 1 that it is silent.
    struct Case {
        const char* toggle;
        const char* key;
        int storedForOn, storedForOff;
    } cases[] = {
        {"DarkerToggle", "fogOnOff", 1, 0},
        {"ExtraLockToggle", "twoLocksOnOff", 1, 0},
        {"NightmareToggle", "NightMareOnOff", 1, 0},
        {"MusicToggle", "musikOnOff", 0, 1},
    };
    for (const Case& c : cases) {
        for (bool storedOn : {false, true}) {
            SCOPED_TRACE(std::string(c.toggle) + (storedOn ? " stored on" : " stored off"));
            // Both directions start from a fresh game. For music stored on, the key is 0, the
            // toggle shows on, and switching it off must store 1.
            start({{c.key, storedOn ? c.storedForOn : c.storedForOff}});
            EXPECT_EQ(toggle(c.toggle).isOn(), storedOn);
            choose(c.toggle, storedOn ? 0 : 1);
            frame();
            EXPECT_EQ(toggle(c.toggle).isOn(), !storedOn);
            EXPECT_EQ(stored(c.key), storedOn ? c.storedForOff : c.storedForOn);
            if (std::string(c.toggle) == "NightmareToggle") {
                // The warning belongs to the nightmare toggle alone, so it is checked in that row
                // and must follow the new position.
                EXPECT_EQ(shown("NightmareWarning"), !storedOn);
            }
        }
    }
}

TEST_F(Menu, TheGraphicsListAppliesTheLevelAndStoresItsOwnCode) {
    // Three numberings meet here: the entry equals the quality level, but the stored code differs.
    // Medium is entry 1 with code 0, and low is entry 0 with code 1.
    struct Case {
        int entry, level, graphSettings;
        bool medium, high;  // warnings
    } cases[] = {{0, 0, 1, false, false}, {2, 2, 2, false, true}, {1, 1, 0, true, false}};
    start();
    // The panel opens on entry 1, so the cases run 0, 2, 1: each choice is a change from the one
    // before, and medium is tested as a change too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        choose("GraphicsDropdown", c.entry);
        EXPECT_EQ(e().qualityLevel(), c.level);
        EXPECT_EQ(stored("graphSettings"), c.graphSettings);
        EXPECT_EQ(shown("varningTextMedium"), c.medium);
        EXPECT_EQ(shown("varningTextHigh"), c.high);
    }
    // And the stored code is shown and applied when the panel opens again.
    for (auto [graphSettings, entry] : std::vector<std::pair<int, int>>{{1, 0}, {2, 2}, {0, 1}}) {
        SCOPED_TRACE("stored " + std::to_string(graphSettings));
        start({{"graphSettings", graphSettings}});
        EXPECT_EQ(list("GraphicsDropdown").value(), entry);
        // The level is compared with the entry, not with the stored code, because those two share
        // their numbering.
        EXPECT_EQ(e().qualityLevel(), entry);
    }
}

TEST_F(Menu, ContinuePressedTwiceLoadsTheGameOnce) {
    addSceneDir(MORGLA_TEST_DIR "/fixtures");  // a stand-in game scene where the house is not built in
    start({}, true, std::make_unique<SceneLog>());
    auto* log = e().system<SceneLog>();
    // Drops the menu's own load, so that the log holds just what Continue causes.
    log->loaded.clear();
    GameObject& cont = option("ContinueButton");
    // Fetched by class name and kept before the click, since the button cannot be found as a
    // control once it is hidden.
    auto* handler = cont.getComponent("ClickContinueButton");
    Audio::clearRecord();
    click("ContinueButton");
    EXPECT_TRUE(at("MenuCanvas/LoadingScreen").activeSelf());
    EXPECT_FALSE(cont.activeSelf());
    EXPECT_EQ(Scenes::current(), "Menu") << "the game loads in the background";
    // Calls the handler directly, past the control lookup. This is the case that needs a guard in
    // the handler, as a normal second click would find no button.
    invoke(*handler, "TaskOnClick");  // a second press that reached the button before it went away
    frame();
    frame();
    EXPECT_EQ(Scenes::current(), "Scene");
    EXPECT_EQ(log->loaded, std::vector<std::string>{"Scene"});
    int holders = 0;
    // The comparison yields 0 or 1, so the loop counts the objects of this name. It runs after the
    // scene change, when a surviving second holder would show.
    for (GameObject* o : allObjects()) holders += o->name() == "SensitivityHolder";
    EXPECT_EQ(holders, 1) << "the menu's sensitivity holder gives way to the game's";
    EXPECT_EQ(played("buttonclick"), 1);
}

TEST_F(Menu, QuitMoreGamesAndTheBearTrap) {
    start({}, false);
    // A build may have no store page (-DMORGLA_MORE_GAMES_URL=""): then the button is not shown.
    const bool storePage = !ClickMoregamesButton::storeAddress().empty();
    EXPECT_EQ(at("MenuCanvas/allButtons/MoreGamesButton").activeSelf(), storePage);
    if (storePage) {
        click("MoreGamesButton");
        EXPECT_EQ(e().openedURLs(), std::vector<std::string>{ClickMoregamesButton::storeAddress()});
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the address begins with this prefix.
        EXPECT_EQ(ClickMoregamesButton::storeAddress().rfind("https://", 0), 0u);
    }

    auto& trap = *at("MenuCanvas/allButtons/BeartrapButton").getComponent<clickBeartrapMenu>();
    click("BeartrapButton");
    // The second press must change nothing: the trap stays closed and its sound is counted once
    // below.
    click("BeartrapButton");  // it has snapped already
    EXPECT_TRUE(trap.beartrapOK);
    EXPECT_TRUE(trap.beartrapClose->activeSelf());
    EXPECT_FALSE(trap.beartrapOpen->activeSelf());
    EXPECT_EQ(played("bearTrap"), 1);

    EXPECT_FALSE(e().quitRequested());
    click("QuitButton");
    EXPECT_TRUE(e().quitRequested());
    // The trap has its own sound and adds nothing here. That leaves the quit click, plus the More
    // Games click where there is a store page.
    EXPECT_EQ(played("buttonclick"), storePage ? 2 : 1) << "more games and quit";
}

// Both screens fit a desktop window, a 4:3 tablet and a wide phone: every control lies on the
// screen, none covers another, and each is big enough for a finger.
TEST_F(Menu, BothScreensFitEveryScreenShape) {
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2340, 1080}}) {
        for (bool options : {false, true}) {
            SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) +
                         (options ? " options" : " main"));
            start({}, options);
            // Set after start(), so the menu that is already open must adapt. The rectangles are
            // read only after this.
            Ui::setScreenSize(screen);
            std::vector<std::pair<std::string, Rect>> controls;
            for (GameObject* o : allObjects())
                if (o->activeInHierarchy() && o->getComponent<Selectable>())
                    controls.push_back({o->name(), Ui::rectOf(*o)});
            // Play, quit, the bear trap, and more games unless the build has no store page.
            const size_t mainControls = ClickMoregamesButton::storeAddress().empty() ? 3u : 4u;
            // Guards the loops below, which would pass without checking anything if no controls
            // were found. It is an assertion, so a failure ends the test here.
            ASSERT_GE(controls.size(), options ? 8u : mainControls);
            // The limit grows with the screen height: 60 pixels at 720, 64 at 768 and 90 at 1080.
            float fingertip = screen.y / 720 * 60;  // 60 reference pixels at least, either way
            for (size_t i = 0; i < controls.size(); ++i) {
                auto& [name, r] = controls[i];
                EXPECT_GE(r.x, 0) << name;
                EXPECT_GE(r.y, 0) << name;
                EXPECT_LE(r.x + r.w, screen.x) << name;
                EXPECT_LE(r.y + r.h, screen.y) << name;
                EXPECT_GE(std::min(r.w, r.h), fingertip) << name;
                // Starting at i + 1 looks at each pair once and never compares a control with
                // itself.
                for (size_t j = i + 1; j < controls.size(); ++j) {
                    const Rect& q = controls[j].second;
                    // Two rectangles are apart if one ends where the other begins, or earlier,
                    // along either axis. Touching edges count as apart.
                    bool apart = r.x + r.w <= q.x || q.x + q.w <= r.x || r.y + r.h <= q.y || q.y + q.h <= r.y;
                    EXPECT_TRUE(apart) << name << " covers " << controls[j].first;
                }
            }
            // Every text, shown now or later, is legible and fits its box, wrapped onto as many
            // lines as it needs.
            for (GameObject* o : allObjects()) {
                // Hidden texts are included on purpose, such as warnings and labels of other
                // modes, so their fit is checked without bringing each of them up.
                auto* t = o->getComponent<Text>();
                if (!t || t->text.empty()) continue;
                EXPECT_GE(t->fontSize, 22) << o->path();
                // The preferred size is scaled to screen pixels here, because the box it is
                // compared with is in screen pixels.
                Vec2 words = t->preferredSize() * t->scale();
                Rect box = t->screenRect();
                // The width on one line divided by the box width, rounded up: words 250 wide in a
                // box of 100 need 3 lines. Those lines together must fit the height, with one
                // pixel allowed for rounding.
                float lines = std::ceil(words.x / box.w);
                EXPECT_LE(lines * words.y, box.h + 1)
                    << o->path() << ": \"" << t->text << "\" needs " << lines << " lines";
            }
        }
    }
}

TEST(MenuStart, AGameLeftWhilePausedDoesNotLeaveTheMenuFrozenOrSilent) {
    Engine e;
    e.installSystems();
    // Time scale and volume are set before the scene loads, as a paused game would leave them. The
    // menu has to restore both by itself.
    Time::setTimeScale(0);
    Audio::setMasterVolume(0);
    e.loadScene("Menu");
    e.frame(1.0 / 60);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Audio::masterVolume(), 1);
}

TEST(Logo, TheLogoAppearsSmearedSettlesAndLeadsToTheMenu) {
    Engine e;
    e.installSystems();
    e.loadScene("Logo");
    GameObject* image = e.scene().byPath("LogoCanvas/LogoImage");
    // Runs to an absolute time since the start, so the checks below read as a timetable. The small
    // tolerance keeps rounding in the summed frame times from adding one frame too many.
    auto runTo = [&](double t) {
        while (e.unscaledTime() < t - 1e-9) e.frame(1.0 / 60);
    };
    // Read afresh at each call, because the image changes its sprite while the scene runs.
    auto sprite = [&] { return image->getComponent<UiImage>()->sprite.name; };
    auto smearSounds = [&] {
        int n = 0;
        for (auto& p : Audio::record()) n += p.clip == "splashSound2";
        return n;
    };
    runTo(3.3);
    // The checks come in pairs just before and just after an event. The sound must fall between
    // 3.3 and 3.5 s, with room for a few frames.
    EXPECT_EQ(smearSounds(), 0);
    runTo(3.5);
    EXPECT_EQ(smearSounds(), 1);
    runTo(5.35);
    EXPECT_FALSE(image->activeSelf()) << "darkness until the logo comes";
    runTo(5.43);
    EXPECT_TRUE(image->activeSelf());
    // The smeared picture lasts only briefly: it is there at 5.43 s and replaced by 5.5 s, so
    // these two times cannot be moved far.
    EXPECT_EQ(sprite(), "makerLogoSmeared");
    runTo(5.5);
    EXPECT_EQ(sprite(), "makerLogo");
    runTo(10.35);
    EXPECT_EQ(Scenes::current(), "Logo");
    runTo(10.6);
    EXPECT_EQ(Scenes::current(), "Menu");
    // Checked again at the end, so a sound that repeats later in the sequence would be noticed.
    EXPECT_EQ(smearSounds(), 1);
}

// The player's way through the menu, from the command line: the game starts in the logo scene,
// reaches the menu, the choices made there are stored for the game and the next start, and
// Continue wakes the player up in the game.
TEST(MenuRun, TheChoicesOfAScriptedVisitAreStoredAndShownNextTime) {
    testing_support::TempDir dir;
    // Both runs below use this one settings file. It carries the choices from the first visit to
    // the second.
    auto settings = (dir / "settings.json").string();
    testing_support::writeFile(dir / "visit.txt",
                               "# logo, then the menu at about 10.5 s\n"
                               "11.0 click PlayButton\n"
                               "11.5 value DifficultyDropdown 3\n"
                               "11.7 value EnemyDropdown 1\n"
                               "11.9 value DarkerToggle 1\n"
                               "12.1 value NightmareToggle 1\n"
                               "12.3 value MusicToggle 0\n"
                               "12.5 value GraphicsDropdown 2\n"
                               "13.0 click ContinueButton\n"
                               "13.0 click ContinueButton\n");
    // The game loads at once; its day-1 wake-up hands over control 20 s after.
    auto r =
        testing_support::runMorgla({"--headless", "--seconds", "36", "--settings", settings, "--input",
                                    (dir / "visit.txt").string(), "--dump", (dir / "dump.json").string()});
    // Continue comes at 13 s and the wake-up takes 20 s, so control is due at about 33 s; a run of
    // 36 s leaves some margin. If the run failed there is no dump worth reading, hence the
    // assertion.
    ASSERT_EQ(r.status, 0) << r.output;
    json dump = json::parse(testing_support::readFile(dir / "dump.json"));
    std::map<std::string, bool> active;
    // Keyed by full path, so the lines below can name objects as they stand in the hierarchy.
    for (auto& o : dump["objects"]) active[o["path"]] = o["activeInHierarchy"];
    EXPECT_TRUE(active["Player"]) << "the player woke up in the game and has control";
    EXPECT_TRUE(active["HUD/JoystickParent"]);
    EXPECT_FALSE(active["PlayerInBed"]);
    // These are stored codes, not the values in the script: difficulty entry 3 (Easy) becomes 1,
    // and music switched off (0) becomes 1. fogOnExtreme is 0 because the chosen mode is not
    // Extreme.
    json expected = {{"DiffData", 1},       {"fogOnExtreme", 0}, {"morglakrumloboth", 1}, {"fogOnOff", 1},
                     {"NightMareOnOff", 1}, {"musikOnOff", 1},   {"graphSettings", 2}};
    // Compared key by key, since the game has started by now and may have stored settings of its
    // own.
    for (auto& [k, v] : expected.items()) EXPECT_EQ(dump["settings"][k], v) << k;
    // The second press finds no button: the first one hid it.
    EXPECT_NE(r.output.find("ContinueButton"), std::string::npos) << r.output;

    // Next start: straight to the options, which show what was stored.
    testing_support::writeFile(dir / "again.txt", "0.5 click PlayButton\n");
    // Starts directly in the menu, so Play can be pressed after half a second instead of waiting
    // for the logo.
    r = testing_support::runMorgla({"--headless", "--scene", "Menu", "--seconds", "1", "--settings", settings,
                                    "--input", (dir / "again.txt").string(), "--dump",
                                    (dir / "dump2.json").string()});
    ASSERT_EQ(r.status, 0) << r.output;
    dump = json::parse(testing_support::readFile(dir / "dump2.json"));
    // The loop checks nothing if the component never turns up, so the flag makes sure that it was
    // met.
    bool found = false;
    for (auto& o : dump["objects"])
        for (auto& b : o["behaviours"])
            if (b["class"] == "dropDownOptions") {
                found = true;
                EXPECT_EQ(b["fields"]["easyModeOn"], true);
                EXPECT_EQ(b["fields"]["normalModeOn"], false);
            }
    EXPECT_TRUE(found);
    // What the options panel shows, as the dump gives the controls' state.
    std::map<std::string, json> shown;
    // Keyed by name here, not by path, to match the short names in the expected table.
    for (auto& o : dump["objects"])
        for (auto& c : o["components"])
            if (c["class"] == "Toggle" || c["class"] == "Dropdown") shown[o["name"]] = c["state"];
    // The positions the player sees, so they repeat the script's values: entry 3 for difficulty
    // although 1 is stored, and music off although its key holds 1.
    const std::map<std::string, json> expectedShown = {
        {"DifficultyDropdown", {{"value", 3}}}, {"EnemyDropdown", {{"value", 1}}},
        {"DarkerToggle", {{"isOn", true}}},     {"NightmareToggle", {{"isOn", true}}},
        {"MusicToggle", {{"isOn", false}}},     {"GraphicsDropdown", {{"value", 2}}}};
    for (auto& [name, state] : expectedShown) EXPECT_EQ(shown[name], state) << name;
    // The game's first day, started by the Continue button, stored its next placement set.
    json stored = dump["settings"];
    EXPECT_GE(stored["randomNR"].get<int>(), 1);
    // This number was stored by the game and not chosen in the script, so its exact value is not
    // fixed. It is checked for its lower bound and then taken out.
    stored.erase("randomNR");
    // Unlike the check by key after the first run, this compares the whole object: a changed value
    // or an additional key would both fail.
    EXPECT_EQ(stored, json(expected)) << "opening the panel again changes nothing";
}

}  // namespace
