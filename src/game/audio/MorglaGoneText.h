#pragma once

#include "engine/scene.h"

namespace morgla {

// A notice ("Morgla is gone for a while") shown for five seconds once `textOnOff` is set. The
// behaviour stays on an active object and shows and hides `text`, the notice's picture (a child,
// never the behaviour's own object, or it could not show it again).
#define MorglaGoneText_FIELDS(X) \
    X(bool, textOnOff, false)    \
    X(float, timer, 0)           \
    X(Ref<GameObject>, text, )
class MorglaGoneText : public Behaviour {
  public:
    MORGLA_FIELDS(MorglaGoneText)

    void update() override;
    void check(std::vector<std::string>& problems) const override;
};

}  // namespace morgla
