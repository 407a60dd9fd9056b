#pragma once

#include "engine/scene.h"

namespace morgla {

// A music source that plays as soon as it is created. `fadeUp` and `fadeDown` are one step of a
// fade (0.2 × the frame time, for a caller to repeat each frame); `stopAudio` stops it.
// Place it after the object's AudioSource.
class PlayMusic : public Behaviour {
  public:
    void awake() override;
    void fadeUp();
    void fadeDown();
    void stopAudio();
    static void declare(ClassDecl<PlayMusic>& d);
};

}  // namespace morgla
