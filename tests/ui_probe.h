// A behaviour that counts the calls screen controls make to it (bound in fixture scenes).
#pragma once

#include "engine/input.h"
#include "engine/scene.h"

namespace morgla {

// Tallies the calls that controls make and keeps the latest value passed, so a test can check both
// how often something fired and what it reported. Handlers are reached by name through declare(),
// or directly from listener lambdas.
class UiProbe : public Behaviour {
  public:
    int clicks = 0, presses = 0, releases = 0;
    // -1 marks a value not reported yet, so a first report of 0 can still be told from no report.
    int toggleValue = -1, toggleChanges = 0;
    int listValue = -1, listChanges = 0;
    int walks = 0, stops = 0;
    std::string lastPressed;  // the last input seen pressed in a frame

    void update() override {
        // A frame without a press leaves the previous name in place.
        if (std::string k = Input::firstPressedInput(); !k.empty()) lastPressed = k;
    }

    void Clicked() { ++clicks; }
    void Pressed() { ++presses; }
    void Released() { ++releases; }
    void ToggleValueChanged(int v) {
        toggleValue = v;
        ++toggleChanges;
    }
    void ListChanged(int v) {
        listValue = v;
        ++listChanges;
    }
    void walk() { ++walks; }
    void stopwalk() { ++stops; }

    // Binding is by these strings: a Call whose method is "ToggleValueChanged" finds its handler
    // here, so renaming one breaks whatever refers to it.
    static void declare(ClassDecl<UiProbe>& d) {
        d.field("clicks", &UiProbe::clicks);
        d.field("presses", &UiProbe::presses);
        d.field("releases", &UiProbe::releases);
        d.field("toggleValue", &UiProbe::toggleValue);
        d.field("toggleChanges", &UiProbe::toggleChanges);
        d.field("listValue", &UiProbe::listValue);
        d.field("listChanges", &UiProbe::listChanges);
        d.field("walks", &UiProbe::walks);
        d.field("stops", &UiProbe::stops);
        d.field("lastPressed", &UiProbe::lastPressed);
        d.method("Clicked", &UiProbe::Clicked);
        d.method("Pressed", &UiProbe::Pressed);
        d.method("Released", &UiProbe::Released);
        d.method("ToggleValueChanged", &UiProbe::ToggleValueChanged);
        d.method("ListChanged", &UiProbe::ListChanged);
        d.method("walk", &UiProbe::walk);
        d.method("stopwalk", &UiProbe::stopwalk);
    }
};

}  // namespace morgla
