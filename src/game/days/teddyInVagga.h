#pragma once

#include <string>

#include "engine/render.h"
#include "engine/scene.h"

namespace morgla {

// The cradle in the nursery. A teddy laid in it while Morgla is not catching the player fades
// away, the ghost (`ombrel`) appears, Morgla is sent back to her start unless a dart has her, the
// teddy is no longer put back on later days, and the store remembers it ("teddyInPlace").
#define teddyInVagga_FIELDS(X)                                                    \
    X(Ref<GameObject>, ombrel, )                                                  \
    X(Ref<GameObject>, teddyTexture, , MayBeEmpty)                                \
    X(Ref<GameObject>, gameController, )                                          \
    /* Morgla's root, carrier of EnemyAIMorgla. */                                \
    X(Ref<GameObject>, morgla, )                                                  \
    X(bool, fadeDown, false)                                                      \
    /* The see-through shader the teddy fades with, found by name at creation. */ \
    X(std::string, shader1, )                                                     \
    /* The fading teddy's renderer. */                                            \
    X(Ref<MeshRenderer>, rend, , MayBeEmpty)                                      \
    X(Ref<GameObject>, MorglaStartPos, )
class teddyInVagga : public Behaviour {
  public:
    MORGLA_FIELDS(teddyInVagga)

    void awake() override;
    void onTriggerEnter(Collider& other) override;
    void update() override;

    static constexpr const char* kFadeShader = "transparent vertex-lit";

  private:
    Ref<GameObject> laidTeddy_;
};

}  // namespace morgla
