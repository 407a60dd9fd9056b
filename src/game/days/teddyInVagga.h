#pragma once

#include <string>

#include "engine/render.h"
#include "engine/scene.h"

namespace morgla {

// The cradle in the nursery. A teddy laid in it while Morgla is not catching the player fades
// away, the ghost (`ombrel`) appears, Morgla is sent back to her start unless a dart has her, the
// teddy is no longer put back on later days, and the store remembers it ("teddyInPlace").
class teddyInVagga : public Behaviour {
  public:
    Ref<GameObject> ombrel;
    Ref<GameObject> teddyTexture;
    Ref<GameObject> gameController;
    // Morgla's root, carrier of EnemyAIMorgla.
    Ref<GameObject> morgla;
    bool fadeDown = false;
    // The see-through shader the teddy fades with, found by name at creation.
    std::string shader1;
    // The fading teddy's renderer.
    Ref<MeshRenderer> rend;
    Ref<GameObject> MorglaStartPos;

    void awake() override;
    void onTriggerEnter(Collider& other) override;
    void update() override;
    static void declare(ClassDecl<teddyInVagga>& d);

    static constexpr const char* kFadeShader = "transparent vertex-lit";

  private:
    Ref<GameObject> laidTeddy_;
};

}  // namespace morgla
