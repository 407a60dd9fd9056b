// A running game on a fixture scene, for the tests of the game's behaviours.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio.h"
#include "engine/engine.h"

namespace game_testing {

class GameRun {
  public:
    // Loads tests/fixtures/<scene>.json after `prepare` has set up the store (the scene's
    // behaviours read it when they are created).
    explicit GameRun(const std::string& scene, morgla::EngineOptions options = {},
                     const std::function<void(morgla::SettingsStore&)>& prepare = {})
        : engine(options) {
        morgla::addSceneDir(MORGLA_TEST_DIR "/fixtures");
        engine.installSystems();
        if (prepare) prepare(engine.settings());
        engine.loadSceneFile(std::string(MORGLA_TEST_DIR "/fixtures/") + scene + ".json");
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
    }
    // Runs frames until `seconds` of scaled time have passed since the start.
    void runUntil(double seconds) {
        while (engine.time() < seconds - 1e-6) engine.frame(1.0 / 60.0);
    }
    void runFor(double seconds) { runUntil(engine.time() + seconds); }

    morgla::GameObject& object(const std::string& path) {
        morgla::GameObject* o = engine.scene().byPath(path);
        if (!o) throw std::runtime_error("no object " + path + " in the fixture");
        return *o;
    }
    template <class T>
    T& component(const std::string& path) {
        T* c = object(path).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }
    bool active(const std::string& path) { return object(path).activeInHierarchy(); }
    int setting(const std::string& key) { return engine.settings().getInt(key); }

    // Sounds started since `since` (seconds of unscaled time) with this clip.
    int played(const std::string& clip, double since = -1) const {
        int n = 0;
        for (const auto& p : morgla::Audio::record())
            if (p.clip == clip && p.time >= since) ++n;
        return n;
    }

    morgla::Engine engine;
};

}  // namespace game_testing
