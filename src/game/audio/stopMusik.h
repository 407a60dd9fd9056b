#pragma once

#include "engine/scene.h"

namespace morgla {

// A music source that obeys the stored music switch: it plays when created, and each time it is
// switched on again (the in-game music switch turns its holder off and on), if "musikOnOff" is 0,
// and is stopped otherwise. `turnOn` and `turnOff` store the switch and play or stop.
// Place it after the object's AudioSource.
class stopMusik : public Behaviour {
  public:
    int musicOnOff = 1;

    void onEnable() override;
    void turnOn();
    void turnOff();
    static void declare(ClassDecl<stopMusik>& d);
};

}  // namespace morgla
