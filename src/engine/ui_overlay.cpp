// The screen controls are drawn by the renderer after the 3D pass of each frame.
#include "engine/render.h"
#include "engine/ui.h"

namespace morgla {
namespace {
const int kScreenControlsOverlay = addOverlayDrawer([](Painter& p) { drawScreenControls(p); });
}
}  // namespace morgla
