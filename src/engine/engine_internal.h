// Engine internal: the calls that objects, components and the loader make into the running engine.
// Behaviours never make them; the game cannot include this header (tools/check-engine-door).
#pragma once

#include "engine/engine.h"

namespace morgla {

struct EngineInternals {
    // Object activation changed: runs creation, enable and disable calls.
    static void activationChanged(Engine& e, GameObject& root) { e.activationChanged(root); }
    static void componentAdded(Engine& e, Component& c) { e.componentAdded(c); }
    // While set, new objects and components get no creation calls (a scene being built).
    static bool& loadingFlag(Engine& e) { return e.loading_; }
};

}  // namespace morgla
