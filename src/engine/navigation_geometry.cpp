// The navigation mesh is built from the colliders the scene marks as static navigation geometry.
#include "engine/navigation.h"
#include "engine/physics.h"

namespace morgla {
namespace {
const bool kNavGeometryFromColliders = (setNavGeometryProvider(&collectNavigationGeometry), true);
}
}  // namespace morgla
