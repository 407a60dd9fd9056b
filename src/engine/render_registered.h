// The base of the components the renderer keeps in lists (mesh renderers, lights, cameras, rooms,
// openings, particle emitters): while such a component is enabled on an active object it stands
// in the list of its kind, and it leaves the list as it stops being so or is destroyed. The
// renderer then walks only what is on, without searching the scene each frame.
//
//   class Light : public RenderRegistered<Light> { ... };
//
// A component derived from a listed one may keep a list of its own instead by overriding
// onActivated / onDeactivated (a skinned renderer is in the skinned list, not the mesh list).
#pragma once

#include "engine/scene.h"

namespace morgla {

template <class T>
class RenderRegistered : public Component {
  public:
    ~RenderRegistered() override;

  protected:
    void onActivated() override;
    void onDeactivated() override;
    // In its list now.
    bool listed() const { return registryIndex_ >= 0; }

  private:
    friend struct RenderRegistry;
    int registryIndex_ = -1;  // its place in the list, -1 while out of it
};

}  // namespace morgla
