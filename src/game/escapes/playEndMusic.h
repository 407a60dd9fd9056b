#pragma once

#include "engine/scene.h"

namespace morgla {

// The closing music: `play` starts the object's own audio source from the start. The closing
// film's clips may call it.
class playEndMusic : public Behaviour {
  public:
    void play();
    static void declare(ClassDecl<playEndMusic>& d);
};

}  // namespace morgla
