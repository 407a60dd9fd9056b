// Draws the screen controls over every frame the renderer draws.
//
// The renderer draws overlays through addOverlayDrawer and the screen controls draw through
// drawScreenControls; this joins the two. It belongs with the engine's own wiring: remove it once
// the engine makes the join itself, or every control is drawn twice.
#include "engine/render.h"
#include "engine/ui.h"

namespace morgla {
namespace {
const int kScreenControlsDrawer = addOverlayDrawer([](Painter& p) { drawScreenControls(p); });
}  // namespace
}  // namespace morgla
