// The command line, the input script, the state dump and run-to-run determinism.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/time.h"
#include "test_support.h"

using namespace morgla;
using testing_support::readFile;
using testing_support::runMorgla;
using testing_support::TempDir;
using testing_support::writeFile;

// The rows go straight to parseCommandLine in this process and must throw std::invalid_argument.
// The single run of the program at the end shows that such an error also reaches the player, as
// exit status 2 with the message and the usage text.
TEST(CommandLine, BadArgumentsGiveAClearMessageAndAnError) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // A message is matched as a substring, so a row may give just its start: the "-1" row leaves
    // out the quoted value. Several rows hold options that are well formed but wrong in
    // combination, such as --seconds 5 without --headless.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"--headless", "--seconds", "ten"}, "--seconds needs a number of seconds, not \"ten\""},
        {{"--headless", "--seconds", "-1"}, "--seconds needs a number of seconds"},
        {{"--seed", "12x"}, "--seed needs a whole number, not \"12x\""},
        {{"--scene"}, "--scene needs a value"},
        {{"--seconds", "5"}, "--seconds is for --headless runs"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window"},
        {{"--monkey", "3"}, "--monkey is for --headless runs of some --seconds"},
        {{"--headless", "--seconds", "1", "--monkey", "x"}, "--monkey needs a whole number"},
        {{"--headless", "--seconds", "1", "--record", "a.txt"}, "--record and --spare go with --monkey"},
    };
    for (const Case& c : cases) {
        try {
            parseCommandLine(c.args);
            // Reached when the parser accepted the row. ADD_FAILURE records this without leaving
            // the test, so the rows after it still run.
            ADD_FAILURE() << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Status 2 stands for input the program cannot run with. Tests further down expect 1 for
    // problems found by --check and 3 for a stuck monkey run.
    auto r = runMorgla({"--headless", "--seconds", "abc"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("--seconds needs a number"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("usage:"), std::string::npos);
}

TEST(CommandLine, AnUnknownSceneOrABadInputScriptStopsTheRun) {
    TempDir dir;
    // The settings path points into the temporary folder, so the run does not depend on settings
    // kept elsewhere on the machine.
    auto r = runMorgla(
        {"--headless", "--scene", "Nowhere", "--seconds", "1", "--settings", (dir / "s.json").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("no scene \"Nowhere\""), std::string::npos) << r.output;

    writeFile(dir / "in.txt", "# walk\n1.0 axis JoystickParent 0 1\n2.0 jump Player\n");
    r = runMorgla({"--headless", "--seconds", "1", "--input", (dir / "in.txt").string(), "--settings",
                   (dir / "s.json").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("in.txt:3: unknown verb \"jump\""), std::string::npos) << r.output;

    r = runMorgla({"--headless", "--seconds", "1", "--input", (dir / "missing.txt").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("missing.txt: cannot open"), std::string::npos) << r.output;

    // On Linux a folder can often be opened like a file and fails only when read, so it is tested
    // apart from the missing file and has its own message.
    r = runMorgla({"--headless", "--seconds", "1", "--input", dir.path().string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find(dir.path().string() + ": is a folder, not an input script"), std::string::npos)
        << r.output;
}

TEST(InputScript, ParsesEveryVerbAndNamesTheLineOfAnError) {
    auto events = parseInputScript(
        "0.5 axis JoystickParent -0.5 1\n"
        "\n"
        "   # comment\n"
        "1 click HandButton\n"
        "1.25 press CrouchButton\n"
        "1.5 release CrouchButton\n"
        "2 value DiffDropdown 3\n"
        "2 key Escape\n"
        "3 keydown W\n"
        "4 keyup W\n",
        "walk.txt");
    // Ten lines of text give eight events, because the blank line and the comment yield none. The
    // events keep the order of the text, which the indexes below rely on.
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events[0].verb, InputEvent::Verb::Axis);
    EXPECT_FLOAT_EQ(events[0].x, -0.5f);
    EXPECT_EQ(events[1].target, "HandButton");
    EXPECT_EQ(events[1].line, 4);
    EXPECT_EQ(events[4].value, 3);
    EXPECT_EQ(events[7].verb, InputEvent::Verb::KeyUp);

    // The numeric rows sit on the edges of what is accepted. 2147483648 and -2147483649 are one
    // step outside a 32-bit int; 1e300 fits a double but no int, so it gets the range message;
    // 1e999 overflows even a double and is refused as a number. As times, a negative number, an
    // overflow and "nan" are all refused.
    const std::pair<const char*, const char*> bad[] = {
        {"x click A", "walk.txt:1: \"x\" is not a time"},
        {"1 axis A 0", "walk.txt:1: \"axis\" takes 2 values"},
        {"1 axis A 2 0", "between -1 and 1"},
        {"1 click A extra", "\"click\" takes 0 values"},
        {"1 value A 1.5", "a value must be a whole number"},
        {"1 click", "expected TIME VERB NAME"},
        {"-1 click A", "is not a time"},
        {"1 value A 2147483648", "walk.txt:1: a value must be from -2147483648 to 2147483647"},
        {"1 value A -2147483649", "a value must be from -2147483648 to 2147483647"},
        {"1 value A 1e300", "a value must be from -2147483648 to 2147483647"},
        {"1 value A 1e999", "a value must be a whole number"},
        {"1e999 click A", "is not a time"},
        {"nan click A", "is not a time"},
    };
    for (auto& [text, msg] : bad) {
        try {
            parseInputScript(text, "walk.txt");
            ADD_FAILURE() << text;
        } catch (const InputScriptError& e) {
            // The message is again a substring, so some rows check the file and line prefix and
            // others the wording alone.
            EXPECT_NE(std::string(e.what()).find(msg), std::string::npos) << text << " -> " << e.what();
        }
    }
}

namespace {
// A stand-in for a screen control: records what the script does to it, and when.
struct FakeControl : Control {
    // One entry per call, in call order, with the frame number after the "@". Comparing the whole
    // list therefore also catches an event that is applied twice or out of order.
    std::vector<std::string> log;
    // Logs x alone. std::to_string writes six decimals, so an x of 1 in frame 1 reads "axes
    // 1.000000@1".
    void setAxes(Vec2 v) override { log.push_back("axes " + std::to_string(v.x) + "@" + frame()); }
    void click() override { log.push_back("click@" + frame()); }
    void press() override { log.push_back("press@" + frame()); }
    void release() override { log.push_back("release@" + frame()); }
    void setValue(int v) override { log.push_back("value " + std::to_string(v) + "@" + frame()); }
    // Asks the current engine at the moment of the call, so the control must be driven while an
    // Engine exists.
    static std::string frame() { return std::to_string(Engine::current().frameCount()); }
};

// Notes the frames in which behaviours see a key pressed.
class KeyWatcher : public Behaviour {
  public:
    // Gets one entry for each update that sees the key, so a press lasting two frames would show
    // as two entries.
    std::vector<long> frames;
    void update() override {
        if (Input::keyPressed("Escape")) frames.push_back(Time::frameCount());
    }
    static void declare(ClassDecl<KeyWatcher>&) {}
};
MORGLA_REGISTER(KeyWatcher)
}  // namespace

TEST(InputScript, EventsApplyAtTheFirstFrameThatReachesTheirUnscaledTime) {
    Engine engine;
    FakeControl stick, button;
    engine.controls().add("JoystickParent", &stick);
    engine.controls().add("HandButton", &button);
    // At 60 frames a second an event at t falls in the first frame whose count is at least t * 60.
    // So 1 s gives frame 60, 1.01 s (60.6) gives frame 61 and 2 s gives frame 120. Time 0 is
    // applied in frame 1, the first there is.
    engine.setInputScript(
        parseInputScript("0 axis JoystickParent 1 0\n"
                         "1 click HandButton\n"
                         "1.01 press HandButton\n"
                         "2 release HandButton\n"
                         "2 key Escape\n"
                         "2 value HandButton 4\n"
                         "3 click Nobody\n",
                         "t"));
    auto& watcher = engine.scene().create("Watcher").addComponent<KeyWatcher>();
    engine.setTimeScale(0);  // the script runs on unscaled time: a paused game still gets its clicks
    // 200 frames make about 3.33 s, enough to pass the last event at 3 s and then run some 20
    // frames more.
    for (int i = 0; i < 200; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(stick.log, std::vector<std::string>{"axes 1.000000@1"});
    // Release and value share the time 2 s: both land in frame 120, in the order the script gives
    // them.
    EXPECT_EQ(button.log, (std::vector<std::string>{"click@60", "press@61", "release@120", "value 4@120"}));
    EXPECT_EQ(watcher.frames, std::vector<long>{120}) << "a key press lasts one frame";
    // A control that cannot be found is noted as a failure and the frames go on. Exactly one entry
    // also shows that the event is not tried again in the frames after it.
    ASSERT_EQ(engine.failures().size(), 1u);
    EXPECT_NE(engine.failures()[0].find("line 7: no active control named \"Nobody\""), std::string::npos);
}

namespace {
// Draws random numbers in a timed sequence and moves itself: enough to show any run-to-run drift.
class Wanderer : public Behaviour {
  public:
    // Counts the passes through wander(), and so tells whether the timed sequence ran at all.
    int draws = 0;
    float total = 0;
    void start() override { startRoutine(wander()); }
    // Draws once per frame through the same static Random that wander() uses at its own times. A
    // change in the order of updates and wake-ups would thus shift later numbers and show in the
    // positions.
    void update() override { transform().translate({Random::range(-1.0f, 1.0f) * Time::deltaTime(), 0, 0}); }
    Routine wander() {
        while (true) {
            total += Random::range(0, 100);
            ++draws;
            // The loop's only suspension point: without it the routine would never hand control
            // back and the frame would not end. The random length makes the timing itself depend
            // on the seed.
            co_await Wait(Random::range(0.1f, 0.3f));
        }
    }
    static void declare(ClassDecl<Wanderer>& d) {
        // Declared fields appear under "fields" in the dump. Without these two lines the
        // comparison would miss the routine's results, and the check on "draws" would have nothing
        // to read.
        d.field("draws", &Wanderer::draws);
        d.field("total", &Wanderer::total);
    }
};
MORGLA_REGISTER(Wanderer)

std::string runWanderers(uint64_t seed) {
    EngineOptions o;
    o.seed = seed;
    // A new engine per call, seeded through its options, so that two calls with one seed start
    // alike.
    Engine engine(o);
    for (int i = 0; i < 5; ++i) engine.scene().create("W" + std::to_string(i)).addComponent<Wanderer>();
    // 300 frames of 1/60 s are 5 s of game time.
    for (int f = 0; f < 300; ++f) engine.frame(1.0 / 60);
    return engine.dump().dump(1);
}
}  // namespace

TEST(Dump, IdenticalRunsGiveIdenticalDumps) {
    std::string a = runWanderers(42), b = runWanderers(42), c = runWanderers(43);
    EXPECT_EQ(a, b);
    // Without this check a generator that ignored its seed would pass the equality above.
    EXPECT_NE(a, c) << "the seed matters";
    auto j = nlohmann::json::parse(a);
    // Waits of at most 0.3 s leave room for roughly 15 draws or more in 5 s, so a count above 10
    // shows that the routines kept being resumed.
    EXPECT_GT(j["objects"][0]["behaviours"][0]["fields"]["draws"].get<int>(), 10);
}

TEST(Dump, AHeadlessRunWritesTheDocumentedDumpTheSameEachTime) {
    TempDir dir;
    auto settings = (dir / "settings.json").string();
    writeFile(settings, "{\"graphSettings\": 2}");
    // The two runs differ in nothing but the output path, so a difference between the dumps must
    // come from the program itself.
    auto run = [&](const std::string& out) {
        return runMorgla({"--headless", "--scene-file", MORGLA_TEST_DIR "/fixtures/Sandbox.json", "--seconds",
                          "5", "--seed", "9", "--settings", settings, "--dump", out});
    };
    auto r1 = run((dir / "a.json").string());
    ASSERT_EQ(r1.status, 0) << r1.output;
    auto r2 = run((dir / "b.json").string());
    ASSERT_EQ(r2.status, 0) << r2.output;
    std::string a = readFile(dir / "a.json");
    EXPECT_EQ(a, readFile(dir / "b.json"));

    auto j = nlohmann::json::parse(a);
    EXPECT_EQ(j["scene"], "Sandbox");
    // Five seconds at 60 frames each: a headless run advances by fixed steps, not by the time it
    // really takes.
    EXPECT_EQ(j["frameCount"], 300);
    // Adding up 300 steps of 1/60 need not give exactly 5 in floating point, hence the small
    // tolerance.
    EXPECT_NEAR(j["unscaledTime"].get<double>(), 5.0, 1e-9);
    EXPECT_NEAR(j["time"].get<double>(), 5.0, 1e-9);
    EXPECT_EQ(j["timeScale"], 1.0);
    EXPECT_EQ(j["settings"]["graphSettings"], 2);
    ASSERT_FALSE(j["objects"].empty());
    const auto& o = j["objects"][0];
    for (const char* key : {"path", "name", "tag", "layer", "activeSelf", "activeInHierarchy", "position",
                            "rotation", "eulerAngles", "behaviours"})
        EXPECT_TRUE(o.contains(key)) << key;
    EXPECT_EQ(o["rotation"].size(), 4u);
    const auto& b = o["behaviours"][0];
    EXPECT_TRUE(b.contains("class") && b.contains("enabled") && b.contains("fields"));
}

// The soak's monkey: the script it records replays the run exactly, and a game left with nothing
// to do and nothing under way is judged stuck.
TEST(Monkey, ItsRecordedScriptReplaysTheRunAndAStuckGameExitsThree) {
    TempDir dir;
    // The name picks both the settings file and the dump, so settings stored by the first run
    // cannot reach the replay.
    auto run = [&](const std::string& name, std::vector<std::string> extra) {
        std::vector<std::string> args = {"--headless",
                                         "--scene",
                                         "Menu",
                                         "--seconds",
                                         "12",
                                         "--seed",
                                         "5",
                                         "--settings",
                                         (dir / (name + "-settings.json")).string(),
                                         "--dump",
                                         (dir / (name + ".json")).string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return runMorgla(args);
    };
    auto played =
        run("played", {"--monkey", "5", "--record", (dir / "input.txt").string(), "--spare", "QuitButton"});
    ASSERT_EQ(played.status, 0) << played.output;
    std::string script = readFile(dir / "input.txt");
    // Guards the comparison below: if the monkey had done nothing, an empty script would replay
    // the run just as well.
    EXPECT_GT(std::count(script.begin(), script.end(), '\n'), 20) << script;
    EXPECT_EQ(script.find("QuitButton"), std::string::npos) << "spared";
    auto replayed = run("replayed", {"--input", (dir / "input.txt").string()});
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    // Scene, seed and length are the same in both runs, so equal text means the recorded script
    // stands in fully for the monkey.
    EXPECT_EQ(readFile(dir / "played.json"), readFile(dir / "replayed.json"));

    // One object without components: the scene loads, but there is no control to use and no
    // behaviour to wait for.
    writeFile(dir / "Empty.json", R"({"objects": [{"name": "Nothing"}]})");
    auto stuck = runMorgla({"--headless", "--scene-file", (dir / "Empty.json").string(), "--seconds", "2",
                            "--monkey", "1", "--settings", (dir / "s.json").string()});
    EXPECT_EQ(stuck.status, 3) << stuck.output;
    EXPECT_NE(stuck.output.find("stuck: no control is active and nothing is under way"), std::string::npos)
        << stuck.output;
}

TEST(CommandLine, CheckReportsEveryProblemOfEveryFile) {
    TempDir dir;
    // Five problems are spread over the files: "Three" is listed but has no file, One has an
    // unknown field, Two has a missing template and a name that is a number, and Lamp has a
    // negative layer. Finding them all shows that the check goes on after an error.
    writeFile(dir / "scenes" / "scenes.json", R"({"first": "One", "scenes": ["One", "Two", "Three"]})");
    writeFile(dir / "scenes" / "One.json",
              R"({"objects": [{"name": "A", "components": [{"type": "setGameQuality", "speed": 2}]}]})");
    writeFile(dir / "scenes" / "Two.json",
              R"({"objects": [{"name": "B", "template": "Missing"}, {"name": 3}]})");
    writeFile(dir / "scenes" / "templates" / "Lamp.json",
              R"({"template": "Lamp", "object": {"name": "Lamp", "layer": -1}})");
    // The program inherits this variable when it is started and reads its assets from the
    // temporary folder.
    setenv("MORGLA_ASSETS", dir.path().c_str(), 1);
    auto r = runMorgla({"--check"});
    // Must come before the second --check, which is meant to look at the game's own assets, and
    // before other tests start the program.
    unsetenv("MORGLA_ASSETS");
    EXPECT_EQ(r.status, 1);
    for (const char* x :
         {"scenes.json: no scene file for \"Three\"", "One.json: A: setGameQuality.speed: unknown field",
          "Two.json: B: template: no template named \"Missing\"", "Two.json: ?: \"name\" must be a text",
          "Lamp.json: Lamp: \"layer\" must be a whole number", "5 problems"})
        EXPECT_NE(r.output.find(x), std::string::npos) << x << "\n" << r.output;

    auto ok = runMorgla({"--check"});
    EXPECT_EQ(ok.status, 0) << ok.output;
}

// The class tables tools read: every registered class with its fields in declared order, their
// types and the defaults a new component holds, the same on standard output and in a file.
TEST(CommandLine, ClassesWritesEveryClassWithItsFieldsTypesAndDefaults) {
    TempDir dir;
    auto r = runMorgla({"--classes", (dir / "classes.json").string()});
    ASSERT_EQ(r.status, 0) << r.output;
    json doc = json::parse(readFile(dir / "classes.json"));
    // Without a path the table goes to standard output. Parsing the whole output also proves that
    // nothing else is printed around the JSON.
    auto out = runMorgla({"--classes"});
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(json::parse(out.output), doc);

    EXPECT_EQ(doc["common"], json::parse(R"([{"name": "enabled", "type": "bool", "default": true}])"));
    const json& classes = doc["classes"];
    // The game's classes (the tests register a few probes of their own besides).
    EXPECT_GT(classes.size(), 50u);
    // Goes from the written table to the registry of this process and not back, so probes
    // registered by the tests, such as KeyWatcher, need not be in the table.
    for (auto& [name, c] : classes.items()) {
        SCOPED_TRACE(name);
        const ClassInfo* info = ClassRegistry::instance().find(name);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(c["behaviour"], info->isBehaviour);
        // Has to stop the test on a mismatch, because the loop below uses the registry's count to
        // index the written list.
        ASSERT_EQ(c["fields"].size(), info->fields.size());
        for (size_t i = 0; i < info->fields.size(); ++i)
            EXPECT_EQ(c["fields"][i]["name"], info->fields[i].name);
    }

    // Returns a copy of the entry. ADD_FAILURE does not leave the function, so a missing field is
    // reported and then yields a null value, which fails the caller's comparison too.
    auto field = [&](const std::string& cls, const std::string& name) {
        for (auto& f : classes.at(cls)["fields"])
            if (f["name"] == name) return f;
        ADD_FAILURE() << cls << "." << name << " is missing";
        return json();
    };
    struct Case {
        const char* cls;
        const char* field;
        const char* expected;
    };
    // One row per kind of entry: a vector, a plain value, a reference and a list, which has
    // "element" as an extra key. Whole objects are compared, so key order is free but an added or
    // missing key fails.
    const Case cases[] = {
        {"BoxCollider", "size",
         R"({"name": "size", "type": "vec3", "default": [1, 1, 1], "reference": false, "mayBeEmpty": true})"},
        {"Footsteps", "isWalking",
         R"({"name": "isWalking", "type": "bool", "default": true, "reference": false, "mayBeEmpty": true})"},
        {"Footsteps", "headBob",
         R"({"name": "headBob", "type": "object", "default": null, "reference": true, "mayBeEmpty": false})"},
        {"Footsteps", "footstepConcrete",
         R"({"name": "footstepConcrete", "type": "list", "element": "sound", "default": [], "reference": true,
             "mayBeEmpty": false})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(field(c.cls, c.field), json::parse(c.expected)) << c.cls << "." << c.field;
}

// The demo scenes live outside the game's catalogue; the demo program opens them by name.
TEST(CommandLine, TheDemoProgramOpensTheDemoScenesAndTheGameDoesNot) {
    TempDir dir;
    for (const char* scene : {"RenderDemo", "UiDemo"}) {
        SCOPED_TRACE(scene);
        auto dump = (dir / (std::string(scene) + ".json")).string();
        auto r = runMorgla({"--headless", "--scene", scene, "--seconds", "1", "--settings",
                            (dir / "s.json").string(), "--dump", dump},
                           MORGLA_DEMO_BINARY);
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.output, "");  // no load problem, no failing call
        EXPECT_EQ(json::parse(readFile(dump))["scene"], scene);
        // The same scene without the demo binary argument starts the game itself, which must
        // refuse the name.
        r = runMorgla(
            {"--headless", "--scene", scene, "--seconds", "1", "--settings", (dir / "s.json").string()});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.output.find("there is no scene \"" + std::string(scene) + "\" in the catalogue"),
                  std::string::npos)
            << r.output;
    }
}

// A behaviour's field list is its table: a field the scene leaves out keeps the list's default,
// and a misspelt one is a check error naming the file, the object and the field.
TEST(CommandLine, AFieldLeftOutReadsItsDefaultAndAnUnknownOneIsNamed) {
    TempDir dir;
    // The second argument is pasted into the Footsteps component as bare JSON members, without
    // braces. "Bob" is a child of Player, so that the path "Player/Bob" leads to an object.
    auto scene = [&](const std::string& name, const std::string& footsteps) {
        writeFile(dir / "scenes" / (name + ".json"),
                  R"({"objects": [{"name": "Player", "children": [{"name": "Bob"}],
                      "components": [{"type": "Footsteps", )" +
                      footsteps + "}]}]}");
    };
    scene("Good", R"("headBob": "Player/Bob", "day2": true)");
    writeFile(dir / "scenes" / "scenes.json", R"({"first": "Good", "scenes": ["Good"]})");
    setenv("MORGLA_ASSETS", dir.path().c_str(), 1);
    // Check and run both come before the Bad scene is written, since all the runs read the same
    // folder.
    auto good = runMorgla({"--check"});
    // No --scene is given, so the run opens the one the catalogue names as "first".
    auto run = runMorgla({"--headless", "--seconds", "1", "--settings", (dir / "settings.json").string(),
                          "--dump", (dir / "dump.json").string()});
    scene("Bad", R"("headBob": "Player/Bob", "dya3": true)");
    // The catalogue must list Bad as well. Good stays in it, and the total of one problem below
    // shows that it still adds none.
    writeFile(dir / "scenes" / "scenes.json", R"({"first": "Good", "scenes": ["Good", "Bad"]})");
    auto bad = runMorgla({"--check"});
    // Cleared before the assertions, because a failing ASSERT leaves the test at once and would
    // let the variable reach later tests.
    unsetenv("MORGLA_ASSETS");

    EXPECT_EQ(good.status, 0) << good.output;
    ASSERT_EQ(run.status, 0) << run.output;
    auto dump = nlohmann::json::parse(readFile(dir / "dump.json"));
    ASSERT_EQ(dump["objects"][0]["path"], "Player");
    // The scene sets just headBob and day2; the other nine values are defaults. isWalking is the
    // one that tells a declared default from a zeroed field, as its default is true.
    nlohmann::json expected = {{"footstepConcrete", nlohmann::json::array()},
                               {"footstepWater", nlohmann::json::array()},
                               {"footstepGrus", nlohmann::json::array()},
                               {"footstepMatta", nlohmann::json::array()},
                               {"isWalking", true},
                               {"walkConcrete", false},
                               {"walkMatta", false},
                               {"walkWater", false},
                               {"headBob", "Player/Bob"},
                               {"day2", true},
                               {"day3", false}};
    EXPECT_EQ(dump["objects"][0]["behaviours"][0]["fields"], expected);

    EXPECT_EQ(bad.status, 1) << bad.output;
    EXPECT_NE(bad.output.find("Bad.json: Player: Footsteps.dya3: unknown field"), std::string::npos)
        << bad.output;
    EXPECT_NE(bad.output.find("1 problem"), std::string::npos) << bad.output;
}
