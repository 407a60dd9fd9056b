// The settings store: defaults, persistence, broken files, atomic writes, failed writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/input.h"
#include "game/days/setGameQuality.h"
#include "test_support.h"

using namespace morgla;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// The folder "nested" does not exist yet, so the store has to make it before a file can be written
// there. The inner block ends the first store's life, so the second one can know the values only
// from the disk.
TEST(SettingsStore, AMissingKeyReadsZeroAndValuesSurviveARestart) {
    TempDir dir;
    auto file = dir / "nested" / "settings.json";
    {
        SettingsStore s(file);
        EXPECT_EQ(s.getInt("DiffData"), 0);
        EXPECT_FALSE(s.hasKey("DiffData"));
        s.setInt("DiffData", 3);
        s.setInt("slideData", -150);
        // The largest 32-bit int, the upper end of what the store must accept. 99999999999 in a
        // later test lies beyond it and is refused.
        s.setInt("randomNR", 2147483647);
    }
    SettingsStore again(file);
    EXPECT_EQ(again.getInt("DiffData"), 3);
    EXPECT_EQ(again.getInt("slideData"), -150);
    EXPECT_EQ(again.getInt("randomNR"), 2147483647);
    // Parsed without the store, so the format on disk is checked as well as the round trip.
    auto j = nlohmann::json::parse(readFile(file));
    EXPECT_EQ(j["DiffData"], 3) << "a plain JSON object, editable by hand";
}

TEST(SettingsStore, TheDefaultFileFollowsXdgConfigHome) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // A copy, because setenv and unsetenv may invalidate the pointer that getenv gave.
    std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/xdg-here", 1);
    EXPECT_EQ(SettingsStore::defaultFile(), std::filesystem::path("/tmp/xdg-here/morgla/settings.json"));
    // Without the variable the path starts at a home folder that differs by machine, so just its
    // tail is checked: .config, one folder, settings.json.
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SettingsStore::defaultFile().filename(), "settings.json");
    EXPECT_EQ(SettingsStore::defaultFile().parent_path().parent_path().filename(), ".config");
    // Puts the value back for tests that run later in this process. If there was none, the
    // unsetenv above has already restored that state.
    if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

TEST(SettingsStore, ABrokenFileIsKeptAsideAndTheGameStartsOnDefaults) {
    struct Case {
        const char* name;
        const char* text;
    };
    // Two texts fail as a whole document. The other three are good JSON objects with one value
    // that is no 32-bit whole number; a single such value is enough to set the whole file aside.
    const Case cases[] = {
        {"not json", "{\"DiffData\": 3,,"},           {"not an object", "[1, 2]"},
        {"a text value", "{\"DiffData\": \"hard\"}"}, {"out of range", "{\"DiffData\": 99999999999}"},
        {"a fraction", "{\"slideData\": 1.5}"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        auto file = dir / "settings.json";
        writeFile(file, c.text);
        // The capture has to start before the constructor, which reads the file and reports what
        // is wrong with it.
        testing::internal::CaptureStderr();
        SettingsStore s(file);
        std::string err = testing::internal::GetCapturedStderr();
        // In the case of the fraction the bad key is slideData, and DiffData reads 0 because the
        // file does not have it.
        EXPECT_EQ(s.getInt("DiffData"), 0) << c.name;
        // An ASSERT, since the checks below read the file at this path.
        ASSERT_FALSE(s.setAside().empty()) << c.name;
        EXPECT_EQ(readFile(s.setAside()), c.text) << c.name << ": nothing of the old file is lost";
        EXPECT_NE(err.find(file.string()), std::string::npos) << c.name << ": " << err;
        // The report names both places: the file that was refused and where its text is now.
        EXPECT_NE(err.find(s.setAside().string()), std::string::npos) << c.name;
        s.setInt("DiffData", 1);
        // A new store on the same path sees the 1, so saving works again once the broken file is
        // out of the way.
        EXPECT_EQ(SettingsStore(file).getInt("DiffData"), 1) << c.name;
        // A second broken file does not overwrite the first one kept aside.
        writeFile(file, c.text);
        testing::internal::CaptureStderr();
        SettingsStore third(file);
        testing::internal::GetCapturedStderr();
        // The two paths must differ, or the second broken file would have replaced the first. The
        // next check reads the first copy again to show that it is still whole.
        EXPECT_NE(third.setAside(), s.setAside());
        EXPECT_EQ(readFile(s.setAside()), c.text);
    }
}

TEST(SettingsStore, AFailedWriteKeepsTheValueAndIsReportedOnce) {
    TempDir dir;
    auto file = dir / "settings.json";
    SettingsStore s(file);
    s.setInt("DiffData", 1);
    // A file where the folder should be fails even for root, who ignores folder permissions.
    std::filesystem::remove(file);
    // "blocker" is a plain file, so no folder can be made at that path and no settings.json can be
    // opened below it.
    writeFile(dir / "blocker", "x");
    SettingsStore blocked(dir / "blocker" / "settings.json");
    std::vector<std::string> notices;
    // Set before the first setInt, so that the first failure reaches it. It holds a reference to
    // notices, which is declared after the store and must not be used by a later save.
    blocked.onSaveFailure = [&](const std::string& text) { notices.push_back(text); };
    testing::internal::CaptureStderr();
    // Both writes fail, but the values stay readable in memory and the second failure adds no
    // report.
    blocked.setInt("DiffData", 2);
    blocked.setInt("randomNR", 3);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(blocked.getInt("DiffData"), 2) << "kept for the rest of the run";
    EXPECT_EQ(blocked.getInt("randomNR"), 3);
    EXPECT_FALSE(blocked.saveProblem().empty());
    // One line break for two failed writes: the fault is reported on one line and not repeated.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find((dir / "blocker" / "settings.json").string()), std::string::npos) << err;
    // Checked with ASSERT, because the next check reads notices[0].
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("Settings cannot be saved to " + (dir / "blocker" / "settings.json").string()),
              std::string::npos)
        << notices[0];
}

// Settings and bindings files as a player's machine may have them: each is reported with its
// file and what is wrong, and no value stored in it is lost.
TEST(SettingsStore, FilesFromOutsideAreReadOrReportedAndNothingStoredIsLost) {
    namespace fs = std::filesystem;
    // One row of the table. prepare runs before the engine exists, message is compared with what
    // the start printed, and check runs while that engine is still alive.
    struct Case {
        const char* what;
        std::function<fs::path(const TempDir&)> prepare;  // makes the files, gives the settings file
        std::string message;                              // on standard error ("" for none)
        std::function<void(const TempDir&, Engine&)> check;
    };
    // The prepare functions capture this by reference, so it has to live as long as the table
    // does.
    auto settingsIn = [](const TempDir& d) { return d / "settings.json"; };
    const Case cases[] = {
        {"a whole number of 2^64 - 1",
         [&](const TempDir& d) {
             // 2^64 - 1 fits the unsigned 64-bit number of the JSON library, and a plain
             // conversion to int would turn it into -1. The range has to be checked before the
             // value is narrowed.
             writeFile(d / "settings.json", R"({"DiffData": 18446744073709551615, "musikOnOff": 1})");
             return settingsIn(d);
         },
         "has a value for \"DiffData\" that is not a 32-bit whole number",
         [](const TempDir& d, Engine& e) {
             EXPECT_EQ(e.settings().getInt("DiffData"), 0);
             // The digits are looked for in the file kept aside, so the number survives as it was
             // typed.
             EXPECT_NE(readFile(d / "settings.json.broken").find("18446744073709551615"), std::string::npos);
         }},
        {"a number too large for a double",
         [&](const TempDir& d) {
             // The largest double is about 1.8e308. The JSON library reports 1e999 as out_of_range
             // and not as a parse_error, so a handler for parse errors alone would miss it.
             writeFile(d / "settings.json", R"({"DiffData": 1e999})");
             return settingsIn(d);
         },
         "settings.json\" is not a JSON object",
         [](const TempDir& d, Engine& e) {
             EXPECT_EQ(e.settings().getInt("DiffData"), 0);
             EXPECT_EQ(readFile(d / "settings.json.broken"), R"({"DiffData": 1e999})");
         }},
        {"a bindings file with a number too large for a double",
         [&](const TempDir& d) {
             // No settings file is made here, so the one expected line must come from the bindings
             // file.
             writeFile(d / "bindings.json", R"({"bindings": [1e999]})");
             return settingsIn(d);
         },
         "bindings.json\" is not valid JSON",
         [](const TempDir& d, Engine&) {
             EXPECT_EQ(Input::bindings().all(), Bindings::defaults());
             EXPECT_EQ(readFile(d / "bindings.json.broken"), R"({"bindings": [1e999]})");
         }},
        {"a folder in place of the settings file",
         [&](const TempDir& d) {
             // The inner folder shows later that the contents were left alone too.
             fs::create_directories(d / "settings.json" / "mine");
             return settingsIn(d);
         },
         "is a folder, not a file",
         [](const TempDir& d, Engine& e) {
             // The loop has already ended its own capture, so the failed save needs a new one.
             testing::internal::CaptureStderr();
             e.settings().setInt("DiffData", 2);
             std::string err = testing::internal::GetCapturedStderr();
             EXPECT_NE(err.find("it is a folder"), std::string::npos) << err;
             EXPECT_EQ(e.settings().getInt("DiffData"), 2);
             EXPECT_TRUE(fs::is_directory(d / "settings.json" / "mine")) << "the folder is not ours to move";
         }},
        {"temporary files a killed writer left",
         [&](const TempDir& d) {
             writeFile(d / "settings.json", R"({"DiffData": 2})");
             // Linux process ids stay far below 999999999, so no running process can own this file
             // and it counts as left over.
             writeFile(d / "settings.json.tmp-999999999", "{");
             // The number after "tmp-" is a process id. The parent of this test is still running,
             // so its file could be in the middle of a write and has to stay.
             writeFile(d / ("settings.json.tmp-" + std::to_string(::getppid())), "{");  // a live writer's
             writeFile(d / "bindings.json.tmp-999999998", "{");
             return settingsIn(d);
         },
         "",
         [](const TempDir& d, Engine& e) {
             // The good settings file is what counts; the half-written "{" of the leftovers is not
             // read in its place and causes no message.
             EXPECT_EQ(e.settings().getInt("DiffData"), 2);
             EXPECT_FALSE(fs::exists(d / "settings.json.tmp-999999999"));
             EXPECT_FALSE(fs::exists(d / "bindings.json.tmp-999999998"));
             EXPECT_TRUE(fs::exists(d / ("settings.json.tmp-" + std::to_string(::getppid()))));
         }},
        {"a settings file that is a symbolic link",
         [&](const TempDir& d) {
             fs::create_directories(d / "real");
             writeFile(d / "real" / "mine.json", R"({"DiffData": 2})");
             // A relative target is resolved from the folder of the link, so this leads to
             // real/mine.json in the same scratch folder.
             fs::create_symlink("real/mine.json", d / "settings.json");
             return settingsIn(d);
         },
         "",
         [](const TempDir& d, Engine& e) {
             EXPECT_EQ(e.settings().getInt("DiffData"), 2);
             // Renaming a new file onto the link's own path would replace the link with a plain
             // file. The write has to land on the file that the link points to.
             e.settings().setInt("DiffData", 3);
             EXPECT_TRUE(fs::is_symlink(d / "settings.json")) << "the link stays a link";
             EXPECT_EQ(nlohmann::json::parse(readFile(d / "real" / "mine.json")),
                       nlohmann::json({{"DiffData", 3}}));
         }},
        {"a bindings file with an empty table",
         [&](const TempDir& d) {
             // An empty list is valid and silent, and leaves the defaults in place.
             writeFile(d / "bindings.json", R"({"bindings": []})");
             return settingsIn(d);
         },
         "",
         [](const TempDir&, Engine&) {
             EXPECT_EQ(Input::bindings().all(), Bindings::defaults()) << "W still walks";
         }},
        {"a bindings file that binds one key and names an unknown control",
         [&](const TempDir& d) {
             // Entries are counted from 1 in the message, so the one for JumpButton is entry 2.
             writeFile(d / "bindings.json", R"({"bindings": [
                 {"input": "K", "control": "HandButton", "action": "hold"},
                 {"input": "J", "control": "JumpButton", "action": "hold"}]})");
             return settingsIn(d);
         },
         "entry 2 names \"JumpButton\", which is not a control",
         [](const TempDir&, Engine&) {
             const Bindings& b = Input::bindings();
             // The entry for K takes the place of the three default inputs of HandButton for hold.
             // JoystickParent is not named in the file and keeps its default W.
             EXPECT_EQ(b.inputsFor("HandButton", BindAction::Hold), std::vector<std::string>{"K"});
             EXPECT_EQ(b.inputsFor("JoystickParent", BindAction::Up), std::vector<std::string>{"W"});
             EXPECT_EQ(b.inputsFor("JumpButton", BindAction::Hold), std::vector<std::string>{"J"}) << "kept";
             // The unknown control gives a message but is not a problem of the file, which is
             // neither refused nor emptied.
             EXPECT_TRUE(b.problem().empty());
         }},
        {"a bindings file the player took a default out of",
         [&](const TempDir& d) {
             // Bindings writes this file itself. It has to record that DoorButton was emptied on
             // purpose, or the next start would fill in the defaults as it does for controls the
             // file does not name.
             Bindings b(d / "bindings.json");
             b.remove("E", "DoorButton");
             b.remove("PadX", "DoorButton");
             return settingsIn(d);
         },
         "",
         [](const TempDir&, Engine&) {
             EXPECT_TRUE(Input::bindings().inputsFor("DoorButton", BindAction::Hold).empty())
                 << "it stays out";
             EXPECT_EQ(Input::bindings().inputsFor("HandButton", BindAction::Hold).size(), 3u);
         }},
        {"a folder in place of the bindings file",
         [&](const TempDir& d) {
             fs::create_directories(d / "bindings.json");
             return settingsIn(d);
         },
         "bindings.json\" is a folder, not a file",
         [](const TempDir& d, Engine&) {
             EXPECT_EQ(Input::bindings().all(), Bindings::defaults());
             // Like a folder at the settings path, it is reported and left where it is.
             EXPECT_TRUE(fs::is_directory(d / "bindings.json"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the engine, so it is destroyed after it: the folder is still there while
        // the engine shuts down.
        TempDir dir;
        EngineOptions options;
        options.headless = true;
        options.settingsFile = c.prepare(dir);
        // Covers both the constructor and installSystems, so that reports about the settings and
        // the bindings are caught.
        testing::internal::CaptureStderr();
        Engine engine(options);
        engine.installSystems();
        std::string err = testing::internal::GetCapturedStderr();
        if (c.message.empty()) {
            EXPECT_EQ(err, "");
        } else {
            // Exactly one line, so a fault is neither reported twice nor followed by a second
            // complaint.
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
            EXPECT_NE(err.find(c.message), std::string::npos) << err;
            EXPECT_NE(err.find(dir.path().string()), std::string::npos) << err;
        }
        // Called after the capture has ended, because googletest allows one capture of standard
        // error at a time and a check may start its own.
        c.check(dir, engine);
    }
}

TEST(SettingsStore, TheDefaultFileFallsBackToTheHomeOfThePasswordDatabase) {
    using std::filesystem::path;
    // The arguments are in order of preference: the config folder, the home folder, then the home
    // from the password database. The last two get .config added, the first does not.
    EXPECT_EQ(SettingsStore::defaultFileFrom("/x", "/h", "/p"), path("/x/morgla/settings.json"));
    // An empty string counts as not set, just like a null pointer.
    EXPECT_EQ(SettingsStore::defaultFileFrom("", "/h", "/p"), path("/h/.config/morgla/settings.json"));
    EXPECT_EQ(SettingsStore::defaultFileFrom(nullptr, nullptr, "/p"),
              path("/p/.config/morgla/settings.json"));
    EXPECT_EQ(SettingsStore::defaultFileFrom(nullptr, "", nullptr), path()) << "no place: refused";
}

TEST(SettingsStore, AWriterKilledMidWriteLeavesTheOldOrTheNewFile) {
    TempDir dir;
    auto file = dir / "settings.json";
    // Makes a whole file before the first kill, so there is something to parse even if the child
    // is stopped before its first write.
    SettingsStore(file).setInt("counter", 0);
    // The pause before the kill grows from 2 ms in round 0 to 11.5 ms in round 19, so the kills
    // fall at different points of the child's work.
    for (int round = 0; round < 20; ++round) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child never leaves the loop below, so it cannot return into the test runner.
            // SIGKILL cannot be caught, which means no destructor or handler tidies up after it.
            SettingsStore s(file);
            // The value changes with each pass, because storing an equal value would write
            // nothing.
            for (int i = 1;; ++i) {
                // A big file makes each write take a while, so the kill lands inside one.
                for (int k = 0; k < 200; ++k) s.setInt("pad" + std::to_string(k), i);
                s.setInt("counter", i);
            }
        }
        ::usleep(2000 + round * 500);
        ::kill(pid, SIGKILL);
        // Waiting for the child makes sure that it is gone before the file is read, and leaves no
        // zombie behind.
        int st;
        ::waitpid(pid, &st, 0);
        // With false as the last argument a bad text gives a discarded value instead of an
        // exception, so the failure can name its round.
        auto j = nlohmann::json::parse(readFile(file), nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << "round " << round << ": the file is whole";
        ASSERT_TRUE(j.is_object());
        testing::internal::CaptureStderr();
        // The store must also accept the file without a message, whatever temporary file the
        // killed child left next to it.
        SettingsStore check(file);
        EXPECT_TRUE(testing::internal::GetCapturedStderr().empty());
        EXPECT_TRUE(check.setAside().empty());
    }
}

TEST(SettingsStore, WritingTheStoredValueAgainDoesNotTouchTheFile) {
    TempDir dir;
    auto file = dir / "settings.json";
    SettingsStore s(file);
    s.setInt("musikOnOff", 1);
    // With the file gone, any write shows up as a new file. The equal value must not bring it
    // back, and the changed value must.
    std::filesystem::remove(file);
    s.setInt("musikOnOff", 1);
    EXPECT_FALSE(std::filesystem::exists(file)) << "no write happened";
    s.setInt("musikOnOff", 0);
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(SetGameQuality, MapsTheStoredChoiceToAQualityLevelWhenItsSceneStarts) {
    struct Case {
        int stored, before, after;
    };
    // 0 medium -> 1, 1 low -> 0, 2 high -> 2; anything else leaves the level alone.
    const Case cases[] = {{0, 0, 1}, {1, 2, 0}, {2, 0, 2}, {3, 0, 0}, {-1, 2, 2}};
    for (const Case& c : cases) {
        Engine engine;
        engine.settings().setInt("graphSettings", c.stored);
        engine.setQualityLevel(c.before);
        engine.scene().create("Quality").addComponent<setGameQuality>();
        // Adding the component does not change the level yet; that happens in the first frame.
        EXPECT_EQ(engine.qualityLevel(), c.before);
        engine.frame(1.0 / 60);
        EXPECT_EQ(engine.qualityLevel(), c.after) << "graphSettings " << c.stored;
    }
}
