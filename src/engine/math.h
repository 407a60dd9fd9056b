// Vectors, rotations and colours.
//
// Space is left-handed: +x right, +y up, +z forward. Units are metres and seconds.
// Rotations are quaternions. Euler angles are degrees (x, y, z), applied z first,
// then x, then y; a positive angle turns clockwise when you look along its axis
// (so a positive yaw about +y turns forward (+z) towards right (+x)).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace morgla {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  // glm stores w, x, y, z; Quat(w, x, y, z) constructs one
using Mat4 = glm::mat4;

// Red, green, blue and alpha from 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

inline Vec3 forward() {
    return {0, 0, 1};
}
inline Vec3 right() {
    return {1, 0, 0};
}
inline Vec3 up() {
    return {0, 1, 0};
}

// Rotation from Euler angles in degrees (z first, then x, then y).
Quat euler(Vec3 degrees);
inline Quat euler(float x, float y, float z) {
    return euler(Vec3{x, y, z});
}
// Euler angles in degrees, each in [0, 360), of a rotation.
Vec3 eulerAngles(Quat q);
// Rotation by an angle in degrees about an axis.
Quat angleAxis(float degrees, Vec3 axis);
// Rotation whose forward axis points along `forward` and whose up axis is as close to `up` as it can be.
Quat lookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
// Turns `current` towards `target` by at most `maxRadians`, and changes its length by at most `maxLength`.
Vec3 rotateTowards(Vec3 current, Vec3 target, float maxRadians, float maxLength);
// Moves `current` towards `target` by at most `maxDistance`.
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance);
// Angle in degrees between two directions, in [0, 180].
float angle(Vec3 a, Vec3 b);
// Angle in degrees between two rotations.
float angle(Quat a, Quat b);
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
Quat identity();

float lerp(float a, float b, float t);  // t clamped to [0, 1]
float clamp(float v, float lo, float hi);
float clamp01(float v);
float moveTowards(float current, float target, float maxDelta);

}  // namespace math
}  // namespace morgla
