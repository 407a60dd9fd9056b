#pragma once

#include "engine/scene.h"

namespace morgla {

// A notice ("Morgla is gone for a while") shown for five seconds once `textOnOff` is set. The
// behaviour stays on an active object and shows and hides `text`, the notice's picture (a child,
// never the behaviour's own object, or it could not show it again).
class MorglaGoneText : public Behaviour {
  public:
    bool textOnOff = false;
    float timer = 0;
    Ref<GameObject> text;

    void update() override;
    void check(std::vector<std::string>& problems) const override;
    static void declare(ClassDecl<MorglaGoneText>& d);
};

}  // namespace morgla
