// Objects and components of a loaded scene by path, for the tests that play in the real house: a
// path the scene lacks fails the test with the path, not with a null pointer. `HouseRun` is the
// game in the house that those tests drive.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/audio.h"
#include "engine/engine.h"

namespace testing_support {

inline morgla::GameObject& objectAt(morgla::Engine& engine, const std::string& path) {
    morgla::GameObject* o = engine.scene().byPath(path);
    if (!o) throw std::runtime_error("the house has no " + path);
    return *o;
}

template <class T>
T& componentAt(morgla::Engine& engine, const std::string& path) {
    T* c = objectAt(engine, path).getComponent<T>();
    if (!c) throw std::runtime_error(path + " lacks the component");
    return *c;
}

// The game in the house ("Scene"), after `prepare` has set up the store (the house's behaviours
// read it when they are created).
class HouseRun {
  public:
    explicit HouseRun(const std::function<void(morgla::SettingsStore&)>& prepare = {}) {
        engine.installSystems();
        if (prepare) prepare(engine.settings());
        engine.loadScene("Scene");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }
    void runFor(double seconds) {
        const double until = engine.time() + seconds;
        while (engine.time() < until - 1e-6) engine.frame(1.0 / 60);
    }
    morgla::GameObject& at(const std::string& path) { return objectAt(engine, path); }
    template <class T>
    T& on(const std::string& path) {
        return componentAt<T>(engine, path);
    }
    bool active(const std::string& path) { return at(path).activeInHierarchy(); }
    morgla::Vec3 pos(const std::string& path) { return at(path).transform().position(); }
    // Sounds started with this clip since `since` (seconds of unscaled time).
    int played(const std::string& clip, double since) const {
        int n = 0;
        for (const auto& p : morgla::Audio::record())
            if (p.clip == clip && p.time >= since) ++n;
        return n;
    }

    morgla::Engine engine;
};

}  // namespace testing_support
