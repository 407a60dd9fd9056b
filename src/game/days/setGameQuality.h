#pragma once

#include "engine/scene.h"

namespace morgla {

// Applies the graphics quality stored under "graphSettings" when its scene starts:
// 0 (medium) -> level 1, 1 (low) -> level 0, 2 (high) -> level 2; any other value leaves it alone.
class setGameQuality : public Behaviour {
  public:
    void start() override;
    static int levelFor(int graphSettings);
    static void declare(ClassDecl<setGameQuality>&) {}
};

}  // namespace morgla
