#pragma once

#include "engine/scene.h"

namespace morgla {

// When the menu scene starts: time runs and sound is heard again, so a game left while paused
// does not leave the menu frozen or silent.
class backToMenu : public Behaviour {
  public:
    void start() override;
    static void declare(ClassDecl<backToMenu>&) {}
};

}  // namespace morgla
