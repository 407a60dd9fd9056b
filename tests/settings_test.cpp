// The settings store: defaults, persistence, broken files, atomic writes, failed writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "game/days/setGameQuality.h"
#include "test_support.h"

using namespace morgla;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

TEST(SettingsStore, AMissingKeyReadsZeroAndValuesSurviveARestart) {
    TempDir dir;
    auto file = dir / "nested" / "settings.json";
    {
        SettingsStore s(file);
        EXPECT_EQ(s.getInt("DiffData"), 0);
        EXPECT_FALSE(s.hasKey("DiffData"));
        s.setInt("DiffData", 3);
        s.setInt("slideData", -150);
        s.setInt("randomNR", 2147483647);
    }
    SettingsStore again(file);
    EXPECT_EQ(again.getInt("DiffData"), 3);
    EXPECT_EQ(again.getInt("slideData"), -150);
    EXPECT_EQ(again.getInt("randomNR"), 2147483647);
    auto j = nlohmann::json::parse(readFile(file));
    EXPECT_EQ(j["DiffData"], 3) << "a plain JSON object, editable by hand";
}

TEST(SettingsStore, TheDefaultFileFollowsXdgConfigHome) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/xdg-here", 1);
    EXPECT_EQ(SettingsStore::defaultFile(), std::filesystem::path("/tmp/xdg-here/morgla/settings.json"));
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SettingsStore::defaultFile().filename(), "settings.json");
    EXPECT_EQ(SettingsStore::defaultFile().parent_path().parent_path().filename(), ".config");
    if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

TEST(SettingsStore, ABrokenFileIsKeptAsideAndTheGameStartsOnDefaults) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"not json", "{\"DiffData\": 3,,"},           {"not an object", "[1, 2]"},
        {"a text value", "{\"DiffData\": \"hard\"}"}, {"out of range", "{\"DiffData\": 99999999999}"},
        {"a fraction", "{\"slideData\": 1.5}"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        auto file = dir / "settings.json";
        writeFile(file, c.text);
        testing::internal::CaptureStderr();
        SettingsStore s(file);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(s.getInt("DiffData"), 0) << c.name;
        ASSERT_FALSE(s.setAside().empty()) << c.name;
        EXPECT_EQ(readFile(s.setAside()), c.text) << c.name << ": nothing of the old file is lost";
        EXPECT_NE(err.find(file.string()), std::string::npos) << c.name << ": " << err;
        EXPECT_NE(err.find(s.setAside().string()), std::string::npos) << c.name;
        s.setInt("DiffData", 1);
        EXPECT_EQ(SettingsStore(file).getInt("DiffData"), 1) << c.name;
        // A second broken file does not overwrite the first one kept aside.
        writeFile(file, c.text);
        testing::internal::CaptureStderr();
        SettingsStore third(file);
        testing::internal::GetCapturedStderr();
        EXPECT_NE(third.setAside(), s.setAside());
        EXPECT_EQ(readFile(s.setAside()), c.text);
    }
}

TEST(SettingsStore, AFailedWriteRaisesTheSettingsErrorAndKeepsTheOldValue) {
    if (::geteuid() == 0) {
        // root ignores folder permissions: use a path whose parent is a file instead
        TempDir dir;
        writeFile(dir / "blocker", "x");
        SettingsStore s(dir / "blocker" / "settings.json");
        try {
            s.setInt("DiffData", 2);
            FAIL() << "the write cannot succeed";
        } catch (const SettingsError& e) {
            EXPECT_STREQ(e.what(), "Could not store preference value");
        }
        EXPECT_EQ(s.getInt("DiffData"), 0);
        return;
    }
    TempDir dir;
    auto file = dir / "settings.json";
    SettingsStore s(file);
    s.setInt("DiffData", 1);
    ::chmod(dir.path().c_str(), 0500);
    EXPECT_THROW(s.setInt("DiffData", 2), SettingsError);
    ::chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(s.getInt("DiffData"), 1);
    EXPECT_EQ(SettingsStore(file).getInt("DiffData"), 1);
}

TEST(SettingsStore, AWriterKilledMidWriteLeavesTheOldOrTheNewFile) {
    TempDir dir;
    auto file = dir / "settings.json";
    SettingsStore(file).setInt("counter", 0);
    for (int round = 0; round < 20; ++round) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            SettingsStore s(file);
            for (int i = 1;; ++i) {
                // A big file makes each write take a while, so the kill lands inside one.
                for (int k = 0; k < 200; ++k) s.setInt("pad" + std::to_string(k), i);
                s.setInt("counter", i);
            }
        }
        ::usleep(2000 + round * 500);
        ::kill(pid, SIGKILL);
        int st;
        ::waitpid(pid, &st, 0);
        auto j = nlohmann::json::parse(readFile(file), nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << "round " << round << ": the file is whole";
        ASSERT_TRUE(j.is_object());
        testing::internal::CaptureStderr();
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
        EXPECT_EQ(engine.qualityLevel(), c.before);
        engine.frame(1.0 / 60);
        EXPECT_EQ(engine.qualityLevel(), c.after) << "graphSettings " << c.stored;
    }
}
