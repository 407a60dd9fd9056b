// Render components, cameras, render settings and textures, without a window.
#include "engine/render.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/painter.h"
#include "engine/render_internal.h"

using namespace morgla;

namespace {

// Makes an object with a Camera on it and sets only its pose and field of view; depth, clip planes
// and target keep their defaults. It returns the object, so callers can switch the whole object
// off as well as the component.
GameObject& cameraObject(Engine& e, const char* name, Vec3 pos, Vec3 euler, float fov = 60) {
    GameObject& o = e.scene().create(name);
    o.transform().setPosition(pos);
    o.transform().setEulerAngles(euler);
    o.addComponent<Camera>().fieldOfView = fov;
    return o;
}

}  // namespace

// Each case puts a fresh camera in the same scene and asks that camera directly, so cameras left
// from earlier cases don't matter. The result is compared as x and y across the view plus the
// distance along the camera's forward axis.
TEST(CameraProjection, WorldPointsFallWhereTheViewShowsThem) {
    Engine e;
    // Half the view's height at distance 1, from half of the default 60 degree field of view:
    // about 0.577. At distance 10 the top edge is therefore 5.77 above the axis.
    const float halfH = std::tan(30 * math::kDeg2Rad);
    const float halfW = halfH * 16.0f / 9.0f;  // headless runs see a 16:9 screen
    struct Case {
        const char* what;
        Vec3 camPos, camEuler, camScale;
        const char* target;
        Vec3 point;
        // x and y run from 0 at the lower left to 1 at the upper right, z is the depth and goes
        // negative behind the camera. NAN in x means that only a huge sideways value is asked for.
        Vec3 expected;
    };
    const Vec3 one{1, 1, 1};
    // Worked example, the lower right quarter: at depth 5 the view reaches 5 * halfW to the right,
    // so 2.5 * halfW is halfway from centre to edge and x is 0.5 + 0.25 = 0.75. In the same way y
    // is 0.5 - 0.25 = 0.25.
    const Case cases[] = {
        {"centre", {0, 0, 0}, {0, 0, 0}, one, "", {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"right edge", {0, 0, 0}, {0, 0, 0}, one, "", {10 * halfW, 0, 10}, {1, 0.5f, 10}},
        {"left edge", {0, 0, 0}, {0, 0, 0}, one, "", {-10 * halfW, 0, 10}, {0, 0.5f, 10}},
        {"top edge", {0, 0, 0}, {0, 0, 0}, one, "", {0, 10 * halfH, 10}, {0.5f, 1, 10}},
        {"bottom edge", {0, 0, 0}, {0, 0, 0}, one, "", {0, -10 * halfH, 10}, {0.5f, 0, 10}},
        {"lower right quarter",
         {0, 0, 0},
         {0, 0, 0},
         one,
         "",
         {2.5f * halfW, -2.5f * halfH, 5},
         {0.75f, 0.25f, 5}},
        {"behind", {0, 0, 0}, {0, 0, 0}, one, "", {0, 0, -5}, {0.5f, 0.5f, -5}},
        {"beside, in the camera's plane", {0, 0, 0}, {0, 0, 0}, one, "", {3, 0, 0}, {NAN, 0.5f, 0}},
        {"turned right, centre", {1, 2, 3}, {0, 90, 0}, one, "", {11, 2, 3}, {0.5f, 0.5f, 10}},
        {"turned right, +z is on its left",
         {1, 2, 3},
         {0, 90, 0},
         one,
         "",
         {11, 2, 3 + 10 * halfW},
         {0, 0.5f, 10}},
        {"looking down", {0, 5, 0}, {90, 0, 0}, one, "", {0, -5, 0}, {0.5f, 0.5f, 10}},
        {"looking down, forward is up the view",
         {0, 5, 0},
         {90, 0, 0},
         one,
         "",
         {0, -5, 10 * halfH},
         {0.5f, 1, 10}},
        {"scale does not change the view",
         {0, 0, 0},
         {0, 0, 0},
         {3, 3, 3},
         "",
         {10 * halfW, 0, 10},
         {1, 0.5f, 10}},
        {"render texture of 4:3",
         {0, 0, 0},
         {0, 0, 0},
         one,
         "DemoMonitor",
         {10 * halfH * 4 / 3, 0, 10},
         {1, 0.5f, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& o = cameraObject(e, c.what, c.camPos, c.camEuler);
        // With an even scale of 3 a view that wrongly used the scaled transform would shrink x and
        // z alike, leaving x at 1; the depth would give it away, as 10 / 3 instead of 10.
        o.transform().setLocalScale(c.camScale);
        Camera* cam = o.getComponent<Camera>();
        // DemoMonitor is 320 x 240, so that case must use 4:3 and not the screen's 16:9: its right
        // edge at distance 10 is 10 * halfH * 4 / 3.
        cam->targetTexture.name = c.target;
        Vec3 v = cam->worldToViewportPoint(c.point);
        // NaN equals nothing, so EXPECT_NEAR could never pass with it. A point in the camera's own
        // plane has depth 0 and may land far off on either side, hence the check of magnitude
        // alone.
        if (!std::isnan(c.expected.x))
            EXPECT_NEAR(v.x, c.expected.x, 1e-4);
        else
            EXPECT_GT(std::abs(v.x), 1000);  // off to the side, far outside the view
        // This holds for the point in the camera's plane too: its height over its depth is 0 / 0,
        // and y must still come out as 0.5, not NaN.
        EXPECT_NEAR(v.y, c.expected.y, 1e-4);
        EXPECT_NEAR(v.z, c.expected.z, 1e-4);
    }
}

// Walks through the ways a camera drops out of the choice, changing one thing at a time. High has
// depth 5, Hidden 2, Monitor 9, and Low keeps the default.
TEST(CameraMain, IsTheActiveEnabledScreenCameraOfHighestDepth) {
    Engine e;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* low = cameraObject(e, "Low", {}, {}).getComponent<Camera>();
    GameObject& highObj = cameraObject(e, "High", {}, {});
    Camera* high = highObj.getComponent<Camera>();
    high->depth = 5;
    // High is switched off through its component and Hidden, below, through its object. Both ways
    // must take a camera out of the running.
    high->setEnabled(false);
    GameObject& hiddenObj = cameraObject(e, "Hidden", {}, {});
    Camera* hidden = hiddenObj.getComponent<Camera>();
    hidden->depth = 2;
    hiddenObj.setActive(false);
    Camera* monitor = cameraObject(e, "Monitor", {}, {}).getComponent<Camera>();
    monitor->depth = 9;
    monitor->targetTexture.name = "DemoMonitor";  // draws into its texture, never the screen

    // Low wins although the others have higher depths: High is disabled, Hidden's object is
    // inactive and Monitor draws into a texture.
    EXPECT_EQ(Camera::main(), low);
    high->setEnabled(true);
    EXPECT_EQ(Camera::main(), high);
    highObj.setActive(false);
    EXPECT_EQ(Camera::main(), low);
    hiddenObj.setActive(true);
    EXPECT_EQ(Camera::main(), hidden);
    // Equal depths: the later camera in scene order.
    Camera* twin = cameraObject(e, "Twin", {}, {}).getComponent<Camera>();
    twin->depth = 2;
    EXPECT_EQ(Camera::main(), twin);
    e.scene().byPath("Twin")->setActive(false);
    EXPECT_EQ(Camera::main(), hidden);
    // Five cameras exist, but the objects of High and Twin are inactive by now. Monitor counts
    // here although main() passes it over.
    EXPECT_EQ(Camera::allCameras().size(), 3u);  // low, hidden, monitor
}

TEST(RenderScene, FieldsAndSettingsComeFromTheSceneFile) {
    // find and RenderSettings take no engine argument, so the checks below count on this engine
    // being the one they read from.
    Engine e;
    e.loadSceneFile(MORGLA_TEST_DIR "/fixtures/render_fields.json");
    auto* wall = find("Wall")->getComponent<MeshRenderer>();
    EXPECT_EQ(wall->mesh, "cylinder");
    EXPECT_EQ(wall->color, (Color{0.5f, 0.25f, 1, 0.75f}));
    EXPECT_EQ(wall->texture.name, "brick");
    EXPECT_EQ(wall->shader, "transparent vertex-lit");
    EXPECT_EQ(wall->tiling, Vec2(2, 3));
    EXPECT_TRUE(wall->worldTiling);
    EXPECT_EQ(wall->material2.texture.name, "rust");
    EXPECT_EQ(wall->material2.color.a, 0.5f);
    EXPECT_EQ(wall->material2.tiling, Vec2(4, 4));
    EXPECT_EQ(wall->material2.shader, "transparent");
    auto* lamp = find("Lamp")->getComponent<Light>();
    EXPECT_EQ(lamp->lightType, "spot");
    EXPECT_EQ(lamp->range, 6);
    EXPECT_EQ(lamp->spotAngle, 45);
    auto* sink = find("Sink")->getComponent<ParticleEmitter>();
    EXPECT_EQ(sink->kind, "spray");
    EXPECT_FALSE(sink->isPlaying());
    // The emitter is stopped after loading, so isPlaying can only turn true through this call,
    // which is made by the method's name.
    EXPECT_TRUE(invoke(*sink, "play"));
    EXPECT_TRUE(sink->isPlaying());
    auto* cam = find("SecurityCam")->getComponent<Camera>();
    EXPECT_EQ(cam->farClip, 18);
    EXPECT_EQ(cam->targetTexture.name, "DemoMonitor");
    // The aspect comes from the 320 x 240 target texture, not from the screen.
    EXPECT_NEAR(cam->aspect(), 4.0f / 3.0f, 1e-6);

    // An animation writes the colour by name through the field table.
    const FieldInfo* color = wall->classInfo().field("color");
    // An ASSERT, because the pointer is used below and the test must stop if the field is missing.
    ASSERT_NE(color, nullptr);
    // The least a field needs to read a colour: there are no objects or templates to look up, so
    // those calls do nothing or say no, and any reported error fails the test.
    struct NoReader : FieldReader {
        void error(const std::string& m) override { FAIL() << m; }
        void resolveObject(const std::string&, std::function<void(GameObject*)>) override {}
        bool templateExists(const std::string&) override { return false; }
        bool assetExists(const std::string&, const std::string&) override { return true; }
    } reader;
    // JSON numbers are doubles; they have to be narrowed to float on reading for the exact
    // comparison with 0.2f and the others to hold.
    color->read(*wall, json::array({0.2, 0.3, 0.4, 1}), reader);
    EXPECT_EQ(wall->color, (Color{0.2f, 0.3f, 0.4f, 1}));
    // A wrong shader name throws when set from code, while in a scene file it becomes a load
    // issue, as the next test shows.
    EXPECT_THROW(wall->setShader("glossy"), std::invalid_argument);
    wall->setShader("unlit");
    EXPECT_EQ(wall->shader, "unlit");

    EXPECT_EQ(RenderSettings::ambientLight(), (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogColor(), (Color{0.4f, 0.5f, 0.6f, 1}));
    EXPECT_EQ(RenderSettings::fogStartDistance(), 0);  // not in the file: the default
    EXPECT_EQ(RenderSettings::fogEndDistance(), 30);
    // Moves the settings away from the file's values (30 to 12, on to off), so that the reload at
    // the end has something to undo.
    RenderSettings::setFogEndDistance(12);
    RenderSettings::setFog(false);
    RenderSettings::setFogColor({1, 0, 0, 1});
    EXPECT_EQ(RenderSettings::fogEndDistance(), 12);
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogColor(), (Color{1, 0, 0, 1}));
    // A new scene starts from its own file.
    e.loadSceneFile(MORGLA_TEST_DIR "/fixtures/render_fields.json");
    EXPECT_EQ(RenderSettings::fogEndDistance(), 30);
    EXPECT_TRUE(RenderSettings::fog());
}

// Loading must gather all the mistakes of a scene and throw them together: Wide alone has two, and
// stopping at the first would lose the rest.
TEST(RenderScene, BadValuesAreReportedWithTheirPlace) {
    Engine e;
    std::vector<LoadIssue> issues;
    try {
        e.loadSceneFile(MORGLA_TEST_DIR "/fixtures/render_bad.json");
        // FAIL leaves the test at once, so the checks below run only with the issues of a caught
        // LoadError.
        FAIL() << "the scene loaded";
    } catch (const LoadError& err) {
        issues = err.issues();
    }
    struct Expect {
        const char* object;
        const char* field;
        const char* message;
    };
    const Expect expected[] = {
        {"", "environment.render", "fog: expected true or false"},
        {"", "environment.render", "fogEnd: expected a distance"},
        {"", "environment.render", "unknown key \"fogColour\""},
        {"", "environment.render", "ambient: expected a colour"},
        {"Cube", "MeshRenderer", "no mesh named \"cube\""},
        {"Shiny", "MeshRenderer", "no shader named \"shiny\""},
        {"Missing", "MeshRenderer.texture", "no texture named \"marble\""},
        {"Overlay", "MeshRenderer.material2", "no shader named \"glow\""},
        {"Overlay2", "MeshRenderer.material2", "unknown key \"alpha\""},
        {"Sun", "Light", "expected \"point\" or \"spot\", not \"sun\""},
        {"Dark", "Light", "range: must be more than 0"},
        {"Smoke", "ParticleEmitter", "not \"smoke\""},
        {"Forever", "ParticleEmitter", "lifetime: must be more than 0"},
        {"Eye", "Camera", "\"wood\" is not a render texture"},
        {"Wide", "Camera", "fieldOfView: must be between 0 and 180"},
        {"Wide", "Camera", "farClip: must be farther than nearClip"},
    };
    // Looks for each expected issue anywhere in the list, so their order is free. Object and field
    // must match exactly, the message only in part.
    for (const Expect& x : expected) {
        bool found = false;
        for (const LoadIssue& i : issues)
            found |= i.objectPath == x.object && i.field == x.field &&
                     i.message.find(x.message) != std::string::npos &&
                     i.file.find("render_bad.json") != std::string::npos;
        EXPECT_TRUE(found) << "no issue for " << x.object << " / " << x.field << ": " << x.message;
    }
    // Together with the search above this rules out extra issues, such as one mistake reported
    // twice.
    EXPECT_EQ(issues.size(), std::size(expected));
}

// ---- Textures -----------------------------------------------------------------------------------

namespace {

// Mean difference of red, green and blue between two pixels, on the 0 to 255 scale; alpha is left
// out. For (10, 20, 30) and (13, 20, 24) it is (3 + 0 + 6) / 3 = 3.
float channelDiff(const Image& img, int x0, int y0, int x1, int y1) {
    const uint8_t* a = &img.rgba[(size_t(y0) * img.width + x0) * 4];
    const uint8_t* b = &img.rgba[(size_t(y1) * img.width + x1) * 4];
    return float(std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2])) / 3.0f;
}

// Mean difference across a column boundary (x, x+1), wrapping at the right edge.
float columnSeam(const Image& img, int x) {
    float sum = 0;
    for (int y = 0; y < img.height; ++y) sum += channelDiff(img, x, y, (x + 1) % img.width, y);
    return sum / float(img.height);
}
// The same for the boundary between rows y and y + 1; the last row is compared with row 0.
float rowSeam(const Image& img, int y) {
    float sum = 0;
    for (int x = 0; x < img.width; ++x) sum += channelDiff(img, x, y, x, (y + 1) % img.height);
    return sum / float(img.width);
}

// Alpha from 0 to 1 of the pixel under (u, v), with v running down from the top row. The clamp
// matters at 1, which would otherwise index one past the last pixel.
float alphaAt(const Image& img, float u, float v) {
    int x = std::clamp(int(u * float(img.width)), 0, img.width - 1);
    int y = std::clamp(int(v * float(img.height)), 0, img.height - 1);
    return img.rgba[(size_t(y) * img.width + x) * 4 + 3] / 255.0f;
}

// Mean alpha of the rows from v0 up to, but not including, v1. Unlike alphaAt it does not clamp,
// so both must lie in 0 to 1, and the band must hold at least one row because the sum is divided
// by the pixel count.
float coverage(const Image& img, float v0, float v1) {
    float sum = 0;
    int n = 0;
    for (int y = int(v0 * float(img.height)); y < int(v1 * float(img.height)); ++y)
        for (int x = 0; x < img.width; ++x, ++n)
            sum += img.rgba[(size_t(y) * img.width + x) * 4 + 3] / 255.0f;
    return sum / float(n);
}

}  // namespace

TEST(Textures, SurfacesAreTexturedAndTileWithoutSeams) {
    for (const char* name : {"wood", "planks", "wallpaper", "tiles", "concrete", "brick", "brick-cracked",
                             "brick-broken", "grass", "rust"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(assetExists("texture", name));
        const Image* img = Textures::image(name);
        ASSERT_NE(img, nullptr);
        ASSERT_EQ(img->rgba.size(), size_t(img->width) * img->height * 4);
        // Not flat: the brightness varies across the picture.
        double sum = 0, sq = 0;
        for (size_t i = 0; i < img->rgba.size(); i += 4) {
            double l = (img->rgba[i] + img->rgba[i + 1] + img->rgba[i + 2]) / 3.0;
            sum += l;
            sq += l * l;
        }
        // Standard deviation from the running sums, as the root of the mean square minus the
        // squared mean. Half the pixels at 100 and half at 110 give sqrt(11050 - 11025) = 5, just
        // enough to pass.
        double n = double(img->rgba.size() / 4), mean = sum / n;
        EXPECT_GT(std::sqrt(sq / n - mean * mean), 4.0);
        // The seam where the picture meets its next copy is no sharper than its inside.
        float inside = 0;
        // Stops one short of the last column, whose boundary is the wrap being tested and must not
        // count towards the average it is measured against.
        for (int x = 0; x < img->width - 1; ++x) inside += columnSeam(*img, x);
        inside /= float(img->width - 1);
        float insideRows = 0;
        for (int y = 0; y < img->height - 1; ++y) insideRows += rowSeam(*img, y);
        insideRows /= float(img->height - 1);
        // If neighbouring columns differ by 4 on average, the wrap may differ by up to 2.5 * 4 + 2
        // = 12. The added 2 gives very smooth pictures some room.
        EXPECT_LT(columnSeam(*img, img->width - 1), 2.5f * inside + 2);
        EXPECT_LT(rowSeam(*img, img->height - 1), 2.5f * insideRows + 2);
        // Made once and kept.
        EXPECT_EQ(Textures::image(name), img);
    }
    for (const char* name : {"white", "black", "grey", "red", "green"})
        EXPECT_TRUE(assetExists("texture", name)) << name;
    EXPECT_FALSE(assetExists("texture", "marble"));
    EXPECT_EQ(Textures::image("marble"), nullptr);
    EXPECT_TRUE(assetExists("texture", "DemoMonitor"));  // a render texture
    // A render texture has a name and a size but no stored picture, so image gives null for it
    // just as for an unknown name.
    EXPECT_EQ(Textures::image("DemoMonitor"), nullptr);
    EXPECT_EQ(Textures::renderTextureSize("DemoMonitor"), Vec2(320, 240));
}

TEST(Textures, SpritesHaveTheirShapes) {
    const Image& dot = *Textures::image("sprite-dot");
    EXPECT_EQ(alphaAt(dot, 0.5f, 0.5f), 1);
    EXPECT_EQ(alphaAt(dot, 0.02f, 0.02f), 0);
    const Image& ring = *Textures::image("sprite-ring");
    // The ring is clear in the middle, solid 0.4 of the width to the right of it, and clear again
    // in the corner.
    EXPECT_EQ(alphaAt(ring, 0.5f, 0.5f), 0);
    EXPECT_EQ(alphaAt(ring, 0.9f, 0.5f), 1);
    EXPECT_EQ(alphaAt(ring, 0.02f, 0.02f), 0);
    const Image& square = *Textures::image("sprite-square");
    EXPECT_EQ(coverage(square, 0, 1), 1);
    for (const char* icon : {"sprite-hand", "sprite-door", "sprite-arrow", "sprite-crouch"}) {
        SCOPED_TRACE(icon);
        const Image& img = *Textures::image(icon);
        float c = coverage(img, 0, 1);
        // The bounds rule out an icon that came out nearly blank as well as one that fills most of
        // its square.
        EXPECT_GT(c, 0.08f);
        EXPECT_LT(c, 0.6f);
        EXPECT_EQ(alphaAt(img, 0.01f, 0.01f), 0);
    }
    // The arrow points up: its head is at the top of the picture, its narrow shaft below.
    const Image& arrow = *Textures::image("sprite-arrow");
    EXPECT_GT(coverage(arrow, 0.3f, 0.4f), 2 * coverage(arrow, 0.7f, 0.8f));
}

TEST(Textures, PngFilesAreTexturesToo) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("morgla_png_" + std::to_string(::getpid()));
    fs::create_directories(dir / "textures");
    // A 2 x 2 picture: red, green on the top row; blue, white below.
    const uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    // The last argument is the length of a row in bytes: 2 pixels of 4 bytes each.
    ASSERT_TRUE(stbi_write_png((dir / "textures" / "checks.png").c_str(), 2, 2, 4, px, 8));
    // The unnamed stream is destroyed at the end of this statement, which writes the file out
    // before anything reads it.
    std::ofstream(dir / "textures" / "broken.png") << "not a picture";
    const char* before = std::getenv("MORGLA_ASSETS");
    // Copied, because the pointer from getenv may no longer hold the old value once setenv has
    // changed the variable.
    std::string saved = before ? before : "";
    setenv("MORGLA_ASSETS", dir.c_str(), 1);
    EXPECT_TRUE(Textures::exists("checks"));
    const Image* img = Textures::image("checks");
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width, 2);
    // An exact match means the top row comes first and the colour is not multiplied by alpha: the
    // last pixel stays 255, 255, 255 with alpha 128.
    EXPECT_EQ(std::vector<uint8_t>(img->rgba.begin(), img->rgba.end()), std::vector<uint8_t>(px, px + 16));
    try {
        Textures::image("broken");
        // ADD_FAILURE carries on where FAIL would return, so the variable is still restored and
        // the folder removed below.
        ADD_FAILURE() << "a broken file read as a picture";
    } catch (const std::runtime_error& err) {
        EXPECT_NE(std::string(err.what()).find("broken.png"), std::string::npos) << err.what();
    }
    // Here the pointer only tells whether the variable was set at all; its old text comes from the
    // copy. A variable that was unset is removed again, not left empty.
    if (before)
        setenv("MORGLA_ASSETS", saved.c_str(), 1);
    else
        unsetenv("MORGLA_ASSETS");
    fs::remove_all(dir);
}

TEST(Meshes, EveryMeshIsClosedAndFacesOutwards) {
    // Seen from outside, every triangle winds counter-clockwise on screen, which in the engine's
    // left-handed frame means its edge cross product points inwards. Summed over a closed mesh,
    // the signed volume then comes out as minus the shape's volume.
    struct Case {
        MeshKind kind;
        float volume;  // of the shape the mesh approximates (the plane: none)
    };
    const float pi = math::kPi;
    // The round shapes have radius 0.5, so r * r is 0.25 and r * r * r is 0.125. The cylinder is 2
    // high; the capsule is a cylinder 1 high with half a sphere at each end.
    const Case cases[] = {{MeshKind::Box, 1},
                          {MeshKind::Sphere, 4.0f / 3.0f * pi * 0.125f},
                          {MeshKind::Cylinder, pi * 0.25f * 2},
                          {MeshKind::Capsule, pi * 0.25f * 1 + 4.0f / 3.0f * pi * 0.125f},
                          {MeshKind::Plane, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        MeshData m = makeMesh(c.kind);
        ASSERT_EQ(m.indices.size() % 3, 0u);
        double volume = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                 d = m.vertices[m.indices[i + 2]].position;
            // Signed volume of the tetrahedron from the origin to this triangle. What lies outside
            // the shape cancels between near and far triangles, which only works if the mesh is
            // closed; the unit box adds up to -1.
            volume += glm::dot(a, glm::cross(b, d)) / 6.0;
            Vec3 n = m.vertices[m.indices[i]].normal;
            // The winding must run against the stored normal. A triangle without area, with a
            // cross product of 0, passes too.
            EXPECT_LE(glm::dot(glm::cross(b - a, d - a), n), 1e-6f);
        }
        // Flat facets only approximate the curved shapes, hence the 3 percent. The plane's volume
        // is 0, so its tolerance is the small constant alone.
        EXPECT_NEAR(-volume, c.volume, c.volume * 0.03 + 1e-6);
        // The radius must enclose every vertex as measured from the mesh's origin; the small extra
        // covers rounding.
        for (auto& v : m.vertices) EXPECT_LE(glm::length(v.position), m.radius + 1e-5f);
    }
}
