#pragma once

#include "engine/scene.h"

namespace morgla {

// A music source that obeys the stored music switch: it plays when created, and each time it is
// switched on again (the in-game music switch turns its holder off and on), if "musikOnOff" is 0,
// and is stopped otherwise. `turnOn` and `turnOff` store the switch and play or stop.
// Place it after the object's AudioSource.
#define stopMusik_FIELDS(X) X(int, musicOnOff, 1)
class stopMusik : public Behaviour {
  public:
    MORGLA_FIELDS(stopMusik)

    void onEnable() override;
    void turnOn();
    void turnOff();
    static void declare(ClassDecl<stopMusik>& d);
};

}  // namespace morgla
