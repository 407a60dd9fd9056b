// The player's options in the house: they take effect at once, from the settings store the option
// pages write: the view bob off keeps the footsteps, the field of view is the camera's, the
// brightness the picture's gamma, and looking can be inverted.
#include <gtest/gtest.h>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/render.h"
#include "game/days/gameSettings.h"
#include "game/menu/playerOptions.h"
#include "test_support.h"

using namespace morgla;

namespace {

constexpr const char* kHead = "Player/CameraShakeAnim";  // the look tilts it
constexpr const char* kCam = "Player/CameraShakeAnim/PlayerCam";
constexpr const char* kEye = "Player/CameraShakeAnim/PlayerCam/Main Camera";
constexpr double kControl = 20.0;  // day 1 hands over control

class OptionsInTheHouse : public ::testing::Test {
  protected:
    void start(const std::function<void(SettingsStore&)>& prepare) {
        engine.installSystems();
        prepare(engine.settings());
        engine.loadScene("Scene");
        runFor(kControl + 0.5);
    }
    void runFor(double seconds, const std::function<void()>& eachFrame = {}) {
        const double until = engine.time() + seconds;
        while (engine.time() < until - 1e-6) {
            engine.frame(1.0 / 60);
            if (eachFrame) eachFrame();
        }
    }
    GameObject& at(const std::string& path) { return *engine.scene().byPath(path); }
    // Walks for `seconds`: how many footsteps the player's own source started, and how far
    // the view's holder moved from where it stood.
    std::pair<int, float> walk(double seconds) {
        const Vec3 rest = at(kCam).transform().localPosition();
        const double since = engine.unscaledTime();
        float moved = 0;
        auto watch = [&] {
            moved = std::max(moved, glm::length(at(kCam).transform().localPosition() - rest));
        };
        // Forward and back again, so that the bedroom's walls stop neither walk.
        for (float way : {0.5f, -0.5f}) {
            engine.controls().find("JoystickParent")->setAxes({0, way});
            runFor(seconds / 2, watch);
        }
        engine.controls().find("JoystickParent")->setAxes({0, 0});
        runFor(0.3);
        int steps = 0;
        for (const auto& p : Audio::record())
            steps += p.time >= since && p.source == kCam && p.clip.rfind("footstep", 0) == 0;
        return {steps, moved};
    }

    Engine engine;
};

}  // namespace

TEST_F(OptionsInTheHouse, ViewBobOffKeepsTheFootstepsAndHoldsTheView) {
    start([](SettingsStore& s) { s.setInt(GameSettings::kViewBobOnOff, 0); });
    auto [steps, moved] = walk(2);
    EXPECT_GE(steps, 2) << "the head-bob clip still steps";
    EXPECT_LT(moved, 1e-5f);

    // Turned on from the option page while the game goes on: the view bobs again.
    engine.settings().setInt(GameSettings::kViewBobOnOff, 1);
    auto [stepsOn, movedOn] = walk(2);
    EXPECT_GE(stepsOn, 2);
    EXPECT_GT(movedOn, 0.02f);
}

TEST_F(OptionsInTheHouse, FieldOfViewBrightnessAndInvertedLookApplyAtOnce) {
    start([](SettingsStore& s) {
        s.setInt(GameSettings::kFieldOfView, 90);
        s.setInt(GameSettings::kBrightness, 150);
    });
    Camera& eye = *at(kEye).getComponent<Camera>();
    EXPECT_FLOAT_EQ(eye.fieldOfView, 90);
    EXPECT_FLOAT_EQ(Screen::gamma(), 1.5f);

    // A stored value out of range is held to the range.
    engine.settings().setInt(GameSettings::kFieldOfView, 140);
    engine.settings().setInt(GameSettings::kBrightness, 10);
    runFor(0.05);
    EXPECT_FLOAT_EQ(eye.fieldOfView, 100);
    EXPECT_FLOAT_EQ(Screen::gamma(), 0.5f);

    // Looking up with the pad tilts the view up; inverted, down.
    auto tiltAfterLookingUp = [&] {
        const float before = at(kHead).transform().localEulerAngles().x;
        engine.controls().find("LookPad")->setAxes({0, 0.3f});
        runFor(0.3);
        engine.controls().find("LookPad")->setAxes({0, 0});
        runFor(0.05);
        float d = at(kHead).transform().localEulerAngles().x - before;
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        return d;
    };
    const float normal = tiltAfterLookingUp();
    engine.settings().setInt(GameSettings::kInvertLook, 1);
    const float inverted = tiltAfterLookingUp();
    EXPECT_LT(normal * inverted, 0) << normal << " " << inverted;
    Screen::setGamma(1);
}

TEST(PlayerOptionsTable, AnAbsentKeyMeansTheDefaultAndStoresAreHeldToTheRange) {
    Engine engine;
    const PlayerOptions::Row& fov = *PlayerOptions::row("fieldOfView");
    EXPECT_EQ(PlayerOptions::value(fov), 60);
    EXPECT_TRUE(PlayerOptions::viewBob()) << "the bob is on unless turned off";
    EXPECT_FALSE(PlayerOptions::captions()) << "captions are off unless turned on";
    EXPECT_FLOAT_EQ(PlayerOptions::masterVolume(), 1);
    PlayerOptions::store(fov, 20);
    EXPECT_EQ(engine.settings().getInt(GameSettings::kFieldOfView), 60);
    engine.settings().setInt(GameSettings::kMusicVolume, 0);
    EXPECT_FLOAT_EQ(PlayerOptions::musicVolume(), 0) << "a stored 0 is a choice, not an absent key";
    EXPECT_EQ(PlayerOptions::row("noSuchOption"), nullptr);
}
