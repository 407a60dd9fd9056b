#pragma once

#include "engine/scene.h"
#include "engine/ui.h"

namespace morgla {

// A notice ("Morgla is gone for a while") shown for five seconds once `textOnOff` is set. The
// notice's image is switched on and off, not its object, so the behaviour keeps running on it.
class MorglaGoneText : public Behaviour {
  public:
    bool textOnOff = false;
    float timer = 0;
    Ref<UiImage> text;

    void update() override;
    static void declare(ClassDecl<MorglaGoneText>& d);
};

}  // namespace morgla
