/*
 * Runs the game: each call of frame() advances the clock, applies scripted input, runs the fixed
 * physics steps, the updates and the waiting routines, then animation and audio, and renders last.
 * Delayed destruction and scene requests are queued and carried out in endOfFrame(), after the
 * passes over the behaviours. Activation goes through activationChanged() and componentAdded(),
 * which create a component before switching it on for the first time. The free functions at the
 * end forward to the current engine, so they need one to exist.
 */
#include "engine/engine.h"

#include <algorithm>
#include <iostream>
#include <unordered_set>

#include "engine/application.h"
#include "engine/random.h"
#include "engine/time.h"

namespace morgla {

void openUrlInBrowser(const std::string& url);  // application.cpp

namespace {
Engine* g_current = nullptr;
// Engines in order of construction. When one is destroyed, the newest of those left becomes
// current.
std::vector<Engine*>& liveEngines() {
    static std::vector<Engine*> e;
    return e;
}
constexpr int kMaxStepsPerFrame = 10;  // a long frame may not run the world forever
}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)), random_(options_.seed) {
    settings_ = std::make_unique<SettingsStore>(options_.settingsFile);
    settings_->onSaveFailure = [this](const std::string& text) { showNotice(text); };
    // An empty, nameless scene lets scene_ be used before the first load, and gives switchScene()
    // something to unload.
    scene_ = std::make_unique<Scene>("");
    liveEngines().push_back(this);
    g_current = this;
}

Engine::~Engine() {
    // Callbacks run during the teardown may use Engine::current(), which must mean this engine and
    // not a newer one.
    g_current = this;
    for (auto& s : systems_) s->sceneUnloading(*scene_);
    // A copy, because destroyNow() takes each root out of the scene's own list. The objects go
    // while the systems and routines still exist, since destroying them uses both.
    std::vector<GameObject*> roots = scene_->roots();
    for (GameObject* r : roots) destroyNow(r);
    routines_.killAll();
    scene_.reset();
    systemCache_.clear();
    systems_.clear();
    systemCache_.clear();
    // A scratch engine (the file check) hands the current one back when it goes.
    std::erase(liveEngines(), this);
    g_current = liveEngines().empty() ? nullptr : liveEngines().back();
}

void Engine::showNotice(const std::string& text) {
    notice_ = text;
    noticeUntil_ = unscaledTime_ + kNoticeSeconds;
}

Engine& Engine::current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}
bool Engine::exists() {
    return g_current != nullptr;
}

void Engine::addSystem(std::unique_ptr<System> s) {
    systems_.push_back(std::move(s));
    // A stable sort keeps systems of equal order in the sequence they were added; each stage of
    // the frame calls them in this order.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
    systemCache_.clear();
}

// A static inside a function is built at first use, so factories can register from static
// initialisers in other files, whatever order those run in.
static std::vector<SystemFactory>& systemFactories() {
    static std::vector<SystemFactory> f;
    return f;
}
bool registerSystemFactory(SystemFactory f) {
    systemFactories().push_back(f);
    return true;
}
void Engine::installSystems() {
    // A factory may return null, and then no system is added.
    for (SystemFactory f : systemFactories())
        if (auto s = f(*this)) addSystem(std::move(s));
}

// ---- Failures -----------------------------------------------------------------------------------

void Engine::reportFailure(const Component* c, const char* what, const std::string& message) {
    std::string line = "morgla: ";
    if (c && !c->destroyed() && c->info_) {
        line += c->className() + " on \"" + c->gameObject().path() + "\"";
    } else {
        line += "a destroyed component";
    }
    line += ": " + std::string(what) + " failed: " + message;
    std::cerr << line << "\n";
    failures_.push_back(line);
}

// Keeps an exception from a behaviour inside that one call: it is reported, and the pass goes on
// with the next behaviour.
void Engine::safeCall(const Component* c, const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        reportFailure(c, what, e.what());
    } catch (...) {
        reportFailure(c, what, "unknown error");
    }
}

// ---- Activation ---------------------------------------------------------------------------------

void Engine::activationChanged(GameObject& root) {
    if (loading_) return;
    std::vector<GameObject*> subtree;
    root.collect(subtree, true);
    // Calls below can destroy objects of the subtree. A Ref then gives null, where a plain pointer
    // would dangle.
    std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
    for (auto& r : refs) {
        GameObject* o = r.get();
        if (!o) continue;
        bool active = o->activeInHierarchy();
        if (active) o->everActive_ = true;
        // Components may be added by the calls below: walk by index.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (active && !c->created_) {
                // Set before the call, so that a nested activation from onCreated() does not
                // create the component a second time.
                c->created_ = true;
                c->onCreated();
                if (!o->activeInHierarchy()) break;  // creation deactivated its own object
            }
            if (c->created_ || !active) c->setActiveState(active && c->enabled_ && o->activeInHierarchy());
        }
        // Routines end when their object becomes inactive; disabling only the component does not
        // end them here.
        if (!o->activeInHierarchy()) {
            for (auto& c : o->components_)
                if (c->info_->isBehaviour) routines_.killOwnedBy(static_cast<Behaviour*>(c.get()));
        }
    }
}

// For a component added while the game runs. On an inactive object it is only loaded; its creation
// waits until activationChanged() finds the object active.
void Engine::componentAdded(Component& c) {
    if (loading_) return;
    GameObject& o = c.gameObject();
    c.onLoaded();
    if (o.activeInHierarchy()) {
        c.created_ = true;
        c.onCreated();
        if (o.activeInHierarchy() && !c.destroyed()) c.setActiveState(c.enabled_);
    }
}

// ---- The frame ----------------------------------------------------------------------------------

void Engine::setInputScript(std::vector<InputEvent> events) {
    script_ = std::move(events);
    // Stable, so events with equal times keep the order they were given in.
    std::stable_sort(script_.begin(), script_.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.time < b.time; });
    scriptPos_ = 0;
}

void Engine::addInputEvent(InputEvent e) {
    // Raises an early time to that of the last event, because applyInput() stops at the first
    // event that is not due. With the last event at 5 s, one added for 3 s runs at 5 s, after it.
    if (!script_.empty() && script_.back().time > e.time) e.time = script_.back().time;
    script_.push_back(std::move(e));
}

void Engine::applyInput() {
    // The small tolerance lets an event run in its intended frame when summed frame times fall
    // just short, such as 0.99999999995 for 1.
    while (scriptPos_ < script_.size() && script_[scriptPos_].time <= unscaledTime_ + 1e-9) {
        const InputEvent& e = script_[scriptPos_++];
        using V = InputEvent::Verb;
        if (e.verb == V::Key) {
            // Key events need no control, so they are dealt with before the lookup below, which
            // reports a failure when no active control has the name.
            keys_.tap(e.target);
            continue;
        }
        if (e.verb == V::KeyDown) {
            keys_.down(e.target);
            continue;
        }
        if (e.verb == V::KeyUp) {
            keys_.up(e.target);
            continue;
        }
        Control* c = controls_.find(e.target);
        if (!c) {
            std::string line = "morgla: input script line " + std::to_string(e.line) +
                               ": no active control named \"" + e.target + "\"";
            std::cerr << line << "\n";
            failures_.push_back(line);
            continue;
        }
        switch (e.verb) {
            case V::Axis:
                c->setAxes({e.x, e.y});
                break;
            case V::Click:
                c->click();
                break;
            case V::Press:
                c->press();
                break;
            case V::Release:
                c->release();
                break;
            case V::Value:
                c->setValue(e.value);
                break;
            default:
                break;
        }
    }
}

std::vector<Behaviour*> Engine::behavioursInOrder(Pass pass) {
    // Kept from pass to pass; found again only when the scene's structure changed. A behaviour not
    // started yet stays in both lists, so that the first pass to reach it starts it, as before.
    if (behavioursVersion_ != Scene::structureVersion() || behavioursScene_ != scene_.get()) {
        fixedUpdaters_.clear();
        updaters_.clear();
        for (GameObject* o : scene_->ordered()) {
            if (!o->activeInHierarchy()) continue;
            for (auto& c : o->components_) {
                if (!c->info_->isBehaviour) continue;
                auto* b = static_cast<Behaviour*>(c.get());
                if (c->info_->hasFixedUpdate || !b->started_) fixedUpdaters_.push_back(b);
                if (c->info_->hasUpdate || !b->started_) updaters_.push_back(b);
            }
        }
        behavioursVersion_ = Scene::structureVersion();
        behavioursScene_ = scene_.get();
    }
    return pass == Pass::Fixed ? fixedUpdaters_ : updaters_;  // a copy: the pass walks what was there
}

void Engine::ensureStarted(Behaviour& b) {
    if (b.started_) return;
    // Set before the call, so start() runs once even if it throws or leads back here.
    b.started_ = true;
    safeCall(&b, "start", [&b] { b.start(); });
}

// Turns the varying frame time into steps of fixed length and carries the rest over. With a step
// of 0.02 s, a frame of 0.05 s runs two steps and leaves 0.01 s for the next frame.
void Engine::physicsSteps() {
    fixedAccumulator_ += deltaTime_;
    int steps = 0;
    while (fixedAccumulator_ + 1e-9 >= fixedStep_ && steps < kMaxStepsPerFrame) {
        fixedAccumulator_ -= fixedStep_;
        ++steps;
        inFixedStep_ = true;
        for (Behaviour* b : behavioursInOrder(Pass::Fixed)) {
            if (!b->isActiveAndEnabled() || b->destroyed()) continue;
            ensureStarted(*b);
            // Asked again because start() may have disabled the behaviour.
            if (b->isActiveAndEnabled()) safeCall(b, "fixedUpdate", [b] { b->fixedUpdate(); });
        }
        for (auto& s : systems_) s->physicsStep(fixedStep_);
        inFixedStep_ = false;
    }
    // Drops the backlog after a long frame. With a step of 0.02 s, a 0.5 s frame runs ten steps
    // and has 0.3 s left; cutting that to 0.02 s keeps the following frames from having to catch
    // up.
    if (steps == kMaxStepsPerFrame) fixedAccumulator_ = std::min<double>(fixedAccumulator_, fixedStep_);
}

void Engine::runUpdates() {
    for (Behaviour* b : behavioursInOrder(Pass::Update)) {
        if (!b->isActiveAndEnabled() || b->destroyed()) continue;
        ensureStarted(*b);
        if (b->isActiveAndEnabled()) safeCall(b, "update", [b] { b->update(); });
    }
}

// The time moves before any stage runs, so all of them see the same clock. Only the scaled time
// drives physics, animation and audio: at time scale 0 they get a delta of 0, while unscaledTime_,
// which times the scripted input, goes on.
void Engine::frame(double unscaledDt) {
    g_current = this;
    ++frame_;
    inFrame_ = true;
    unscaledDelta_ = unscaledDt;
    unscaledTime_ += unscaledDt;
    deltaTime_ = unscaledDt * timeScale_;
    time_ += deltaTime_;
    routines_.setClock(time_, frame_);

    applyInput();
    for (auto& s : systems_) s->pollInput();
    physicsSteps();
    const float dt = static_cast<float>(deltaTime_);
    for (auto& s : systems_) s->navigationUpdate(dt);
    runUpdates();
    routines_.resume(time_, frame_);
    for (auto& s : systems_) s->animate(dt);
    for (auto& s : systems_) s->audioUpdate(dt);
    endOfFrame();
    for (auto& s : systems_) s->render();
    // Comes after every stage that may read the keys in this frame.
    keys_.endFrame();
    inFrame_ = false;
}

// ---- Destruction --------------------------------------------------------------------------------

void Engine::destroyLater(GameObject* o, float delay) {
    if (!o || o->destroyed()) return;
    // Marked at once, though the object itself stays until endOfFrame(). A delayed destruction
    // sets no mark before its time comes.
    if (delay <= 0) o->pendingDestroy_ = true;
    // The deadline is in scaled time, so a delay stands still while the time scale is 0. Without a
    // delay it is due at the end of this frame in any case.
    destroys_.push_back({Ref<GameObject>(o), nullptr, time_ + std::max(0.0f, delay)});
}

void Engine::destroyLater(Component* c, float delay) {
    if (!c || c->destroyed()) return;
    if (delay <= 0) c->pendingDestroy_ = true;
    destroys_.push_back({nullptr, Ref<Component>(c), time_ + std::max(0.0f, delay)});
}

void Engine::destroyNow(GameObject* o) {
    if (!o || o->destroyed()) return;
    std::vector<GameObject*> all;
    o->collect(all, true);
    // Works in stages over the whole subtree: everything is switched off, then the onDestroyed()
    // calls run while all the objects still exist, and only then are the life_ tokens dropped and
    // the root removed from its scene.
    for (GameObject* x : all)
        for (auto& c : x->components_) c->setActiveState(false);
    for (GameObject* x : all)
        for (auto& c : x->components_) {
            if (c->info_->isBehaviour) routines_.killOwnedBy(static_cast<Behaviour*>(c.get()));
            // Components that were never created get no onDestroyed(), so the two calls stay
            // paired.
            if (c->created_) c->onDestroyed();
        }
    for (GameObject* x : all) {
        for (auto& c : x->components_) c->life_.reset();
        x->life_.reset();
    }
    Scene::structureChanged();
    if (o->scene_) o->scene_->remove(o);
}

void Engine::destroyNow(Component* c) {
    if (!c || c->destroyed()) return;
    c->setActiveState(false);
    if (c->info_->isBehaviour) routines_.killOwnedBy(static_cast<Behaviour*>(c));
    if (c->created_) c->onDestroyed();
    c->life_.reset();
    // Fetched before the erase, which deletes the component; after that c must not be used.
    auto& list = c->object_->components_;
    std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    Scene::structureChanged();
}

void Engine::endOfFrame() {
    // Destroy calls made while destroying (in onDestroy) are handled in the same pass.
    for (int guard = 0; guard < 100; ++guard) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& d : destroys_) (d.at <= time_ + 1e-9 ? due : later).push_back(d);
        // Replaced before anything is destroyed, so that new requests made by the callbacks land
        // in destroys_ and the next round finds them. After 100 rounds the rest waits for the next
        // frame.
        destroys_ = std::move(later);
        if (due.empty()) break;
        for (auto& d : due) {
            if (GameObject* o = d.object.get())
                destroyNow(o);
            else if (Component* c = d.component.get())
                destroyNow(c);
        }
    }
    if (pendingScene_ && frame_ >= pendingScene_->readyFrame) {
        PendingScene p = std::move(*pendingScene_);
        // Emptied before loading, so that code run by the new scene can request another one. Such
        // a request is served at the end of the next frame.
        pendingScene_.reset();
        try {
            std::filesystem::path file = sceneFile(p.name);
            if (file.empty()) throw LoadError({{p.name, "", "", "no scene named \"" + p.name + "\""}});
            // The new scene is built completely before the old one is touched, so a LoadError from
            // buildScene() leaves the game where it was. The done flag is then not set.
            switchScene(buildScene(file));
            if (p.done) *p.done = true;
        } catch (const LoadError& e) {
            for (auto& i : e.issues()) std::cerr << "morgla: " << i.text() << "\n";
            std::cerr << "morgla: could not load scene \"" << p.name << "\"; staying in \"" << scene_->name()
                      << "\"\n";
        }
    }
}

// ---- Scenes -------------------------------------------------------------------------------------

void Engine::loadSceneFile(const std::filesystem::path& file) {
    switchScene(buildScene(file));
}

void Engine::loadScene(const std::string& name) {
    std::filesystem::path file = sceneFile(name);
    if (file.empty()) throw LoadError({{name, "", "", "no scene named \"" + name + "\""}});
    loadSceneFile(file);
}

void Engine::requestScene(const std::string& name, bool background, std::shared_ptr<bool> done) {
    if (pendingScene_) return;  // the first request of a frame wins
    // A request made between frames belongs to the next frame.
    long thisFrame = inFrame_ ? frame_ : frame_ + 1;
    // A plain request made during frame 7 is served at the end of frame 7, a background one at the
    // end of frame 8.
    pendingScene_ = PendingScene{name, thisFrame + (background ? 1 : 0), std::move(done)};
}

// Replaces the scene while keeping the roots marked to survive. The old scene's other objects are
// destroyed first, the survivors move over with their whole subtrees, and only the new scene's
// objects are activated.
void Engine::switchScene(std::unique_ptr<Scene> next) {
    g_current = this;
    for (auto& s : systems_) s->sceneUnloading(*scene_);

    // Carry the surviving roots over, unless the new scene brings its own object of that name.
    std::vector<GameObject*> carried;
    std::vector<GameObject*> oldRoots = scene_->roots();
    for (GameObject* r : oldRoots) {
        if (!r->survivesLoad_) continue;
        bool replaced = false;
        for (GameObject* n : next->roots_)
            if (n->survivesLoad_ && n->name_ == r->name_) replaced = true;
        if (!replaced) carried.push_back(r);
    }
    for (GameObject* r : oldRoots)
        if (std::find(carried.begin(), carried.end(), r) == carried.end()) destroyNow(r);

    std::vector<std::unique_ptr<GameObject>> moved;
    std::unordered_set<GameObject*> carriedAll;
    for (GameObject* r : carried) {
        std::vector<GameObject*> sub;
        r->collect(sub, true);
        carriedAll.insert(sub.begin(), sub.end());
    }
    // Moving the owning pointers out leaves nulls in the old storage, so deleting the old scene
    // below does not delete the carried objects.
    for (auto& p : scene_->storage_)
        if (p && carriedAll.count(p.get())) moved.push_back(std::move(p));

    std::unique_ptr<Scene> old = std::move(scene_);
    scene_ = std::move(next);
    // File objects first, then the carried ones.
    for (auto& m : moved) {
        m->scene_ = scene_.get();
        bool isRoot = std::find(carried.begin(), carried.end(), m.get()) != carried.end();
        // Only the carried roots join the root list; their descendants need just the new scene
        // pointer and storage.
        if (isRoot) scene_->roots_.push_back(m.get());
        scene_->storage_.push_back(std::move(m));
    }
    scene_->orderChanged();
    old.reset();

    std::vector<GameObject*> roots = scene_->roots();
    for (GameObject* r : roots)
        if (std::find(carried.begin(), carried.end(), r) == carried.end() && r->activeSelf_)
            activationChanged(*r);
    for (auto& s : systems_) s->sceneLoaded(*scene_);
}

void Engine::setQualityLevel(int level, bool) {
    // A level outside the range is ignored and the previous one stays.
    if (level >= Application::kLowestQuality && level <= Application::kHighestQuality) quality_ = level;
}

void Engine::openURL(const std::string& url) {
    // Recorded before the headless check, so a headless run also keeps the list of addresses it
    // would have opened.
    openedURLs_.push_back(url);
    if (options_.headless) return;
    openUrlInBrowser(url);
}

// ---- Free functions of time.h, random.h, settings.h, scenes.h, input.h -------------------------

namespace Time {
float deltaTime() {
    return Engine::current().deltaTime();
}
float fixedDeltaTime() {
    return Engine::current().fixedStep();
}
float unscaledDeltaTime() {
    return Engine::current().unscaledDeltaTime();
}
float time() {
    return static_cast<float>(Engine::current().time());
}
float unscaledTime() {
    return static_cast<float>(Engine::current().unscaledTime());
}
float timeScale() {
    return Engine::current().timeScale();
}
void setTimeScale(float s) {
    Engine::current().setTimeScale(s);
}
long frameCount() {
    return Engine::current().frameCount();
}
}  // namespace Time

namespace Random {
int range(int a, int b) {
    // The upper end is excluded, and an empty or reversed range gives a. For range(3, 7) the span
    // is 4, so a random 10 gives 3 + 10 % 4 = 5. The 64-bit arithmetic keeps b - a from
    // overflowing for ends far apart.
    if (b <= a) return a;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(Engine::current().randomEngine()() % span));
}
float range(float a, float b) {
    uint64_t bits = Engine::current().randomEngine()() >> 40;  // 24 bits
    // A float holds any 24-bit integer exactly. Dividing by the largest one lets t reach 1 as well
    // as 0, so here, unlike in the int version, the upper end can come out.
    float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return a + (b - a) * t;
}
float value() {
    return range(0.0f, 1.0f);
}
void seed(uint64_t s) {
    Engine::current().randomEngine().seed(s);
}
}  // namespace Random

namespace Settings {
int32_t getInt(const std::string& key) {
    return Engine::current().settings().getInt(key);
}
void setInt(const std::string& key, int32_t v) {
    Engine::current().settings().setInt(key, v);
}
bool hasKey(const std::string& key) {
    return Engine::current().settings().hasKey(key);
}
}  // namespace Settings

namespace Scenes {
void load(const std::string& name) {
    Engine::current().requestScene(name, false);
}
AsyncLoad loadAsync(const std::string& name) {
    AsyncLoad op;
    // The engine shares the done_ flag with the returned object and sets it once the scene has
    // been switched.
    Engine::current().requestScene(name, true, op.done_);
    return op;
}
const std::string& current() {
    return Engine::current().scene().name();
}
}  // namespace Scenes

namespace Input {
Controls& controls() {
    return Engine::current().controls();
}
Keys& keys() {
    return Engine::current().keys();
}
bool keyHeld(const std::string& k) {
    return Engine::current().keys().held(k);
}
bool keyPressed(const std::string& k) {
    return Engine::current().keys().pressed(k);
}
bool keyReleased(const std::string& k) {
    return Engine::current().keys().released(k);
}
bool focusLost() {
    return Engine::current().keys().focusLost();
}
}  // namespace Input

}  // namespace morgla
