// The renderer in a real window: in this process (SDL's X11 window, or its offscreen EGL driver
// when there is no display), and the game binary's screenshot under Xvfb.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/painter.h"
#include "engine/platform_events.h"
#include "engine/render.h"
#include "engine/render_internal.h"

using namespace morgla;

namespace {

struct Rgb {
    int r, g, b;
};

class Window : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineOptions o;
        o.headless = false;
        engine = std::make_unique<Engine>(o);
        // Fails with the reason when there is neither a display nor an offscreen driver.
        ASSERT_NO_THROW(engine->installSystems());
        renderer = RenderSystem::current();
        ASSERT_NE(renderer, nullptr);
        captureRenderedFrames(true);
    }
    void TearDown() override {
        for (int id : drawers) removeOverlayDrawer(id);
        engine.reset();
    }
    Image frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->frame(1.0 / 60);
        return renderer->readPixels();
    }
    static Rgb at(const Image& img, int x, int y) {
        const uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    GameObject& box(const char* name, Vec3 pos, Color c, const char* shader = "unlit",
                    const char* texture = "") {
        GameObject& o = engine->scene().create(name);
        o.transform().setPosition(pos);
        auto& r = o.addComponent<MeshRenderer>();
        r.color = c;
        r.shader = shader;
        r.texture.name = texture;
        return o;
    }
    Camera& camera(const char* name, Vec3 pos, const char* target = "") {
        GameObject& o = engine->scene().create(name);
        o.transform().setPosition(pos);
        auto& c = o.addComponent<Camera>();
        c.targetTexture.name = target;
        return c;
    }

    std::unique_ptr<Engine> engine;
    RenderSystem* renderer = nullptr;
    std::vector<int> drawers;
};

}  // namespace

TEST_F(Window, PainterDrawsQuadsImagesAndClips) {
    RenderSettings::setClearColor({0, 0, 0, 1});
    Image pic;
    pic.width = pic.height = 2;
    pic.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    bool painterInstalled = false;
    drawers.push_back(addOverlayDrawer([&](Painter& p) {
        painterInstalled = currentPainter() == &p;
        p.quad({100, 100, 200, 100}, {0, 0, 1, 1});
        // Half of this green quad lies outside the clip.
        p.pushClip({400, 100, 100, 100});
        p.quad({350, 100, 100, 100}, {0, 1, 0, 1});
        p.popClip();
        p.quad({600, 100, 200, 200}, {1, 1, 1, 1}, &pic);
        p.quad({900, 100, 100, 100}, {1, 1, 0, 0.5f}, TextureAsset{"sprite-dot"});
    }));
    Image img = frame();
    EXPECT_TRUE(painterInstalled);
    EXPECT_EQ(currentPainter(), nullptr);  // only while the drawers run
    ASSERT_EQ(img.width, Screen::width());
    EXPECT_EQ(img.width, 1280);
    EXPECT_EQ(img.height, 720);
    struct Probe {
        const char* what;
        int x, y;
        Rgb expected;
    };
    const Probe probes[] = {
        {"blue quad", 200, 150, {0, 0, 255}},
        {"outside every quad", 50, 50, {0, 0, 0}},
        {"green inside the clip", 425, 150, {0, 255, 0}},
        {"green cut off by the clip", 375, 150, {0, 0, 0}},
        {"picture: top left red", 650, 150, {255, 0, 0}},
        {"picture: top right green", 750, 150, {0, 255, 0}},
        {"picture: bottom left blue", 650, 250, {0, 0, 255}},
        {"dot sprite at half alpha", 950, 150, {128, 128, 0}},
        {"dot sprite's transparent corner", 902, 102, {0, 0, 0}},
    };
    for (const Probe& pr : probes) {
        Rgb c = at(img, pr.x, pr.y);
        EXPECT_NEAR(c.r, pr.expected.r, 3) << pr.what;
        EXPECT_NEAR(c.g, pr.expected.g, 3) << pr.what;
        EXPECT_NEAR(c.b, pr.expected.b, 3) << pr.what;
    }
    // A new version of the picture is uploaded again.
    pic.rgba[0] = 0;
    pic.rgba[2] = 255;
    ++pic.version;
    img = frame();
    Rgb c = at(img, 650, 150);
    EXPECT_NEAR(c.r, 0, 3);
    EXPECT_NEAR(c.b, 255, 3);
}

TEST_F(Window, InstancesOfOneMaterialShareADrawCall) {
    engine->setQualityLevel(2);
    camera("Eye", {0, 0, -30});
    for (int i = 0; i < 200; ++i) {
        std::string n = "Box" + std::to_string(i);
        box(n.c_str(), {float(i % 20) - 10, float(i / 20) - 5, 0}, {1, 1, 1, 1}, "lit",
            i % 2 ? "wood" : "brick");
    }
    frame();
    RenderSystem::Stats s = renderer->stats();
    EXPECT_EQ(s.instances, 200);
    EXPECT_EQ(s.drawCalls, 2);  // one per texture
    EXPECT_EQ(s.sceneWidth, 1280);
    // Quality level 0 draws the scene below full size and scales it up.
    engine->setQualityLevel(0);
    frame();
    EXPECT_EQ(renderer->stats().sceneWidth, 768);
    EXPECT_EQ(renderer->stats().sceneHeight, 432);
    // Things outside the view are not drawn at all.
    engine->scene().byPath("Eye")->transform().setEulerAngles({0, 180, 0});
    frame();
    EXPECT_EQ(renderer->stats().instances, 0);
}

TEST_F(Window, LightsFogAndTheSecondMaterialChangeWhatIsSeen) {
    engine->setQualityLevel(2);
    RenderSettings::setAmbientLight({0.1f, 0.1f, 0.1f, 1});
    RenderSettings::setClearColor({0, 0, 0, 1});
    Camera& eye = camera("Eye", {0, 0, -4});
    eye.fieldOfView = 40;
    box("Left", {-1.2f, 0, 0}, {1, 1, 1, 1}, "lit");
    box("Right", {1.2f, 0, 0}, {1, 1, 1, 1}, "lit");
    GameObject& lamp = engine->scene().create("Lamp");
    lamp.transform().setPosition({-1.2f, 0, -1.5f});
    auto& light = lamp.addComponent<Light>();
    light.range = 2.2f;  // reaches the left box's face, 1 m away, and not the right one's, 2.6 m away
    light.intensity = 2;
    auto luminance = [](Rgb c) { return (c.r + c.g + c.b) / 3; };
    Vec3 lp = eye.worldToViewportPoint({-1.2f, 0, -0.5f}), rp = eye.worldToViewportPoint({1.2f, 0, -0.5f});
    auto px = [](const Image& img, Vec3 v) {
        return at(img, int(v.x * float(img.width)), int((1 - v.y) * float(img.height)));
    };
    Image img = frame();
    int lit = luminance(px(img, lp)), unlit = luminance(px(img, rp));
    EXPECT_GT(lit, 150);
    EXPECT_NEAR(unlit, 26, 4);  // ambient only
    // A spot light pointing away leaves the box in the dark.
    light.lightType = "spot";
    light.spotAngle = 40;
    lamp.transform().setEulerAngles({0, 180, 0});
    img = frame();
    EXPECT_NEAR(luminance(px(img, lp)), 26, 4);
    lamp.transform().setEulerAngles({0, 0, 0});
    EXPECT_GT(luminance(px(img = frame(), lp)), 150);
    // Fog that ends before the boxes hides them in its colour.
    RenderSettings::setFog(true);
    RenderSettings::setFogColor({0, 1, 0, 1});
    RenderSettings::setFogEndDistance(3);
    img = frame();
    Rgb fogged = px(img, rp);
    EXPECT_NEAR(fogged.g, 255, 3);
    EXPECT_NEAR(fogged.r, 0, 3);
    RenderSettings::setFog(false);
    // The second material blends over the first.
    auto* right = engine->scene().byPath("Right")->getComponent<MeshRenderer>();
    right->shader = "unlit";
    right->setTexture2({"red"});
    right->material2.color = {1, 1, 1, 0.5f};
    right->material2.shader = "unlit";
    img = frame();
    Rgb over = px(img, rp);
    EXPECT_NEAR(over.r, (255 + 217) / 2, 6);
    EXPECT_NEAR(over.g, (255 + 13) / 2, 6);
    // A disabled renderer is not drawn.
    right->setEnabled(false);
    EXPECT_EQ(luminance(px(frame(), rp)), 0);
}

TEST_F(Window, AMonitorShowsItsCameraLive) {
    engine->setQualityLevel(2);
    RenderSettings::setClearColor({0, 0, 0, 1});
    // The security camera looks at a red box far off to the side.
    Camera& security = camera("SecurityCam", {50, 0, -3}, "DemoMonitor");
    box("Subject", {50, 0, 0}, {1, 0, 0, 1});
    // The screen camera looks at the monitor: a box showing the render texture.
    camera("Eye", {0, 0, -3});
    GameObject& monitor = box("Monitor", {0, 0, 0}, {1, 1, 1, 1}, "unlit", "DemoMonitor");
    monitor.transform().setLocalScale({2, 2, 0.1f});
    frame(2);
    Image img = renderer->readPixels();
    Rgb c = at(img, img.width / 2, img.height / 2);
    EXPECT_GT(c.r, 200);
    EXPECT_LT(c.g, 30);
    // The subject turns green: the monitor follows.
    engine->scene().byPath("Subject")->getComponent<MeshRenderer>()->color = {0, 1, 0, 1};
    c = at(frame(), img.width / 2, img.height / 2);
    EXPECT_GT(c.g, 200);
    EXPECT_LT(c.r, 30);
    // A camera that is off leaves its picture as it was; the screen camera never shows a target camera.
    security.setEnabled(false);
    engine->scene().byPath("Subject")->getComponent<MeshRenderer>()->color = {0, 0, 1, 1};
    c = at(frame(), img.width / 2, img.height / 2);
    EXPECT_GT(c.g, 200);
    EXPECT_EQ(Camera::main()->gameObject().name(), "Eye");
}

TEST_F(Window, ParticlesLiveTheirTimeAndStop) {
    camera("Eye", {0, 0, -5});
    GameObject& o = engine->scene().create("Steam");
    auto& steam = o.addComponent<ParticleEmitter>();
    steam.rate = 60;
    steam.lifetime = 0.5f;
    frame(30);
    size_t running = steam.particleCount();
    EXPECT_GT(running, 15u);
    EXPECT_LT(running, 45u);  // about rate x lifetime
    steam.stop();
    frame(10);
    EXPECT_GT(steam.particleCount(), 0u);  // those already out live on
    frame(30);
    EXPECT_EQ(steam.particleCount(), 0u);
    steam.play();
    frame(10);
    EXPECT_GT(steam.particleCount(), 0u);
    // Paused time freezes them.
    engine->setTimeScale(0);
    size_t frozen = steam.particleCount();
    frame(60);
    EXPECT_EQ(steam.particleCount(), frozen);
    engine->setTimeScale(1);
    o.setActive(false);
    EXPECT_EQ(steam.particleCount(), 0u);
}

TEST_F(Window, EventsReachListenersKeysSwitchFullScreenAndClosingQuits) {
    std::vector<uint32_t> seen;
    int id = platform::addEventListener([&](const SDL_Event& e) { seen.push_back(e.type); });
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_w;
    SDL_PushEvent(&e);
    frame();
    EXPECT_NE(std::find(seen.begin(), seen.end(), uint32_t(SDL_KEYDOWN)), seen.end());
    EXPECT_FALSE(engine->quitRequested());
    // F11 and Alt+Enter switch full screen on and off.
    EXPECT_FALSE(Screen::fullScreen());
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&f11);
    frame();
    EXPECT_TRUE(Screen::fullScreen());
    SDL_Event altEnter{};
    altEnter.type = SDL_KEYDOWN;
    altEnter.key.keysym.sym = SDLK_RETURN;
    altEnter.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&altEnter);
    frame();
    EXPECT_FALSE(Screen::fullScreen());
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    frame();
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_NE(std::find(seen.begin(), seen.end(), uint32_t(SDL_QUIT)), seen.end());
    platform::removeEventListener(id);
}

// ---- The game's screenshot under Xvfb -----------------------------------------------------------

TEST(Screenshot, FogDarkensFartherBoxes) {
    namespace fs = std::filesystem;
    ASSERT_EQ(std::system("command -v xvfb-run > /dev/null"), 0)
        << "xvfb-run is not installed (tools/install-deps installs xvfb and xauth)";
    fs::path png = fs::temp_directory_path() / ("morgla_fog_" + std::to_string(::getpid()) + ".png");
    fs::remove(png);
    std::string cmd = std::string("xvfb-run -a -s '-screen 0 1280x720x24' '") + MORGLA_BINARY +
                      "' --scene-file '" MORGLA_TEST_DIR "/fixtures/render_fog.json' --screenshot '" +
                      png.string() + "' --at 0.3 > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(png.c_str(), &w, &h, &n, 3);
    ASSERT_NE(data, nullptr) << "no PNG at " << png;
    std::unique_ptr<unsigned char, void (*)(void*)> keep(data, stbi_image_free);
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
    auto lum = [&](int x, int y) {
        const unsigned char* p = data + (size_t(y) * w + x) * 3;
        return (p[0] + p[1] + p[2]) / 3.0;
    };
    // Not blank: the picture has light and dark.
    double sum = 0, sq = 0;
    for (int y = 0; y < h; y += 4)
        for (int x = 0; x < w; x += 4) {
            double l = lum(x, y);
            sum += l;
            sq += l * l;
        }
    double count = double((w / 4) * (h / 4)), mean = sum / count;
    EXPECT_GT(std::sqrt(sq / count - mean * mean), 30);

    // Where each white box shows, headless projection says; linear fog to black over 30 m of depth
    // says how bright.
    Engine headless;
    headless.loadSceneFile(MORGLA_TEST_DIR "/fixtures/render_fog.json");
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    Vec3 eye = cam->transform().position();
    double last = 256;
    for (const char* name : {"Box1", "Box2", "Box3", "Box4"}) {
        SCOPED_TRACE(name);
        Transform& t = find(name)->transform();
        Vec3 centre = t.position();
        Vec3 v = cam->worldToViewportPoint(centre);
        ASSERT_GT(v.x, 0);
        ASSERT_LT(v.x, 1);
        double seen = lum(int(v.x * w), int((1 - v.y) * h));
        // The pixel at the box's centre shows its front face, half its size nearer, at that depth
        // ahead of the camera (which looks along +z).
        double depth = centre.z - t.localScale().z / 2 - eye.z;
        double expected = 255 * std::clamp(1 - depth / 30, 0.0, 1.0);
        EXPECT_NEAR(seen, expected, 8);
        EXPECT_LT(seen, last);
        last = seen;
    }
    fs::remove(png);
}

// An opaque plain rectangle over the whole screen hides the scene: no 3D pass is drawn under it.
// Anything less (see-through, short of an edge, clipped, textured) leaves the pass in.
TEST_F(Window, NoScenePassUnderAnOpaqueFullScreenRectangle) {
    RenderSettings::setClearColor({0, 0, 0, 1});
    camera("Eye", {0, 0, -5});
    box("Box", {0, 0, 0}, {1, 0, 0, 1});
    struct Case {
        const char* cover;
        float alpha, inset;
        bool clipped;
        bool hides;
    };
    const Case cases[] = {
        {"opaque, whole screen", 1, 0, false, true},
        {"see-through", 0.99f, 0, false, false},
        {"one pixel short of the edges", 1, 1, false, false},
        {"clipped", 1, 0, true, false},
    };
    const Case* current = nullptr;
    drawers.push_back(addOverlayDrawer([&](Painter& p) {
        if (!current) return;
        Vec2 s = p.screenSize();
        if (current->clipped) p.pushClip({0, 0, s.x / 2, s.y});
        p.quad({current->inset, current->inset, s.x - 2 * current->inset, s.y - 2 * current->inset},
               {0, 0, 1, current->alpha});
        if (current->clipped) p.popClip();
    }));
    for (const Case& c : cases) {
        current = &c;
        Image img = frame();
        EXPECT_EQ(renderer->stats().drawCalls == 0, c.hides) << c.cover;
        EXPECT_GT(at(img, 300, 360).b, 200) << c.cover << ": the rectangle is drawn either way";
    }
    current = nullptr;
    EXPECT_GT(at(frame(), 640, 360).r, 200) << "the box again once nothing covers it";
}

namespace {
// A door for the rooms below: shut until told otherwise.
struct WindowTestDoor : Component, ViewGate {
    bool open = false;
    bool letsViewThrough() const override { return open; }
};
MORGLA_REGISTER(WindowTestDoor)
}  // namespace

// A room behind a doorway is drawn only while its door is open, and then only what shows through
// the doorway: a box beside it, in view but behind the wall, is left out. (No walls are drawn here,
// so whatever is drawn shows.)
TEST_F(Window, ARoomBehindADoorwayIsDrawnThroughItOnly) {
    RenderSettings::setClearColor({0, 0, 0, 1});
    camera("Eye", {0, 0, -5});
    GameObject& here = engine->scene().create("Here");
    GameObject& there = engine->scene().create("There");
    for (auto [room, z] : {std::pair{&here, -3.0f}, std::pair{&there, 3.0f}}) {
        auto& b = room->addComponent<ViewRoom>();
        b.center = {0, 0, z};
        b.size = {6, 4, 6};
    }
    GameObject& leaf = engine->scene().create("Leaf");
    auto& door = leaf.addComponent<WindowTestDoor>();
    auto& opening = here.addComponent<ViewPortal>();
    opening.to.reset(&there);
    opening.size = {1, 1, 0};
    opening.door.reset(&leaf);
    box("Through", {0, 0, 3}, {1, 0, 0, 1});
    box("Beside", {2.5f, 0, 1}, {0, 1, 0, 1});
    box("Near", {0, -0.8f, -3}, {0, 0, 1, 1});  // in the camera's own room

    Image img = frame();
    EXPECT_LT(at(img, 640, 360).r, 30) << "door shut: the far room is not drawn";
    EXPECT_GT(at(img, 640, 600).b, 200) << "the camera's own room is";
    door.open = true;
    img = frame();
    EXPECT_GT(at(img, 640, 360).r, 200) << "door open: seen through the doorway";
    EXPECT_LT(at(img, 900, 360).g, 30) << "beside the doorway, behind the wall: left out";
    destroy(&here);
    img = frame(2);
    EXPECT_GT(at(img, 900, 360).g, 200) << "without rooms everything in view is drawn";
}

// The player's brightness is the scene's gamma: a mid grey lifts above 1 and sinks below it, while
// black and white stay.
TEST_F(Window, BrightnessIsTheGammaOfTheDrawnScene) {
    RenderSettings::setClearColor({0, 0, 0, 1});
    Camera& eye = camera("Eye", {0, 0, -4});
    eye.fieldOfView = 40;
    box("Grey", {-1.2f, 0, 0}, {0.25f, 0.25f, 0.25f, 1});
    box("White", {1.2f, 0, 0}, {1, 1, 1, 1});
    auto px = [&](const Image& img, Vec3 world) {
        Vec3 v = eye.worldToViewportPoint(world);
        return at(img, int(v.x * float(img.width)), int((1 - v.y) * float(img.height))).g;
    };
    const Vec3 grey{-1.2f, 0, -0.5f}, white{1.2f, 0, -0.5f};
    struct Case {
        float gamma;
        int grey;
    } cases[] = {{1, 64}, {2, 128}, {0.5f, 16}};
    for (const Case& c : cases) {
        Screen::setGamma(c.gamma);
        Image img = frame();
        EXPECT_NEAR(px(img, grey), c.grey, 4) << "gamma " << c.gamma;
        EXPECT_NEAR(px(img, white), 255, 2) << "gamma " << c.gamma;
        EXPECT_EQ(at(img, 2, 2).g, 0) << "the clear colour is not the scene's";
    }
    Screen::setGamma(1);
}
