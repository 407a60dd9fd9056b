// Screen controls: layout, hit-testing, the controls' behaviour, the immediate-mode slider, fades,
// text and drawing, all headless.
#include "engine/ui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/engine.h"
#include "ui_probe.h"

namespace morgla {

// Exercises the screen controls against a live Engine. A test builds objects in code or loads a
// fixture scene, sends pointer calls or runs an input script, steps frames of 1/60 s, and then
// checks control state, listener counts or the quads a recording painter collected. Pointer calls
// often take effect at once, while held listeners, fades, drag speed and scripts advance only with
// frames, so the order of calls and frames matters in each test. Registering the probe lets scene
// data name it as a component type.
MORGLA_REGISTER(UiProbe)

namespace {

// Records what the controls draw.
class RecordingPainter : public Painter {
  public:
    // Holds one of two kinds of quad: an image quad has its pointer set and an empty texture name,
    // a texture quad has a null image and the asset's name. The image pointer is borrowed, so it
    // must be read while the image still exists.
    struct Quad {
        Rect r;
        Color c;
        const Image* image = nullptr;
        std::string texture;
        Rect uv;
    };
    // At the default size a canvas has scale 1, so recorded rectangles can be compared directly
    // with reference pixels. This size is separate from the one given to Ui::setScreenSize.
    explicit RecordingPainter(Vec2 size = {1280, 720}) : size_(size) {}
    Vec2 screenSize() const override { return size_; }
    void quad(const Rect& r, const Color& c, const Image* image, Rect uv) override {
        quads.push_back({r, c, image, "", uv});
    }
    void quad(const Rect& r, const Color& c, const TextureAsset& t, Rect uv) override {
        quads.push_back({r, c, nullptr, t.name, uv});
    }
    // Clips are ignored, so a quad is recorded with its full rectangle even where a clip would
    // have cut it.
    void pushClip(const Rect&) override {}
    void popClip() override {}
    std::vector<Quad> quads;

  private:
    Vec2 size_;
};

// The default tolerance is in pixels and absorbs rounding from scales such as 1024 / 720. Texture
// coordinates run from 0 to 1, so callers comparing those pass a much tighter one.
void expectRect(const Rect& r, const Rect& want, float tol = 0.01f) {
    EXPECT_NEAR(r.x, want.x, tol);
    EXPECT_NEAR(r.y, want.y, tol);
    EXPECT_NEAR(r.w, want.w, tol);
    EXPECT_NEAR(r.h, want.h, tol);
}

// GoogleTest builds a new fixture for each test, so every test starts with its own engine and
// scene, and references returned by the helpers belong to that engine.
class UiTest : public ::testing::Test {
  protected:
    UiTest() { e.installSystems(); }

    GameObject& canvas(const std::string& name = "Canvas", int sortOrder = 0) {
        GameObject& c = e.scene().create(name);
        c.addComponent<Canvas>().sortOrder = sortOrder;
        return c;
    }
    // An object placed by its top-left corner and size in reference pixels.
    template <class T = UiImage>
    T& placed(GameObject& parent, const std::string& name, Rect r) {
        GameObject& o = e.scene().create(name, &parent);
        auto& rt = o.addComponent<RectTransform>();
        // With anchors and pivot all at the parent's top-left corner, position is simply the
        // offset of the object's own top-left corner, with y growing downwards.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.position = {r.x, r.y};
        rt.size = {r.w, r.h};
        return o.addComponent<T>();
    }
    UiProbe& probe() { return e.scene().create("Probe").addComponent<UiProbe>(); }

    Engine e;
};

// ---- Layout -------------------------------------------------------------------------------------

TEST_F(UiTest, CanvasScaleFollowsHeightWidthOrABlend) {
    // The reference size is 1280 x 720. A blend of 0.5 is a geometric mean: 1920 x 720 gives
    // ratios 1.5 and 1, hence sqrt(1.5), and 640 x 1440 gives 0.5 and 2, hence exactly 1. An
    // arithmetic mean would give 1.25 for both.
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1280, 720}, 1, 1},
        {{1920, 1080}, 1, 1.5f},
        {{1280, 1024}, 1, 1024.0f / 720},
        {{1280, 1024}, 0, 1},
        {{1920, 720}, 0.5f, std::sqrt(1.5f)},
        {{640, 1440}, 0.5f, 1},
    };
    Canvas c;
    for (auto& k : cases) {
        c.matchWidthOrHeight = k.match;
        EXPECT_NEAR(c.scaleFactor(k.screen), k.scale, 1e-4)
            << k.screen.x << "x" << k.screen.y << " match " << k.match;
    }
}

TEST_F(UiTest, RectTransformsPlaceObjectsByAnchorsPivotPositionAndSize) {
    // Position and size are in reference pixels and are scaled, while anchors are fractions of the
    // parent. For "bottom left, scaled by height" the scale is 1024 / 720, about 1.422, so the top
    // edge is 1024 - (20 + 100) * 1.422 = 853.3. When the anchors differ, size is added to the
    // span between them: 1280 - 40 = 1240, and the centred pivot splits the 40 into margins of 20.
    struct Case {
        const char* what;
        Vec2 screen;
        float match;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect want;
    } cases[] = {
        {"centred",
         {1280, 720},
         1,
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 100},
         {590, 310, 100, 100}},
        {"centred, scaled 1.5",
         {1920, 1080},
         1,
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 100},
         {885, 465, 150, 150}},
        {"bottom left, scaled by height",
         {1280, 1024},
         1,
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -20},
         {200, 100},
         {20 * 1024.f / 720, 1024 - 120 * 1024.f / 720, 200 * 1024.f / 720, 100 * 1024.f / 720}},
        {"bottom left, scaled by width",
         {1280, 1024},
         0,
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -20},
         {200, 100},
         {20, 904, 200, 100}},
        {"stretched with a margin",
         {1280, 720},
         1,
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-40, -40},
         {20, 20, 1240, 680}},
        {"right half", {1280, 720}, 1, {.5f, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {640, 0, 640, 720}},
        {"top right, pivot at its corner",
         {1280, 720},
         1,
         {1, 0},
         {1, 0},
         {1, 0},
         {-10, 10},
         {50, 30},
         {1220, 10, 50, 30}},
    };
    GameObject& c = canvas();
    auto& cv = *c.getComponent<Canvas>();
    GameObject& o = e.scene().create("Box", &c);
    auto& rt = o.addComponent<RectTransform>();
    // One box is reused for all rows, and no frame runs between changing its fields and asking for
    // its rectangle, so rectOf has to work from the current values.
    for (auto& k : cases) {
        SCOPED_TRACE(k.what);
        Ui::setScreenSize(k.screen);
        cv.matchWidthOrHeight = k.match;
        rt.anchorMin = k.anchorMin;
        rt.anchorMax = k.anchorMax;
        rt.pivot = k.pivot;
        rt.position = k.position;
        rt.size = k.size;
        expectRect(Ui::rectOf(o), k.want);
    }
}

TEST_F(UiTest, ChildrenLayOutInsideTheirParentAndPlainObjectsFillIt) {
    GameObject& c = canvas();
    UiImage& panel = placed(c, "Panel", {100, 100, 400, 200});
    GameObject& child = e.scene().create("Corner", &panel.gameObject());
    auto& rt = child.addComponent<RectTransform>();
    // The anchor is the panel's bottom-right corner, (500, 300). Moving by (-10, -10) puts the
    // child's own bottom-right corner at (490, 290), and subtracting its size of 50 x 20 gives
    // (440, 270).
    rt.anchorMin = rt.anchorMax = rt.pivot = {1, 1};
    rt.position = {-10, -10};
    rt.size = {50, 20};
    GameObject& plain = e.scene().create("Plain", &panel.gameObject());
    expectRect(Ui::rectOf(child), {440, 270, 50, 20});
    expectRect(Ui::rectOf(plain), {100, 100, 400, 200});

    // Without a canvas above it an object lays out against the screen at 1280 x 720, by height.
    Ui::setScreenSize({2560, 1440});
    GameObject& loose = e.scene().create("Loose");
    auto& lr = loose.addComponent<RectTransform>();
    // The height ratio 1440 / 720 doubles the size to 200 x 100. The expected result also relies
    // on the default anchors and pivot being centred: 1280 - 100 = 1180 and 720 - 50 = 670.
    lr.size = {100, 50};
    expectRect(Ui::rectOf(loose), {1180, 670, 200, 100});
}

// ---- Hit-testing --------------------------------------------------------------------------------

TEST_F(UiTest, TheTopmostActiveInteractableControlTakesAPoint) {
    GameObject& over = canvas("Overlay", 1);  // earlier in the scene, but a higher sort order
    placed<Button>(over, "OverlayButton", {350, 0, 50, 50});
    GameObject& c = canvas();
    Button& back = placed<Button>(c, "Back", {0, 0, 400, 400});
    placed<Button>(back.gameObject(), "Child", {20, 300, 40, 40});  // a child draws over its parent
    placed<Button>(c, "Front", {100, 100, 100, 100});
    placed<Button>(c, "Disabled", {300, 300, 50, 50}).interactable = false;
    placed<Button>(c, "Hidden", {0, 0, 50, 50}).gameObject().setActive(false);
    placed<UiImage>(c, "Picture", {0, 100, 50, 50});  // not a raycast target: clicks pass through
    placed<UiImage>(c, "Blocker", {200, 0, 100, 100}).raycastTarget = true;

    // Three points check that an object is passed over instead of swallowing the touch: (25, 25)
    // lies in Hidden, (310, 310) in Disabled and (25, 125) in Picture, and all of them reach Back
    // underneath. (500, 500) lies outside every control.
    struct Case {
        Vec2 p;
        const char* want;
    } cases[] = {
        {{25, 25}, "Back"},  {{150, 150}, "Front"},  {{310, 310}, "Back"},         {{30, 310}, "Child"},
        {{25, 125}, "Back"}, {{250, 50}, "Blocker"}, {{375, 25}, "OverlayButton"}, {{500, 500}, nullptr},
    };
    for (auto& k : cases) {
        UiElement* hit = Ui::elementAt(k.p);
        std::string got = hit ? hit->gameObject().name() : "nothing";
        EXPECT_EQ(got, k.want ? k.want : "nothing") << k.p.x << "," << k.p.y;
    }
    // Moved under the other canvas, the big button covers the small one; a lower sort order for
    // that canvas puts it back underneath.
    auto at = [](Vec2 p) { return Ui::elementAt(p) ? Ui::elementAt(p)->gameObject().name() : "nothing"; };
    // Back now belongs to the canvas with sort order 1, so it beats Front, whose canvas has order
    // 0. At -1 the whole overlay sinks below, and Back is found only where nothing in the other
    // canvas takes the point, as at (25, 25).
    back.gameObject().transform().setParent(&over.transform(), false);
    e.frame(1.0 / 60);
    EXPECT_EQ(at({150, 150}), "Back");
    over.getComponent<Canvas>()->sortOrder = -1;
    e.frame(1.0 / 60);
    EXPECT_EQ(at({150, 150}), "Front");
    EXPECT_EQ(at({25, 25}), "Back");
}

// ---- Buttons ------------------------------------------------------------------------------------

TEST_F(UiTest, AButtonClicksWhenTheFingerIsLiftedOverIt) {
    // The place of the press decides whether the button takes part at all, and the place of the
    // lift decides only whether there is a click. That is why "dragged off" still has a release to
    // match its press, and sliding onto the button from elsewhere yields nothing.
    struct Case {
        const char* what;
        Vec2 down, up;
        bool interactable;
        int presses, releases, clicks;
    } cases[] = {
        {"lifted inside", {150, 130}, {160, 140}, true, 1, 1, 1},
        {"dragged off", {150, 130}, {600, 600}, true, 1, 1, 0},
        {"pressed elsewhere", {600, 600}, {150, 130}, true, 0, 0, 0},
        {"not interactable", {150, 130}, {150, 130}, false, 0, 0, 0},
    };
    GameObject& c = canvas();
    Button& b = placed<Button>(c, "HandButton", {100, 100, 200, 80});
    int presses = 0, releases = 0, clicks = 0;
    b.onPress.addListener([&] { ++presses; });
    b.onRelease.addListener([&] { ++releases; });
    b.onClick.addListener([&] { ++clicks; });
    for (auto& k : cases) {
        SCOPED_TRACE(k.what);
        // The same button serves every row, so only the counters are reset; a press left over from
        // one row would show up in the next.
        presses = releases = clicks = 0;
        b.interactable = k.interactable;
        // The id 7 ties down, move and up to one finger. Pressed state is checked before the move,
        // because afterwards the finger may have left the button.
        Ui::pointerDown(7, k.down);
        EXPECT_EQ(b.isPressed(), k.presses > 0);
        Ui::pointerMove(7, k.up);
        Ui::pointerUp(7, k.up);
        EXPECT_EQ(presses, k.presses);
        EXPECT_EQ(releases, k.releases);
        EXPECT_EQ(clicks, k.clicks);
        EXPECT_FALSE(b.isPressed());
    }
}

TEST_F(UiTest, AHeldButtonThatGoesAwayLetsGoWithoutAClick) {
    GameObject& c = canvas();
    Button& b = placed<Button>(c, "WinchButton", {0, 0, 100, 100});
    int releases = 0, clicks = 0;
    b.onRelease.addListener([&] { ++releases; });
    b.onClick.addListener([&] { ++clicks; });
    // An active button is listed among the input controls under its object's name, which is how
    // scripts address it.
    ASSERT_EQ(Input::controls().find("WinchButton"), &b.control());

    Ui::pointerDown(1, {50, 50});
    // Deactivating has to release the button at once, with no frame in between, and take its
    // control off the list. The later lift then has nothing to end, so the release count stays at
    // 1.
    b.gameObject().setActive(false);
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(b.isPressed());
    EXPECT_EQ(Input::controls().find("WinchButton"), nullptr);
    Ui::pointerUp(1, {50, 50});
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(clicks, 0);

    b.gameObject().setActive(true);
    EXPECT_EQ(Input::controls().find("WinchButton"), &b.control());
    // Greyed out while held: it lets go, but the lift is not a click.
    Ui::pointerDown(1, {50, 50});
    // Here the object stays active and only the flag changes. The test fixes the totals after the
    // lift, one more release and no click, and not the moment at which the release fires.
    b.interactable = false;
    Ui::pointerUp(1, {50, 50});
    EXPECT_EQ(releases, 2);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, AListenerOfADestroyedBehaviourIsNotCalledAndAFailingOneEndsOnlyItself) {
    GameObject& c = canvas();
    Button& b = placed<Button>(c, "B", {0, 0, 10, 10});
    UiProbe& gone = probe();
    int after = 0;
    // Passing the probe as owner ties the listener to its life. The lambda holds a bare reference,
    // so calling it after the probe is destroyed would touch a dead object.
    b.onClick.addListener(gone, [&gone] { ++gone.clicks; });
    b.onClick.addListener([] { throw std::runtime_error("broken handler"); });
    b.onClick.addListener([&] { ++after; });
    destroy(&gone.gameObject());
    e.frame(1.0 / 60);
    // Failures are counted from this point, so the check below covers just what click() adds: one
    // entry for the throwing listener, none for the destroyed owner's. The third listener still
    // runs because the exception is caught for each listener and does not leave click().
    size_t failures = e.failures().size();
    b.click();
    EXPECT_EQ(after, 1);
    ASSERT_EQ(e.failures().size(), failures + 1);
    EXPECT_NE(e.failures().back().find("broken handler"), std::string::npos);
    EXPECT_NE(e.failures().back().find("onClick"), std::string::npos);
}

// ---- Toggles and lists --------------------------------------------------------------------------

TEST_F(UiTest, SettingAToggleInCodeFiresItsHandlersOnlyWhenTheValueChanges) {
    GameObject& c = canvas();
    UiProbe& p = probe();
    Toggle& t = placed<Toggle>(c, "FogToggle", {0, 0, 40, 40});
    // This builds in code the kind of target and method binding that scene data uses. It runs
    // beside the lambda listener, and the toggle's bool reaches the probe's int parameter as 1 or
    // 0.
    Call call;
    call.target.reset(&p.gameObject());
    call.method = "ToggleValueChanged";
    t.onValueChanged.calls.push_back(call);
    std::vector<bool> heard;
    t.onValueChanged.addListener([&](bool on) { heard.push_back(on); });

    t.setIsOn(true);
    t.setIsOn(true);  // unchanged: nothing fires
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_EQ(p.toggleValue, 1);
    // Switching off silently matters for what follows: it makes the later setIsOn(true) a real
    // change, which accounts for the second entry in heard and the second toggleChanges.
    t.setIsOnWithoutNotify(false);
    EXPECT_EQ(heard.size(), 1u);

    // Greyed out: the player's verbs do nothing, code still sets it and fires.
    t.interactable = false;
    // Going through control() counts as the player's input, which interactable blocks. setIsOn()
    // is the code's path and ignores that flag.
    t.control().click();
    t.control().setValue(1);
    EXPECT_FALSE(t.isOn());
    t.setIsOn(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
    EXPECT_EQ(p.toggleChanges, 2);

    t.interactable = true;
    // A tap inverts the current value, so the toggle goes from on to off and the probe hears 0.
    Ui::pointerDown(3, {20, 20});
    Ui::pointerUp(3, {20, 20});
    EXPECT_FALSE(t.isOn());
    EXPECT_EQ(p.toggleValue, 0);
}

TEST_F(UiTest, SettingAListInCodeFiresItsHandlersAndKeepsTheValueAmongTheOptions) {
    GameObject& c = canvas();
    Dropdown& d = placed<Dropdown>(c, "GraphicsList", {0, 0, 200, 40});
    d.options = {"Low", "Medium", "High"};
    std::vector<int> heard;
    d.onValueChanged.addListener([&](int v) { heard.push_back(v); });
    // Values are clamped to 0..2 before being compared with the current one. 99 becomes 2, which
    // is already set, so nothing fires; -5 becomes 0, which is a change. Four calls therefore
    // leave only 2 and 0 in heard.
    d.setValue(2);
    d.setValue(2);
    d.setValue(99);  // kept at the last entry: unchanged
    d.setValue(-5);
    EXPECT_EQ(heard, (std::vector<int>{2, 0}));
    d.setValueWithoutNotify(1);
    EXPECT_EQ(d.value(), 1);
    d.interactable = false;
    // choose() and the control's setValue() both act for the player and are refused while the list
    // is greyed out. The direct setValue(2) below still works and fires.
    d.choose(2);
    d.control().setValue(2);
    EXPECT_EQ(d.value(), 1);
    d.setValue(2);
    EXPECT_EQ(heard, (std::vector<int>{2, 0, 2}));
}

TEST_F(UiTest, AListOpensOnATapAndAChoiceOrATapElsewhereClosesIt) {
    GameObject& c = canvas();
    // This button lies beneath the opened rows, so any tap that leaks through the list would show
    // up in its press and click counters.
    Button& under = placed<Button>(c, "Under", {0, 100, 400, 400});
    Dropdown& d = placed<Dropdown>(c, "DiffList", {100, 50, 200, 40});
    d.options = {"Extreme", "Hard", "Normal", "Easy", "Practice"};
    d.setValueWithoutNotify(2);
    int clicks = 0, changes = 0, presses = 0;
    under.onClick.addListener([&] { ++clicks; });
    under.onPress.addListener([&] { ++presses; });
    d.onValueChanged.addListener([&](int) { ++changes; });

    Ui::pointerDown(1, {150, 70});
    Ui::pointerUp(1, {150, 70});
    ASSERT_TRUE(d.isOpen());
    auto rows = d.rowRects();
    ASSERT_EQ(rows.size(), 5u);
    // Rows start right under the 40-pixel list, so row i begins at 50 + 40 * (i + 1), and row 3 at
    // 210. Tapping 20 pixels further down, at y = 230, picks index 3, "Easy".
    expectRect(rows[3], {100, 50 + 40 * 4, 200, 40});  // below the list, over the button
    Ui::pointerDown(1, {150, rows[3].y + 20});
    Ui::pointerUp(1, {150, rows[3].y + 20});
    EXPECT_FALSE(d.isOpen());
    EXPECT_EQ(d.value(), 3);
    EXPECT_EQ(clicks, 0);

    d.control().click();  // the script opens it too
    ASSERT_TRUE(d.isOpen());
    // The rows cover x from 100 to 300 and end at y = 290, so (390, 480) misses them but is inside
    // Under. Closing the list has to consume the whole touch, which is why not even a press is
    // counted. The single change comes from the earlier row tap.
    Ui::pointerDown(1, {390, 480});  // on the button, outside the list: closes, used up
    Ui::pointerUp(1, {390, 480});
    EXPECT_FALSE(d.isOpen());
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(d.value(), 3);

    // Near the bottom edge the list opens upwards.
    d.gameObject().getComponent<RectTransform>()->position = {100, 650};
    d.open();
    EXPECT_NEAR(d.rowRects()[4].y + 40, 650, 0.01);
}

// ---- Sticks -------------------------------------------------------------------------------------

TEST_F(UiTest, AStickReadsTheFingersOffsetWithinItsRadius) {
    // Offsets have y down and axes have y up, so the vertical sign flips. Beyond the radius only
    // the length is limited: (120, -160) is 200 long and is cut to 100, giving (0.6, 0.8). The
    // dead zone zeroes small readings without rescaling the rest: 30 pixels with a dead zone of
    // 0.2 still reads 0.3, not 0.125.
    struct Case {
        Vec2 offset;  // screen pixels from the centre, y down
        float deadZone;
        Vec2 axes;
    } cases[] = {
        {{0, 0}, 0, {0, 0}},     {{50, 0}, 0, {0.5f, 0}},      {{0, -100}, 0, {0, 1}},
        {{-300, 0}, 0, {-1, 0}}, {{60, 80}, 0, {0.6f, -0.8f}}, {{120, -160}, 0, {0.6f, 0.8f}},
        {{10, 0}, 0.2f, {0, 0}}, {{30, 0}, 0.2f, {0.3f, 0}},
    };
    GameObject& c = canvas();
    Joystick& j = placed<Joystick>(c, "JoystickParent", {0, 420, 300, 300});
    j.radius = 100;
    GameObject& knobObj = e.scene().create("Knob", &j.gameObject());
    RectTransform& knob = knobObj.addComponent<RectTransform>();
    j.knob.reset(&knob);
    // Centre of the stick's rectangle: 0 + 300 / 2 and 420 + 300 / 2. Pressing here first keeps
    // the following move equal to the offset under test.
    Vec2 centre{150, 570};
    for (auto& k : cases) {
        j.deadZone = k.deadZone;
        Ui::pointerDown(1, centre);
        Ui::pointerMove(1, centre + k.offset);
        EXPECT_NEAR(j.axis("Horizontal"), k.axes.x, 1e-4) << k.offset.x << "," << k.offset.y;
        EXPECT_NEAR(j.axis("Vertical"), k.axes.y, 1e-4) << k.offset.x << "," << k.offset.y;
        // The knob moves by the clamped axes times the radius of 100, in layout coordinates where
        // y points down, hence the minus sign.
        EXPECT_NEAR(knob.position.x, k.axes.x * 100, 1e-3);
        EXPECT_NEAR(knob.position.y, -k.axes.y * 100, 1e-3);
        EXPECT_TRUE(j.held());
        Ui::pointerUp(1, centre + k.offset);
        EXPECT_EQ(j.position(), Vec2(0, 0));
        EXPECT_FALSE(j.held());
    }
    // An axis name the stick does not serve is an error; it does not quietly read as 0.
    EXPECT_THROW(j.axis("Mouse X"), std::invalid_argument);
}

TEST_F(UiTest, AFingerOwnsTheStickUntilLiftedAndHeldCallsRunEveryFrame) {
    GameObject& c = canvas();
    UiProbe& p = probe();
    Joystick& j = placed<Joystick>(c, "JoystickParent", {0, 0, 200, 200});
    j.whileHeld.addListener(p, [&p] { p.walk(); });
    j.onRelease.addListener(p, [&p] { p.stopwalk(); });

    // The press is 50 pixels right of the centre (100, 100), which reads as 0.5. Had finger 2
    // taken over, x would be negative, so the check shows that the second finger's moves are
    // ignored.
    Ui::pointerDown(1, {150, 100});
    Ui::pointerDown(2, {50, 100});  // a second finger on a held stick does nothing
    Ui::pointerMove(2, {0, 100});
    EXPECT_NEAR(j.position().x, 0.5f, 1e-4);
    // whileHeld is driven by frames and not by pointer calls: five frames give exactly five walks,
    // and none come from the presses and moves above.
    for (int i = 0; i < 5; ++i) e.frame(1.0 / 60);
    EXPECT_EQ(p.walks, 5);
    Ui::pointerUp(1, {150, 100});
    EXPECT_EQ(p.stops, 1);
    EXPECT_FALSE(j.held());
    // Finger 2 never owned the stick, so lifting it must not fire onRelease again.
    Ui::pointerUp(2, {0, 100});
    e.frame(1.0 / 60);
    EXPECT_EQ(p.walks, 5);
    EXPECT_EQ(p.stops, 1);

    // Deactivated while held: it lets go once.
    Ui::pointerDown(3, {100, 100});
    // onRelease fires during setActive() itself, since no frame runs before the check.
    j.gameObject().setActive(false);
    EXPECT_EQ(p.stops, 2);
    EXPECT_FALSE(j.held());
}

TEST_F(UiTest, AStickCarriedIntoTheNextSceneIsLetGo) {
    GameObject& c = canvas("Hud");
    c.dontDestroyOnLoad();
    Joystick& j = placed<Joystick>(c, "HudStick", {0, 0, 200, 200});
    Ui::pointerDown(1, {150, 100});
    ASSERT_TRUE(j.held());
    // Finger 1 is still down when the scene changes. The canvas and its stick survive as the same
    // objects, so the hold has to be ended explicitly or the stick would stay deflected in the new
    // scene.
    e.loadSceneFile(MORGLA_TEST_DIR "/fixtures/ui_controls.json");
    ASSERT_EQ(find("Hud"), &c);
    EXPECT_FALSE(j.held());
    Ui::pointerDown(2, {150, 100});  // carried objects come after the new scene's: it is on top
    EXPECT_TRUE(j.fingerDown());
}

TEST_F(UiTest, TapsWithinTheWindowCountAsOneSeries) {
    GameObject& c = canvas();
    Joystick& j = placed<Joystick>(c, "JoystickParent", {0, 0, 200, 200});
    j.tapWindow = 0.3f;
    // One tap spans two frames, one with the finger down and one after the lift, so time passes
    // within a series as well as between taps.
    auto tap = [&] {
        Ui::pointerDown(1, {100, 100});
        e.frame(1.0 / 60);
        Ui::pointerUp(1, {100, 100});
        e.frame(1.0 / 60);
    };
    // Rounds to whole frames: 0.1 s is 6 frames, inside the 0.3 s window, and 0.5 s is 30 frames,
    // well past it. The count then drops to 0 by itself, without waiting for another tap.
    auto wait = [&](double s) {
        for (int i = 0; i < std::lround(s * 60); ++i) e.frame(1.0 / 60);
    };
    tap();
    EXPECT_EQ(j.tapCount(), 1);
    wait(0.1);
    tap();
    EXPECT_EQ(j.tapCount(), 2);
    wait(0.1);
    tap();
    EXPECT_EQ(j.tapCount(), 3);
    wait(0.5);
    EXPECT_EQ(j.tapCount(), 0);
    tap();
    EXPECT_EQ(j.tapCount(), 1);
}

TEST_F(UiTest, ALookPadReadsTheDragSpeedAndFallsBackWhenTheFingerStops) {
    GameObject& c = canvas();
    Joystick& pad = placed<Joystick>(c, "LookPad", {640, 0, 640, 720});
    pad.kind = "Pad";
    pad.padSpeed = 1500;
    // Screen positions are now twice the layout's: the pad covers x from 1280 to 2560, so the
    // press at 1600 lands on it.
    Ui::setScreenSize({2560, 1440});  // two screen pixels per reference pixel
    Ui::pointerDown(4, {1600, 700});
    Ui::pointerMove(4, {1620, 690});
    e.frame(1.0 / 60);
    // 10 reference pixels right and 5 up in 1/60 s: 600 and 300 px/s of 1500.
    EXPECT_NEAR(pad.dragDelta().x, 10, 1e-3);
    EXPECT_NEAR(pad.dragDelta().y, 5, 1e-3);
    EXPECT_NEAR(pad.axis("Horizontal"), 0.4f, 1e-4);
    EXPECT_NEAR(pad.axis("Vertical"), 0.2f, 1e-4);
    Ui::pointerMove(4, {1720, 690});  // 50 px in a frame: 3000 px/s, more than a full deflection
    e.frame(1.0 / 60);
    EXPECT_NEAR(pad.axis("Horizontal"), 1, 1e-4);
    // A frame without movement means a drag speed of 0. The deflection disappears, yet the pad
    // stays held because the finger is still down.
    e.frame(1.0 / 60);
    EXPECT_EQ(pad.position(), Vec2(0, 0));
    EXPECT_TRUE(pad.held());
    Ui::pointerUp(4, {1720, 690});
    EXPECT_FALSE(pad.held());
}

// ---- Immediate-mode slider ----------------------------------------------------------------------

TEST_F(UiTest, TheSliderFollowsAFingerOnItsTrackAndStaysInRange) {
    const Rect r{100, 100, 400, 40};
    const float thumb = 40;
    float v = 150;
    // The slider keeps no value of its own: the caller passes v in and stores what comes back.
    // Calling it once after each engine frame is what lets it see that frame's pointer state.
    auto frame = [&] {
        e.frame(1.0 / 60);
        v = Ui::slider(r, v, 10, 600, thumb);
    };
    frame();
    EXPECT_FLOAT_EQ(v, 150);
    // The thumb's centre travels from x = 120 to x = 480.
    Ui::pointerDown(1, {300, 120});
    frame();
    EXPECT_NEAR(v, 305, 1e-3);
    Ui::pointerMove(1, {480, 500});  // off the track: it still follows along x
    frame();
    EXPECT_NEAR(v, 600, 1e-3);
    // The finger moves and lifts before the slider is called again. The value still drops from 600
    // to 10, so a drag that finished between two calls is applied and not lost.
    Ui::pointerMove(1, {50, 120});
    Ui::pointerUp(1, {120, 120});  // let go within one frame: the last place counts
    frame();
    EXPECT_NEAR(v, 10, 1e-3);
    frame();
    // The track spans y from 100 to 140, so this press misses it. Judged by x alone it would have
    // set 305.
    Ui::pointerDown(2, {300, 300});  // a press elsewhere does nothing to it
    frame();
    Ui::pointerUp(2, {300, 300});
    EXPECT_NEAR(v, 10, 1e-3);
    // The range also applies to the value passed in: 9999 comes back as 600 with no finger
    // involved.
    v = 9999;
    frame();
    EXPECT_FLOAT_EQ(v, 600);
}

TEST_F(UiTest, ANamedSliderIsAControlWhileItIsCalled) {
    UiStyle track{{}, {0.2f, 0.2f, 0.2f, 1}}, thumb{{}, {1, 1, 1, 1}};
    float v = 150;
    // The script aims at the slider by the name passed to Ui::slider. At 0.05 s, the third frame,
    // it sets 420, and the remaining calls up to the sixth frame leave room for the value to be
    // returned.
    e.setInputScript(parseInputScript("0.05 value SensitivitySlider 420\n", "test"));
    for (int i = 0; i < 6; ++i) {
        e.frame(1.0 / 60);
        v = Ui::slider({0, 0, 300, 30}, v, 10, 600, 20, track, thumb, "SensitivitySlider");
    }
    EXPECT_FLOAT_EQ(v, 420);
    EXPECT_NE(Input::controls().find("SensitivitySlider"), nullptr);
    // Nothing but the call keeps a named slider listed. Two frames without one are enough for its
    // control to be gone.
    e.frame(1.0 / 60);
    e.frame(1.0 / 60);
    EXPECT_EQ(Input::controls().find("SensitivitySlider"), nullptr);
}

// ---- Fades --------------------------------------------------------------------------------------

TEST_F(UiTest, CrossFadeAlphaRunsOnGameTimeOrUnscaledTime) {
    // Each fade goes from 1 to 0 in one second, so 30 frames reach 0.5. At time scale 0.5, 60
    // frames are half a second of game time and give the same. With the scale at 0 the fade stands
    // still but still counts as fading, unless it ignores the scale. The 61st frame leaves room
    // for rounding in the sum of steps.
    struct Case {
        float timeScale;
        bool ignoreTimeScale;
        int frames;
        float alpha;
        bool fading;
    } cases[] = {
        {1, false, 30, 0.5f, true}, {1, false, 61, 0, false},      {0, false, 30, 1, true},
        {0, true, 30, 0.5f, true},  {0.5f, false, 60, 0.5f, true},
    };
    GameObject& c = canvas();
    UiImage& black = placed(c, "blackScreenTexture", {0, 0, 1280, 720});
    for (auto& k : cases) {
        // Some rows end with a fade still running, so the crossFadeAlpha call below must replace
        // it and start from the alpha set here.
        black.color.a = 1;
        e.setTimeScale(k.timeScale);
        black.crossFadeAlpha(0, 1, k.ignoreTimeScale);
        for (int i = 0; i < k.frames; ++i) e.frame(1.0 / 60);
        EXPECT_NEAR(black.color.a, k.alpha, 1e-3)
            << "scale " << k.timeScale << " ignore " << k.ignoreTimeScale;
        EXPECT_EQ(black.fading(), k.fading);
    }
    e.setTimeScale(1);
    black.color.a = 1;
    // A duration of 0 applies the target immediately, without waiting for a frame.
    black.crossFadeAlpha(0.2f, 0, false);
    EXPECT_FLOAT_EQ(black.color.a, 0.2f);

    // A fade pauses while its image is hidden; a new fade replaces a running one.
    black.crossFadeAlpha(1, 1, false);
    for (int i = 0; i < 15; ++i) e.frame(1.0 / 60);
    black.gameObject().setActive(false);
    for (int i = 0; i < 60; ++i) e.frame(1.0 / 60);
    EXPECT_NEAR(black.color.a, 0.4f, 1e-3);
    black.gameObject().setActive(true);
    // The new fade starts from the current 0.4, and 15 of its 30 frames bring it half way to 0,
    // which is 0.2.
    black.crossFadeAlpha(0, 0.5f, false);
    for (int i = 0; i < 15; ++i) e.frame(1.0 / 60);
    EXPECT_NEAR(black.color.a, 0.2f, 1e-3);
}

// ---- Drawing and text ---------------------------------------------------------------------------

TEST_F(UiTest, FilledImagesDrawTheFilledPartOfTheirRectangleAndPicture) {
    // The rectangle and the uv range are cut by the same share, so the picture is cropped and not
    // squeezed. Origin 0 fills from the left or the bottom, 1 from the right or the top: a quarter
    // from the right is 50 pixels starting at 100 + 150 = 250, with uv from 0.75. "None" ignores
    // the amount.
    struct Case {
        const char* method;
        int origin;
        float amount;
        Rect rect, uv;
    } cases[] = {
        {"None", 0, 0.3f, {100, 100, 200, 40}, {0, 0, 1, 1}},
        {"Horizontal", 0, 0.25f, {100, 100, 50, 40}, {0, 0, 0.25f, 1}},
        {"Horizontal", 1, 0.25f, {250, 100, 50, 40}, {0.75f, 0, 0.25f, 1}},
        {"Vertical", 0, 0.5f, {100, 120, 200, 20}, {0, 0.5f, 1, 0.5f}},
        {"Vertical", 1, 0.5f, {100, 100, 200, 20}, {0, 0, 1, 0.5f}},
    };
    GameObject& c = canvas();
    UiImage& bar = placed(c, "removeBar", {100, 100, 200, 40});
    for (auto& k : cases) {
        SCOPED_TRACE(std::string(k.method) + " " + std::to_string(k.origin));
        bar.fillMethod = k.method;
        bar.fillOrigin = k.origin;
        bar.fillAmount = k.amount;
        RecordingPainter p;
        drawScreenControls(p);
        ASSERT_EQ(p.quads.size(), 1u);
        expectRect(p.quads[0].r, k.rect);
        expectRect(p.quads[0].uv, k.uv, 1e-5f);
    }
    bar.fillMethod = "Horizontal";
    // An empty fill must give no quad at all, not one of zero width.
    bar.fillAmount = 0;
    RecordingPainter empty;
    drawScreenControls(empty);
    EXPECT_TRUE(empty.quads.empty());
}

TEST_F(UiTest, ControlsDrawInOrderWithTheirImagesTintedByState) {
    // Created first but sorted highest, so its quad has to come last. Its texture name identifies
    // it in the recording.
    GameObject& top = canvas("Top", 5);
    UiImage& onTop = placed(top, "OnTop", {0, 0, 10, 10});
    onTop.sprite.name = "logo";
    GameObject& c = canvas();
    UiImage& first = placed(c, "First", {0, 0, 10, 10});
    first.color = {1, 0, 0, 1};
    UiImage& second = placed(c, "Second", {0, 0, 10, 10});
    // The button shares its object with the image and colours it: white times the pressed colour
    // gives 0.5 grey. First lies underneath and keeps its own colour.
    Button& b = second.gameObject().addComponent<Button>();
    b.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    UiImage& hidden = placed(c, "Hidden", {0, 0, 10, 10});
    hidden.color.a = 0;

    // All the images overlap at (5, 5). Images are not raycast targets by default, so the press
    // passes through OnTop to the button. Drawing has to happen before the lift, while the button
    // is still pressed.
    Ui::pointerDown(1, {5, 5});
    RecordingPainter p;
    drawScreenControls(p);
    Ui::pointerUp(1, {5, 5});
    ASSERT_EQ(p.quads.size(), 3u);  // the transparent one draws nothing
    EXPECT_EQ(p.quads[0].c, first.color);
    EXPECT_EQ(p.quads[1].c, (Color{0.5f, 0.5f, 0.5f, 1}));  // white, pressed
    EXPECT_EQ(p.quads[2].texture, "logo");
    (void)onTop;
}

// Starts inside out, so the first glyph sets all four edges. With no glyphs, quads stays 0 and the
// edges mean nothing.
struct Box {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    int quads = 0;
};
// Finds the area that the drawn glyphs cover together. The atlas is recognised by its width alone,
// and texture quads are skipped because their image is null.
Box glyphBox(const RecordingPainter& p) {
    Box b;
    for (auto& q : p.quads) {
        if (!q.image || q.image->width != 1024) continue;  // glyphs come from the atlas
        ++b.quads;
        b.left = std::min(b.left, q.r.x);
        b.top = std::min(b.top, q.r.y);
        b.right = std::max(b.right, q.r.x + q.r.w);
        b.bottom = std::max(b.bottom, q.r.y + q.r.h);
    }
    return b;
}

TEST_F(UiTest, TextIsDrawnFromTheGlyphAtlasAlignedInItsRectangle) {
    GameObject& c = canvas();
    Text& t = placed<Text>(c, "Title", {100, 100, 600, 200});
    t.text = "Dag 1";
    t.fontSize = 40;
    struct Case {
        const char* alignment;
        float h, v;  // where the glyphs' box sits: 0 start, 0.5 centre, 1 end
    } cases[] = {
        {"UpperLeft", 0, 0},      {"UpperCenter", 0.5f, 0}, {"MiddleCenter", 0.5f, 0.5f},
        {"MiddleRight", 1, 0.5f}, {"LowerLeft", 0, 1},      {"LowerRight", 1, 1},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.alignment);
        t.alignment = k.alignment;
        RecordingPainter p;
        drawScreenControls(p);
        Box b = glyphBox(p);
        // This must stop the row on a mismatch, because the alignment sums below make no sense on
        // an empty or partial box.
        ASSERT_EQ(b.quads, 4);  // "Dag1": the space draws nothing
        // Slack is the room left around the glyphs, and alignment decides what share of it goes
        // before them. A box 100 wide would leave 500, so centring would put its left edge 250
        // from the rectangle's edge.
        float slackX = 600 - (b.right - b.left), slackY = 200 - (b.bottom - b.top);
        EXPECT_NEAR(b.left - 100, slackX * k.h, 6);
        // Line metrics (ascent above the capitals, descent below the "g") leave some slack.
        EXPECT_NEAR(b.top - 100, slackY * k.v, 14);
        EXPECT_GE(b.left, 100);
        EXPECT_LE(b.right, 700);
    }
    // The glyphs' pictures are in the atlas.
    RecordingPainter p;
    drawScreenControls(p);
    // The first quad is the "D", the first character of the text.
    const auto& q = p.quads[0];
    const Image& atlas = *q.image;
    // Texture coordinates times the atlas size give the glyph's first texel. The loops then use
    // the quad's size as a texel count, which holds because the canvas scale is 1 here.
    int x0 = std::lround(q.uv.x * atlas.width), y0 = std::lround(q.uv.y * atlas.height);
    int covered = 0;
    // Each texel has four bytes, and offset 3 is its alpha. The comparison adds 1 for each texel
    // that is more than half opaque.
    for (int y = y0; y < y0 + static_cast<int>(q.r.h); ++y)
        for (int x = x0; x < x0 + static_cast<int>(q.r.w); ++x)
            covered += atlas.rgba[(static_cast<size_t>(y) * atlas.width + x) * 4 + 3] > 128;
    EXPECT_GT(covered, q.r.w * q.r.h * 0.15f);  // the "D" covers a good part of its box
}

TEST_F(UiTest, TextWrapsAtWordsWithinItsWidth) {
    GameObject& c = canvas();
    Text& t = placed<Text>(c, "Hint", {0, 0, 220, 400});
    t.text = "You need something to open this door with";
    t.fontSize = 24;
    RecordingPainter p;
    drawScreenControls(p);
    Box b = glyphBox(p);
    // One pixel beyond the 220 width is allowed for rounding.
    EXPECT_LE(b.right, 221);
    const float lineHeight = measureText("a", 24).y;
    std::set<int> lines;
    // Dividing a glyph's vertical middle by the line height and truncating gives its line number.
    // Using the middle keeps tall letters and descenders on the right line. This works because the
    // text's rectangle starts at y = 0.
    for (auto& q : p.quads) lines.insert(static_cast<int>((q.r.y + q.r.h / 2) / lineHeight));
    EXPECT_GE(lines.size(), 3u);
    t.wrap = false;
    RecordingPainter one;
    drawScreenControls(one);
    EXPECT_GT(glyphBox(one).right, 300);

    // Lines break between words: each of these lines holds one word.
    t.wrap = true;
    t.text = "aaaa bbbb cccc";
    // The width fits one word and half of the next. Breaking inside a word would put six glyphs on
    // the first line, where breaking at spaces gives four on each of three lines.
    t.gameObject().getComponent<RectTransform>()->size.x = measureText("aaaa bb", 24).x + 1;
    RecordingPainter words;
    drawScreenControls(words);
    std::map<int, int> perLine;
    for (auto& q : words.quads) ++perLine[static_cast<int>((q.r.y + q.r.h / 2) / lineHeight)];
    EXPECT_EQ(perLine, (std::map<int, int>{{0, 4}, {1, 4}, {2, 4}}));

    Vec2 a = measureText("a", 24), ab = measureText("ab", 24), two = measureText("a\na", 24);
    EXPECT_GT(ab.x, a.x);
    EXPECT_NEAR(two.y, 2 * a.y, 1e-3);
    // The preferred width is that of the unwrapped text, even though the object is now too narrow
    // for it and wrapping is on.
    EXPECT_NEAR(t.preferredSize().x, measureText(t.text, 24).x, 1e-3);
}

// ---- Scene data and the input script ------------------------------------------------------------

TEST_F(UiTest, TheInputScriptDrivesAButtonAToggleAListAndAStickHeadless) {
    e.loadSceneFile(MORGLA_TEST_DIR "/fixtures/ui_controls.json");
    e.setInputScript(readInputScript(MORGLA_TEST_DIR "/fixtures/ui_script.txt"));
    auto* p = find("Probe")->getComponent<UiProbe>();
    auto* stick = find("JoystickParent")->getComponent<Joystick>();
    auto* knob = find("Knob")->getComponent<RectTransform>();
    Vec2 knobAt{0, 0};
    for (int f = 0; f < 60; ++f) {
        e.frame(1.0 / 60);
        // Frame index 26 ends at 27 / 60 = 0.45 s, in the middle of the hold from 0.4 s to 0.5 s.
        // It has to be sampled then, because the stick is back at its centre by the end.
        if (f == 26) knobAt = knob->position;
    }
    // Each scripted click runs the full sequence of press, release and click, so the three counts
    // agree.
    EXPECT_EQ(p->clicks, 2);
    EXPECT_EQ(p->presses, 2);
    EXPECT_EQ(p->releases, 2);
    EXPECT_EQ(p->toggleValue, 1);
    EXPECT_TRUE(find("MusicToggle")->getComponent<Toggle>()->isOn());
    EXPECT_EQ(p->listValue, 4);
    EXPECT_EQ(find("DifficultyList")->getComponent<Dropdown>()->value(), 4);
    EXPECT_EQ(p->walks, 6);  // held from 0.4 s to 0.5 s: six frames
    EXPECT_EQ(p->stops, 1);
    EXPECT_EQ(stick->position(), Vec2(0, 0));
    // Half right and fully up is a deflection longer than 1, so axes set by a script are not
    // limited to the circle that holds a finger's offset.
    EXPECT_NEAR(knobAt.x, 50, 1e-3);  // half of the 100 px radius to the right, all of it up
    EXPECT_NEAR(knobAt.y, -100, 1e-3);
    EXPECT_TRUE(e.failures().empty());
}

TEST_F(UiTest, TheDemoSceneShowsWhatItsControlsReport) {
    addSceneDir(MORGLA_DEMO_SCENES);
    e.loadScene("UiDemo");
    // Everything fires by 0.1 s, and the 12 frames last 0.2 s, which leaves time for the readout
    // to catch up. The script never lets go of the stick, so the readout still says "held".
    e.setInputScript(
        parseInputScript("0.05 click DemoButton\n"
                         "0.1  value DemoList 4\n"
                         "0.1  value DemoToggle 0\n"
                         "0.1  axis  JoystickParent 1 0\n"
                         "0.1  value DemoSlider 300\n",
                         "demo"));
    for (int i = 0; i < 12; ++i) e.frame(1.0 / 60);
    const std::string& shown = find("Readout")->getComponent<Text>()->text;
    for (const char* line : {"Button clicks: 1", "Toggle: off (changed 1 times)", "List: Practice",
                             "Stick: (1.00, 0.00) held", "Slider: 300"})
        EXPECT_NE(shown.find(line), std::string::npos) << line << " in:\n" << shown;
    EXPECT_TRUE(e.failures().empty());
}

TEST_F(UiTest, BadControlDataIsReportedWithTheFileObjectAndField) {
    // Each row breaks one thing in the component, and the expected text names the field, or the
    // target, that is wrong. In the Dropdown row two options allow only 0 and 1, so a value of 2
    // is one past the end.
    struct Case {
        const char* component;
        const char* message;
    } cases[] = {
        {R"({"type": "Button", "onClick": [{"target": "Probe", "method": "NoSuchMethod"}]})",
         "onClick: no method \"NoSuchMethod\" on \"Probe\""},
        {R"({"type": "Toggle", "onValueChanged": [{"target": "Probe", "component": "Canvas", "method": "x"}]})",
         "\"Probe\" has no component \"Canvas\""},
        {R"({"type": "Text", "alignment": "Centre"})", "alignment: \"Centre\""},
        {R"({"type": "Joystick", "kind": "Wheel"})", "kind: \"Wheel\" is not Stick or Pad"},
        {R"({"type": "UiImage", "fillMethod": "Radial360"})", "fillMethod: \"Radial360\""},
        {R"({"type": "Dropdown", "options": ["a", "b"], "value": 2})", "value: 2 is not an entry"},
        {R"({"type": "UiImage", "sprite": "no_such_picture"})", "no texture named \"no_such_picture\""},
    };
    auto dir = std::filesystem::temp_directory_path() / "morgla_ui_bad";
    std::filesystem::create_directories(dir);
    for (auto& k : cases) {
        auto file = dir / "bad.json";
        // The stream is a temporary that is destroyed at the end of this statement, so the file is
        // flushed and closed before it is loaded. The scene includes a valid Probe, so the event
        // rows fail on the method or component and not on a missing target.
        std::ofstream(file)
            << R"({"scene": "Bad", "objects": [ { "name": "Probe", "components": [{"type": "UiProbe"}] },
            { "name": "Menu", "children": [ { "name": "Control", "components": [ )"
            << k.component << "] } ] } ] }";
        try {
            e.loadSceneFile(file);
            // A scene that loads without an error fails the test, but the remaining rows still
            // run.
            ADD_FAILURE() << "loaded: " << k.component;
        } catch (const LoadError& err) {
            std::string text = err.what();
            // The message has to begin its location with the file and the object's full path,
            // parent first, so that a nested object can be found.
            EXPECT_NE(text.find(file.string() + ": Menu/Control"), std::string::npos) << text;
            EXPECT_NE(text.find(k.message), std::string::npos) << text;
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace morgla
