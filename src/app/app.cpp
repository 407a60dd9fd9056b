/*
 * Turns the program's arguments into a checked CommandLine, then runs the game from it. Parsing
 * throws on bad values and on options that do not fit together, before anything is started. The
 * run answers the class listing and the file check first, since neither needs an engine. Otherwise
 * it settles the input script and the scene, builds the engine, installs its systems, loads the
 * scene and enters one of three loops: random play, fixed headless steps or a window on the wall
 * clock. The state dump comes last, once the loop has ended.
 */
#include "app/app.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "app/monkey.h"
#include "engine/engine.h"
#include "engine/render.h"

namespace morgla {

// The conditions in brackets mirror the checks at the end of parseCommandLine, so the two must
// change together.
const char* const kUsage =
    "usage: morgla [options]\n"
    "  --scene NAME              start in that scene instead of the first one\n"
    "  --scene-file PATH         start in the scene of that file (a test fixture), outside the catalogue\n"
    "  --headless                no window, no sound device; frames of exactly 1/60 s\n"
    "  --seconds S               (headless) stop after S x 60 frames\n"
    "  --input FILE              apply a script of input at unscaled times\n"
    "  --dump FILE               on exit, write the state as JSON\n"
    "  --settings FILE           use this settings file\n"
    "  --seed N                  seed the random source\n"
    "  --screenshot FILE --at S  (window) save a PNG of the screen at unscaled time S and exit\n"
    "  --check                   validate all scene and template files and exit\n"
    "  --classes [FILE]          write every component class with its fields as JSON (to FILE, or\n"
    "                            standard output) and exit\n"
    "  --monkey SEED             (headless) play seeded random input; exit 3 if the game ends stuck\n"
    "  --record FILE             (with --monkey) write the input played as an input script\n"
    "  --spare NAME              (with --monkey) leave that control alone; may be repeated\n"
    "  --help                    show this text\n";

static double parseSeconds(const std::string& flag, const std::string& v) {
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    // The number must use up the whole text, so "5s" fails at the "s". Empty text needs its own
    // test, because strtod then stops at the terminator and returns 0. "inf", "nan" and
    // overflowing values such as "1e999" do parse, and isfinite turns them away.
    if (v.empty() || *end != '\0' || !std::isfinite(d) || d < 0)
        throw std::invalid_argument(flag + " needs a number of seconds, not \"" + v + "\"");
    return d;
}

// Reads the arguments in one pass from left to right and compares options with each other only
// afterwards, so their order does not matter. A value given twice keeps the last one, except for
// --spare, which collects them.
CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` on to the value, and the loop's own step then passes over it. `a` was bound
        // before that, so the messages still name the option.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        if (a == "--scene")
            cl.scene = value();
        else if (a == "--scene-file")
            cl.sceneFile = value();
        else if (a == "--headless")
            cl.headless = true;
        else if (a == "--seconds")
            cl.seconds = parseSeconds(a, value());
        else if (a == "--input")
            cl.inputFile = value();
        else if (a == "--dump")
            cl.dumpFile = value();
        else if (a == "--settings")
            cl.settingsFile = value();
        else if (a == "--seed") {
            const std::string& v = value();
            // Nineteen digits at most reach 9999999999999999999, below the 64-bit limit of
            // 18446744073709551615, so stoull cannot overflow. The digit test also stops "-1",
            // which stoull would accept and wrap to a huge number.
            if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos || v.size() > 19)
                throw std::invalid_argument("--seed needs a whole number, not \"" + v + "\"");
            cl.seed = std::stoull(v);
        } else if (a == "--monkey") {
            const std::string& v = value();
            if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos || v.size() > 19)
                throw std::invalid_argument("--monkey needs a whole number, not \"" + v + "\"");
            cl.monkey = std::stoull(v);
        } else if (a == "--record")
            cl.recordFile = value();
        else if (a == "--spare")
            cl.spare.push_back(value());
        else if (a == "--check")
            cl.check = true;
        else if (a == "--classes") {
            cl.classes = true;
            // The file is optional: the next argument counts as one only if it does not begin with
            // "--". So "--classes out.json" writes a file, while "--classes --headless" prints to
            // standard output.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) cl.classesFile = args[++i];
        } else if (a == "--screenshot")
            cl.screenshotFile = value();
        else if (a == "--at")
            cl.screenshotAt = parseSeconds(a, value());
        else if (a == "--help" || a == "-h")
            cl.help = true;
        else
            throw std::invalid_argument("unknown option \"" + a + "\"");
    }
    if (!cl.scene.empty() && !cl.sceneFile.empty())
        throw std::invalid_argument("--scene and --scene-file exclude each other");
    if (cl.seconds && !cl.headless) throw std::invalid_argument("--seconds is for --headless runs");
    if (!cl.screenshotFile.empty() && cl.headless)
        throw std::invalid_argument("--screenshot needs a window, not --headless");
    if (cl.screenshotAt && cl.screenshotFile.empty())
        throw std::invalid_argument("--at goes with --screenshot");
    // These options are optionals, so the test is whether they were given, not what they hold:
    // --monkey 0 is a valid seed and still needs --headless and --seconds.
    if (cl.monkey && (!cl.headless || !cl.seconds))
        throw std::invalid_argument("--monkey is for --headless runs of some --seconds");
    if (cl.monkey && !cl.inputFile.empty())
        throw std::invalid_argument("--monkey and --input exclude each other");
    if ((!cl.recordFile.empty() || !cl.spare.empty()) && !cl.monkey)
        throw std::invalid_argument("--record and --spare go with --monkey");
    return cl;
}

// Prints every problem rather than stopping at the first, and returns 1 so that a script can tell
// a failed check from a passed one.
static int check() {
    auto issues = checkAllScenes();
    for (auto& i : issues) std::cerr << i.text() << "\n";
    if (!issues.empty()) {
        std::cerr << "morgla --check: " << issues.size() << " problem" << (issues.size() == 1 ? "" : "s")
                  << "\n";
        return 1;
    }
    std::cout << "morgla --check: all scene and template files are valid\n";
    return 0;
}

// The class tables as JSON, for the house generator and other tools that write scene files.
static int writeClasses(const std::string& file) {
    // The text is built before the file is opened, so an exception while describing the classes
    // leaves an existing file as it was.
    std::string text = ClassRegistry::instance().describe().dump(1) + "\n";
    if (file.empty()) {
        std::cout << text;
        return std::cout ? 0 : 1;
    }
    std::ofstream out(file);
    out << text;
    // A file that could not be opened leaves the stream failed as well, so one test covers both
    // opening and writing.
    if (!out) {
        std::cerr << "morgla: could not write the classes to " << file << "\n";
        return 1;
    }
    return 0;
}

// Returns 0 for a finished run, 1 when something fails while starting, running or writing, 2 when
// an input script, scene or settings location is unusable, and 3 when random play ends stuck. The
// checks that give 2 all come before the engine is built, so a mistyped name opens no window.
int runGame(const CommandLine& cl) {
    if (cl.classes) return writeClasses(cl.classesFile);
    if (cl.check) return check();

    std::vector<InputEvent> script;
    if (!cl.inputFile.empty()) {
        try {
            script = readInputScript(cl.inputFile);
        } catch (const InputScriptError& e) {
            std::cerr << "morgla: " << e.what() << "\n";
            return 2;
        }
    }
    std::string sceneName = cl.scene.empty() ? Scenes::first() : cl.scene;
    // A scene file bypasses the catalogue: `sceneName` is then neither checked nor loaded, and
    // even a catalogue without a first scene does no harm.
    if (!cl.sceneFile.empty()) {
        if (!std::filesystem::exists(cl.sceneFile)) {
            std::cerr << "morgla: there is no scene file " << cl.sceneFile << "\n";
            return 2;
        }
    } else if (sceneName.empty()) {
        std::cerr << "morgla: the scene catalogue " << (assetsDir() / "scenes" / "scenes.json")
                  << " names no first scene\n";
        return 2;
    }
    if (cl.sceneFile.empty() && !Scenes::exists(sceneName)) {
        std::cerr << "morgla: there is no scene \"" << sceneName << "\" in the catalogue\n";
        return 2;
    }

    EngineOptions opt;
    opt.headless = cl.headless;
    opt.seed = cl.seed;
    try {
        opt.settingsFile =
            cl.settingsFile.empty() ? SettingsStore::defaultFile() : std::filesystem::path(cl.settingsFile);
    } catch (const SettingsError& e) {
        std::cerr << "morgla: " << e.what() << "\n";
        return 2;
    }
    opt.screenshotFile = cl.screenshotFile;
    opt.screenshotAt = cl.screenshotAt.value_or(0);
    Engine engine(opt);
    try {
        engine.installSystems();
    } catch (const std::exception& e) {
        // No window or no sound device: the game cannot run here.
        std::cerr << "morgla: " << e.what() << "\n";
        return 1;
    }
    try {
        if (!cl.sceneFile.empty())
            engine.loadSceneFile(cl.sceneFile);
        else
            engine.loadScene(sceneName);
    } catch (const LoadError& e) {
        // A load can fail for several reasons at once, and each is printed before leaving.
        for (auto& i : e.issues()) std::cerr << "morgla: " << i.text() << "\n";
        return 1;
    }
    engine.setInputScript(std::move(script));

    if (cl.headless && cl.monkey) {
        // Random input, then a quiet spell in which the game must show it can go on.
        const double dt = 1.0 / 60.0;
        // Rounds to the nearest frame, so a product that falls just short of a whole number loses
        // none: 2.5 s gives 150 frames, 0.01 s gives 1.
        long frames = std::lround(*cl.seconds * 60.0);
        // The quiet spell is the last fifth of the run, but at most 1,200 frames (20 s). A run of
        // 60 s has 3,600 frames, 720 of them quiet; one of 300 s has 18,000, and its fifth of
        // 3,600 is cut to 1,200.
        long quiet = std::min(20L * 60, frames / 5);
        Monkey monkey(*cl.monkey, cl.recordFile, cl.spare);
        for (long f = 0; f < frames && !engine.quitRequested(); ++f) {
            if (f < frames - quiet)
                monkey.beforeFrame(engine, dt);
            else
                monkey.letGo(engine, dt);
            engine.frame(dt);
        }
        // Quitting is a legitimate end and keeps status 0; only a game still running is asked
        // whether it is stuck. A stuck one returns at once, so --dump writes nothing for it.
        if (engine.quitRequested()) {
            std::cerr << "morgla --monkey " << *cl.monkey << ": the player quit after "
                      << engine.unscaledTime() << " s\n";
        } else if (std::string why = Monkey::stuck(engine); !why.empty()) {
            std::cerr << "morgla --monkey " << *cl.monkey << ": stuck: " << why << "\n";
            return 3;
        }
    } else if (cl.headless) {
        // -1 stands for no limit: without --seconds the loop runs until the game asks to quit.
        long frames = cl.seconds ? std::lround(*cl.seconds * 60.0) : -1;
        for (long f = 0; (frames < 0 || f < frames) && !engine.quitRequested(); ++f) engine.frame(1.0 / 60.0);
    } else {
        // Frames follow the wall clock. Vertical sync paces them where the display has it; where it
        // has not (Xvfb, a minimised window), a frame that ends early waits out most of the display's
        // period (not all of it, so that a frame held by vsync never waits into the next refresh).
        using clock = std::chrono::steady_clock;
        auto last = clock::now();
        while (!engine.quitRequested()) {
            auto now = clock::now();
            double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            // A long stall advances the game by 0.1 s at most: after a hitch of two seconds, game
            // time falls behind the clock instead of leaping ahead in one step.
            engine.frame(std::clamp(dt, 0.0, 0.1));
            auto period = std::chrono::duration<double>(0.95 * Screen::refreshPeriod());
            // The wait counts from the start of the frame, so the work already done is part of it.
            // With a period of 1/60 s the target is about 15.8 ms after `now`; a frame that took
            // longer does not wait at all.
            std::this_thread::sleep_until(now + std::chrono::duration_cast<clock::duration>(period));
        }
        // The loop can also end before the picture is due, for instance when the player quits
        // early; the status then tells the caller that there is no file.
        if (!cl.screenshotFile.empty() && !std::filesystem::exists(cl.screenshotFile)) {
            std::cerr << "morgla: no screenshot was written to " << cl.screenshotFile << "\n";
            return 1;
        }
    }

    // Written while the engine is still alive, after whichever loop ran, so it shows the state the
    // run ended in. The early returns above skip it.
    if (!cl.dumpFile.empty()) {
        std::ofstream out(cl.dumpFile);
        out << engine.dump().dump(1) << "\n";
        if (!out) {
            std::cerr << "morgla: could not write the dump to " << cl.dumpFile << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace morgla
