#pragma once

#include "engine/scene.h"

namespace morgla {

class AudioSource;

// The winch's creak: it plays while the winch turns and stops when it does.
#define vevarBrunnLjud_FIELDS(X)       \
    X(Ref<AudioSource>, audioSource, ) \
    X(SoundAsset, vevLjud, )           \
    X(bool, PlayerVevar, false)        \
    X(bool, soundPlaying, false)
class vevarBrunnLjud : public Behaviour {
  public:
    MORGLA_FIELDS(vevarBrunnLjud)

    void update() override;
    void vevar();
    void vevarInte();
    static void declare(ClassDecl<vevarBrunnLjud>& d);
};

}  // namespace morgla
