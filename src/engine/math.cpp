/*
 * Builds and takes apart rotations, measures angles, and moves vectors, rotations and numbers
 * towards a target by a limited step. Euler angles pass through the order Ry * Rx * Rz in both
 * directions, so euler and eulerAngles must change together. Near-zero vector lengths are caught
 * before they are divided by, and cosines are limited to 1 before acos so that rounding cannot
 * produce NaN. No state is kept between calls.
 */
#include "engine/math.h"

#include <algorithm>
#include <cmath>

namespace morgla::math {

Quat identity() {
    return Quat(1, 0, 0, 0);
}

Quat angleAxis(float degrees, Vec3 axis) {
    float len = glm::length(axis);
    if (len < 1e-12f) return identity();
    return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

Quat euler(Vec3 d) {
    // With the left-handed frame the ordinary quaternion formula gives a clockwise turn
    // when looking along the axis, which is the convention we want.
    return angleAxis(d.y, up()) * angleAxis(d.x, right()) * angleAxis(d.z, forward());
}

static float wrap360(float a) {
    float r = std::fmod(a, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative such as -1e-6 becomes exactly 360 once 360 is added in float, which would
    // break the [0, 360) range.
    if (r >= 360.0f - 1e-4f) r = 0;
    return r + 0.0f;  // never -0
}

Vec3 eulerAngles(Quat q) {
    // Decompose R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row].
    float m12 = m[2][1];  // row 1, col 2
    // Row 1 of Ry * Rx * Rz is (cos x sin z, cos x cos z, -sin x), hence the sign here and the
    // atan2 pair for z.
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);  // m02, m22
        z = std::atan2(m[0][1], m[1][1]);  // m10, m11
    } else {
        // Gimbal lock: fold z into y.
        y = std::atan2(-m[0][2], m[0][0]);  // -m20, m00
        z = 0;
    }
    return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

Quat lookRotation(Vec3 f, Vec3 u) {
    float len = glm::length(f);
    if (len < 1e-9f) return identity();
    f /= len;
    Vec3 r = glm::cross(u, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight up or down: pick any right axis.
        r = glm::cross(Vec3{0, 0, -1} * (f.y > 0 ? 1.0f : -1.0f), f);
        // Straight up gives cross((0,0,-1), (0,1,0)) = +x, and straight down gives +x too; this
        // second test catches f lying along z.
        if (glm::length(r) < 1e-6f) r = right();
    }
    r = glm::normalize(r);
    Vec3 newUp = glm::cross(f, r);
    glm::mat3 m(r, newUp, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

float angle(Vec3 a, Vec3 b) {
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-12f || lb < 1e-12f) return 0;
    float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return std::acos(c) * kRad2Deg;
}

float angle(Quat a, Quat b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    float a = angle(from, to);
    if (a < 1e-6f) return to;
    // With 100 degrees between them and a limit of 25, t is 0.25.
    float t = std::min(1.0f, maxDegrees / a);
    return glm::normalize(glm::slerp(from, to, t));
}

Vec3 rotateTowards(Vec3 current, Vec3 target, float maxRadians, float maxLength) {
    float lc = glm::length(current), lt = glm::length(target);
    // A zero vector has no direction to turn, so maxLength alone limits the step.
    if (lc < 1e-9f || lt < 1e-9f) return moveTowards(current, target, maxLength);
    Vec3 dc = current / lc, dt = target / lt;
    float a = std::acos(std::clamp(glm::dot(dc, dt), -1.0f, 1.0f));
    Vec3 dir;
    if (a <= maxRadians || a < 1e-7f) {
        dir = dt;
    } else {
        Vec3 axis = glm::cross(dc, dt);
        // Here the directions are opposite, so any perpendicular axis will do; up is avoided when
        // dc nearly matches it.
        if (glm::length(axis) < 1e-7f) {
            axis = glm::cross(dc, std::abs(dc.y) < 0.99f ? up() : right());
        }
        dir = glm::angleAxis(maxRadians, glm::normalize(axis)) * dc;
    }
    float len = lc + std::clamp(lt - lc, -maxLength, maxLength);
    return dir * len;
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance) {
    Vec3 d = target - current;
    float l = glm::length(d);
    if (l <= maxDistance || l < 1e-9f) return target;
    return current + d / l * maxDistance;
}

float clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
float clamp01(float v) {
    return clamp(v, 0, 1);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
float moveTowards(float c, float t, float d) {
    if (std::abs(t - c) <= d) return t;
    return c + (t > c ? d : -d);
}

}  // namespace morgla::math
