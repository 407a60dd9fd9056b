// The panel of the "UiDemo" scene: shows what its controls report and draws a slider, so every
// kind of screen control can be seen and tried in one place.
#include <cstdio>

#include "engine/engine.h"
#include "engine/ui.h"

namespace morgla {

#define UiDemoPanel_FIELDS(X)  \
    X(Ref<Text>, readout, )    \
    X(Ref<Toggle>, toggle, )   \
    X(Ref<Dropdown>, list, )   \
    X(Ref<Joystick>, stick, )  \
    X(Ref<Joystick>, look, )   \
    X(float, sliderValue, 150) \
    X(int, clicks, 0)          \
    X(int, toggleChanges, 0)
class UiDemoPanel : public Behaviour {
  public:
    MORGLA_FIELDS(UiDemoPanel)

    void Clicked() { ++clicks; }

    void awake() override {
        // A listener added in code, as game behaviours do when they are created.
        toggle->onValueChanged.addListener(*this, [this](bool) { ++toggleChanges; });
    }

    void update() override {
        Vec2 s = Ui::screenSize();
        sliderValue = Ui::slider({s.x * 0.35f, s.y * 0.86f, s.x * 0.5f, s.y * 0.06f}, sliderValue, 10, 600,
                                 s.x * 0.03f, UiStyle{{}, {0.3f, 0.3f, 0.35f, 0.9f}},
                                 UiStyle{{}, {0.95f, 0.8f, 0.3f, 1}}, "DemoSlider");
        if (!readout) return;
        auto axes = [](const Joystick* j) {
            char b[64];
            Vec2 p = j ? j->position() : Vec2{0, 0};
            std::snprintf(b, sizeof b, "(%.2f, %.2f)%s", p.x, p.y, j && j->held() ? " held" : "");
            return std::string(b);
        };
        std::string option = list && list->value() < static_cast<int>(list->options.size())
                                 ? list->options[static_cast<size_t>(list->value())]
                                 : "-";
        readout->text = "Button clicks: " + std::to_string(clicks) +
                        "\nToggle: " + (toggle && toggle->isOn() ? "on" : "off") + " (changed " +
                        std::to_string(toggleChanges) + " times)\nList: " + option +
                        "\nStick: " + axes(stick.get()) + "\nLook pad: " + axes(look.get()) +
                        "\nSlider: " + std::to_string(static_cast<int>(sliderValue));
    }

    static void declare(ClassDecl<UiDemoPanel>& d) {
        declareFields(d);
        d.method("Clicked", &UiDemoPanel::Clicked);
    }
};

MORGLA_REGISTER(UiDemoPanel)

}  // namespace morgla
