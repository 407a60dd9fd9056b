// Cameras: a view into the scene from their object's place, looking along its forward axis (+z).
//
// The active, enabled camera with the highest depth and no target texture draws the screen
// (on equal depths, the later one in scene order). A camera with a target texture draws into
// that render texture instead, every frame while it is active and enabled, and any material
// whose texture is that render texture shows the picture live (a security monitor).
//
// Scene data: { "type": "Camera", "fieldOfView": 60, "nearClip": 0.1, "farClip": 35, "depth": 0,
//               "targetTexture": "SecurityCam1" }
#pragma once

#include "engine/fields.h"
#include "engine/math.h"
#include "engine/render_registered.h"
#include "engine/scene.h"

namespace morgla {

#define Camera_FIELDS(X)                                                                                 \
    X(float, fieldOfView, 60)                    /* vertical, in degrees */                              \
    X(float, nearClip, 0.1f)                     /* metres */                                            \
    X(float, farClip, 1000)                      /* metres: nothing farther is drawn */                  \
    X(float, depth, 0)                           /* order among cameras: the highest draws the screen */ \
    X(TextureAsset, targetTexture, , MayBeEmpty) /* a render texture, or empty for the screen */
class Camera : public RenderRegistered<Camera> {
  public:
    MORGLA_FIELDS(Camera)

    // Where a world point falls in this camera's view: x and y from 0 to 1 across the view
    // (origin at the bottom left), z the distance in metres in front of the camera along its
    // forward axis (negative behind it). Works in headless runs too.
    Vec3 worldToViewportPoint(Vec3 worldPoint) const;
    // Width over height of what the camera draws: its render texture, else the screen
    // (16:9 in headless runs).
    float aspect() const;

    // The camera that draws the screen, or null if none is active.
    static Camera* main();
    // Every active, enabled camera.
    static std::vector<Camera*> allCameras();

    void check(std::vector<std::string>& problems) const override;
};

}  // namespace morgla
