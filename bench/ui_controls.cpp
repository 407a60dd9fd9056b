// Cost of the screen controls per frame: a menu-sized canvas of buttons with labels, a stick and
// a look pad, with two fingers moving, laid out, hit-tested and drawn into a painter that only
// counts quads; and laying out a paragraph of text.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/ui.h"

using namespace morgla;

namespace {

class CountingPainter : public Painter {
  public:
    // The fixed size gives each run the same screen to lay the controls out on, so the figures do
    // not depend on a display.
    Vec2 screenSize() const override { return {1920, 1080}; }
    void quad(const Rect&, const Color&, const Image*, Rect) override { ++quads; }
    void quad(const Rect&, const Color&, const TextureAsset&, Rect) override { ++quads; }
    void pushClip(const Rect&) override {}
    void popClip() override {}
    long quads = 0;
};

// Anchors and pivot all sit at (0, 0), so `pos` is a plain offset from the parent's corner and
// `size` is taken as given, with no stretching.
RectTransform& place(GameObject& o, Vec2 pos, Vec2 size) {
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.position = pos;
    rt.size = size;
    return rt;
}

void BM_FrameWithControls(benchmark::State& state) {
    Engine e;
    e.installSystems();
    GameObject& canvas = e.scene().create("Canvas");
    canvas.addComponent<Canvas>();
    const int buttons = static_cast<int>(state.range(0));
    for (int i = 0; i < buttons; ++i) {
        GameObject& b = e.scene().create("Button" + std::to_string(i), &canvas);
        // Ten buttons to a row: the integer division gives the row, the remainder the column.
        // Button 23 is column 3 of row 2, so it goes to (400, 140).
        place(b, {40.0f + (i % 10) * 120, 40.0f + (i / 10) * 50}, {110, 44});
        b.addComponent<UiImage>();
        b.addComponent<Button>().onClick.addListener([] {});
        GameObject& label = e.scene().create("Label", &b);
        Text& t = label.addComponent<Text>();
        t.text = "Option " + std::to_string(i);
        t.alignment = "MiddleCenter";
    }
    GameObject& stick = e.scene().create("JoystickParent", &canvas);
    place(stick, {40, 480}, {200, 200});
    stick.addComponent<Joystick>();
    GameObject& pad = e.scene().create("LookPad", &canvas);
    place(pad, {640, 0}, {640, 720});
    pad.addComponent<Joystick>().kind = "Pad";

    CountingPainter painter;
    long frame = 0;
    // Fingers 1 and 2 go down once, before timing starts, and stay down, so the moves in the loop
    // are drags of held controls.
    Ui::pointerDown(1, {210, 840});
    Ui::pointerDown(2, {1400, 500});
    for (auto _ : state) {
        ++frame;
        // Runs through 0 to 39 and round again, so the fingers keep moving but stay near their
        // starts: finger 1 reaches (249, 801) at most, finger 2 (1517, 500).
        float wobble = static_cast<float>(frame % 40);
        Ui::pointerMove(1, {210 + wobble, 840 - wobble});
        Ui::pointerMove(2, {1400 + wobble * 3, 500});
        Ui::pointerDown(3, {100, 60});  // a tap on the first button
        Ui::pointerUp(3, {100, 60});
        e.frame(1.0 / 60);
        drawScreenControls(painter);
    }
    // Painter and frame count are both local to this call, so the average holds for however many
    // iterations the library picks.
    state.counters["quads/frame"] = static_cast<double>(painter.quads) / static_cast<double>(frame);
}
BENCHMARK(BM_FrameWithControls)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_TextParagraph(benchmark::State& state) {
    Engine e;
    e.installSystems();
    const std::string text =
        "The door is locked. You need something to open it with; look in the drawers of the kitchen, "
        "under the beds and in the cellar, but be quiet: Morgla hears every step on the creaking floor.";
    // Without DoNotOptimize the unused result could let the compiler drop the call being timed.
    for (auto _ : state) benchmark::DoNotOptimize(measureText(text, static_cast<float>(state.range(0))));
}
BENCHMARK(BM_TextParagraph)->Arg(24)->Arg(48)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
