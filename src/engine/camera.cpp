#include "engine/camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render_internal.h"

namespace morgla {

void Camera::check(std::vector<std::string>& problems) const {
    if (!(fieldOfView > 0 && fieldOfView < 180))
        problems.push_back("fieldOfView: must be between 0 and 180 degrees");
    if (!(nearClip > 0)) problems.push_back("nearClip: must be more than 0 metres");
    if (!(farClip > nearClip)) problems.push_back("farClip: must be farther than nearClip");
    if (!targetTexture.empty() && Textures::renderTextureSize(targetTexture.name).x <= 0)
        problems.push_back("targetTexture: \"" + targetTexture.name +
                           "\" is not a render texture (list it in assets/textures/render-textures.json)");
}

float Camera::aspect() const {
    if (!targetTexture.empty()) {
        Vec2 s = Textures::renderTextureSize(targetTexture.name);
        if (s.x > 0 && s.y > 0) return s.x / s.y;
    }
    return Screen::aspect();
}

Vec3 Camera::worldToViewportPoint(Vec3 p) const {
    const Transform& t = transform();
    // The camera's own frame, without its scale.
    Vec3 local = glm::inverse(t.rotation()) * (p - t.position());
    float z = local.z;
    // A point in the camera's plane has no direction on the view; keep the sign of the side it is on.
    float zd = std::abs(z) < 1e-6f ? (z < 0 ? -1e-6f : 1e-6f) : z;
    float halfH = std::tan(fieldOfView * math::kDeg2Rad * 0.5f);
    float halfW = halfH * aspect();
    return {0.5f + 0.5f * local.x / (zd * halfW), 0.5f + 0.5f * local.y / (zd * halfH), z};
}

Camera* Camera::main() {
    Camera* best = nullptr;
    bool tie = false;
    for (Camera* c : RenderRegistry::instance().cameras) {
        if (!c->targetTexture.empty()) continue;
        if (!best || c->depth > best->depth) {
            best = c;
            tie = false;
        } else if (c->depth == best->depth) {
            tie = true;
        }
    }
    if (!tie) return best;
    // Equal depths: the later in scene order draws the screen.
    Camera* last = nullptr;
    for (GameObject* o : Engine::current().scene().ordered())
        for (Camera* c : o->getComponents<Camera>())
            if (c->listed() && c->targetTexture.empty() && c->depth == best->depth) last = c;
    return last ? last : best;
}

std::vector<Camera*> Camera::allCameras() {
    return RenderRegistry::instance().cameras;
}

MORGLA_REGISTER(Camera)

Mat4 glViewMatrix(const Camera& c) {
    const Transform& t = c.transform();
    Mat4 world = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // Flipping z turns the left-handed frame (looking along +z) into OpenGL's (looking along -z).
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 glProjectionMatrix(const Camera& c, float aspect) {
    return glm::perspective(c.fieldOfView * math::kDeg2Rad, aspect, c.nearClip, c.farClip);
}

}  // namespace morgla
