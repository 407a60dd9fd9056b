// The engine: owns the running scene, time, the random source, the settings store, the timed
// sequences, the named controls and the platform systems (physics, navigation, animation, audio,
// rendering), and runs frames. One Engine exists at a time; the free functions of scene.h,
// time.h, random.h, settings.h and input.h act on it. Tests make their own.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/input.h"
#include "engine/scene.h"
#include "engine/scenes.h"
#include "engine/settings.h"

namespace morgla {

// A platform service with hooks into the frame. Systems are added once and live as long as the
// engine; components find theirs with Engine::current().system<T>().
class System {
  public:
    virtual ~System() = default;
    // A scene has been built and its objects activated (or is about to be unloaded).
    virtual void sceneLoaded(Scene&) {}
    virtual void sceneUnloading(Scene&) {}
    // Input events of the frame (window events, devices).
    virtual void pollInput() {}
    // The world's step and its trigger and contact calls; runs after every fixedUpdate of the step.
    virtual void physicsStep(float dt) { (void)dt; }
    // After the physics steps of the frame.
    virtual void navigationUpdate(float dt) { (void)dt; }
    // After the timed sequences: animation sampling and events.
    virtual void animate(float dt) { (void)dt; }
    // Sound sources advance; `dt` is the frame time (0 while paused).
    virtual void audioUpdate(float dt) { (void)dt; }
    // Draws the frame.
    virtual void render() {}
    // Order in which systems run within a phase: lower first.
    virtual int order() const { return 0; }
};

class Engine;
// Systems register a factory (MORGLA_REGISTER_SYSTEM in their .cpp); Engine::installSystems()
// calls each, and a factory may return null (no renderer in a headless run).
using SystemFactory = std::unique_ptr<System> (*)(Engine&);
bool registerSystemFactory(SystemFactory f);
#define MORGLA_REGISTER_SYSTEM(fn) \
    static const bool MORGLA_CONCAT(morgla_sys_, __LINE__) = ::morgla::registerSystemFactory(fn);

struct EngineOptions {
    bool headless = true;
    uint64_t seed = 0;
    std::filesystem::path settingsFile;    // empty: kept in memory only (tests)
    std::filesystem::path screenshotFile;  // window: save a PNG of the screen ...
    double screenshotAt = 0;               // ... at this unscaled time, then quit
};

class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    const EngineOptions& options() const { return options_; }
    bool headless() const { return options_.headless; }

    // The installed system of type T (the first one that is a T), or null. Components ask for
    // theirs many times a frame, so each type's answer is kept until the list of systems changes.
    template <class T>
    T* system() const {
        const size_t slot = systemSlot<T>();
        if (slot >= systemCache_.size()) systemCache_.resize(slot + 1);
        SystemCacheEntry& e = systemCache_[slot];
        if (!e.known) {
            e.system = nullptr;
            for (auto& s : systems_)
                if (auto* t = dynamic_cast<T*>(s.get())) {
                    e.system = t;
                    break;
                }
            e.known = true;
        }
        return static_cast<T*>(e.system);
    }
    void addSystem(std::unique_ptr<System> s);
    // Adds every registered system.
    void installSystems();

    Scene& scene() { return *scene_; }
    SettingsStore& settings() { return *settings_; }
    Controls& controls() { return controls_; }
    Keys& keys() { return keys_; }
    RoutineScheduler& routines() { return routines_; }

    // Builds a scene from a file and makes it the running one at once (use before the first frame,
    // or in tests). Throws LoadError listing every problem; the running scene stays as it was.
    void loadSceneFile(const std::filesystem::path& file);
    void loadScene(const std::string& name);
    // Switches at the end of this frame (or the next one for a background load).
    void requestScene(const std::string& name, bool background, std::shared_ptr<bool> done = nullptr);
    // Builds a copy of a template file.
    GameObject* instantiateTemplate(const std::string& name, Vec3 position, Quat rotation, Transform* parent);
    bool templateExists(const std::string& name) const;

    // Runs one frame of `unscaledDt` seconds.
    void frame(double unscaledDt);
    // Scripted input: applied at the start of each frame by unscaled time.
    void setInputScript(std::vector<InputEvent> events);
    // Adds one event after those already scripted (a generated script, played as it is made).
    void addInputEvent(InputEvent e);

    // Time.
    float deltaTime() const { return inFixedStep_ ? fixedStep_ : static_cast<float>(deltaTime_); }
    float fixedStep() const { return fixedStep_; }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    long frameCount() const { return frame_; }

    // Random source.
    std::mt19937_64& randomEngine() { return random_; }

    // Application (the game reaches these through application.h).
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // The graphics quality level (0, 1, 2); the renderer applies it.
    int qualityLevel() const { return quality_; }
    void setQualityLevel(int level, bool applyExpensiveChanges = true);
    // Opens a web address in the system browser (in headless runs it is only recorded).
    void openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }
    // A scene is to be loaded at the end of this or the next frame (the screen shown now stays up
    // while it loads: the renderer puts it on the screen at once).
    bool sceneLoadPending() const { return pendingScene_.has_value(); }

    // A notice for the player (a store that cannot save): drawn over the screen for
    // kNoticeSeconds of unscaled time from now, and written in the dump.
    static constexpr double kNoticeSeconds = 8.0;
    void showNotice(const std::string& text);
    const std::string& notice() const { return notice_; }
    bool noticeShowing() const { return !notice_.empty() && unscaledTime_ < noticeUntil_; }

    // Calls `fn` on behalf of a component; a failure ends only this call, with one line on stderr.
    void safeCall(const Component* c, const char* what, const std::function<void()>& fn);
    // Lines reported so far (tests read them).
    const std::vector<std::string>& failures() const { return failures_; }
    void reportFailure(const Component* c, const char* what, const std::string& message);

    // Delayed destroys, end-of-frame work.
    void destroyLater(GameObject* o, float delay);
    void destroyLater(Component* c, float delay);

    // The state dump of --dump: time, every object with its behaviours' fields, the settings.
    json dump() const;

    // Builds a scene file without running it (the file check). Throws LoadError.
    std::unique_ptr<Scene> buildScene(const std::filesystem::path& file);

  private:
    friend struct EngineInternals;  // objects, components and the loader (engine_internal.h)
    void activationChanged(GameObject& root);
    void componentAdded(Component& c);
    void applyInput();
    void physicsSteps();
    void runUpdates();
    void endOfFrame();
    void switchScene(std::unique_ptr<Scene> next);
    void ensureStarted(Behaviour& b);
    void destroyNow(GameObject* o);
    void destroyNow(Component* c);
    enum class Pass { Fixed, Update };
    std::vector<Behaviour*> behavioursInOrder(Pass pass);

    // A small number for each type asked of system<T>(), its place in systemCache_.
    static size_t& systemSlots() {
        static size_t count = 0;
        return count;
    }
    template <class T>
    static size_t systemSlot() {
        static const size_t slot = systemSlots()++;
        return slot;
    }
    struct SystemCacheEntry {
        void* system = nullptr;  // the T* that system<T>() found
        bool known = false;
    };

    EngineOptions options_;
    std::vector<std::unique_ptr<System>> systems_;
    mutable std::vector<SystemCacheEntry> systemCache_;  // emptied whenever systems_ changes
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<SettingsStore> settings_;
    Controls controls_;
    Keys keys_;
    RoutineScheduler routines_;
    std::mt19937_64 random_;

    float fixedStep_ = 0.02f;
    double deltaTime_ = 0;
    double unscaledDelta_ = 0;
    double time_ = 0, unscaledTime_ = 0;
    double fixedAccumulator_ = 0;
    float timeScale_ = 1;
    long frame_ = 0;
    bool inFixedStep_ = false;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    int quality_ = 1;
    std::vector<std::string> openedURLs_;
    std::vector<std::string> failures_;
    std::string notice_;
    double noticeUntil_ = 0;

    std::vector<InputEvent> script_;
    size_t scriptPos_ = 0;
    std::vector<std::string> heldControls_;

    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double at = 0;
    };
    std::vector<PendingDestroy> destroys_;
    struct PendingScene {
        std::string name;
        long readyFrame = 0;
        std::shared_ptr<bool> done;
    };
    std::optional<PendingScene> pendingScene_;
    // The behaviours of active objects in scene order, as of a structure version of a scene.
    // Each pass's list leaves out the started behaviours that have no method of its own for it.
    std::vector<Behaviour*> fixedUpdaters_, updaters_;
    uint64_t behavioursVersion_ = 0;
    const Scene* behavioursScene_ = nullptr;
    bool loading_ = false;  // objects being built: no creation calls until the scene is ready
};

}  // namespace morgla
