// The built-in meshes, made once on the CPU.
#include <cmath>

#include "engine/render_internal.h"

namespace morgla {

namespace {

class Builder {
  public:
    MeshData m;

    uint32_t vertex(Vec3 p, Vec3 n, Vec2 uv, Vec2 axes) {
        m.vertices.push_back({p, glm::normalize(n), uv, axes});
        return static_cast<uint32_t>(m.vertices.size() - 1);
    }
    // Adds a triangle, turned so that it is counter-clockwise on screen when seen from the side
    // its vertex normals point to. In the engine's left-handed frame that means the plain cross
    // product of its edges points away from the viewer, against the normals.
    void triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& v = m.vertices;
        Vec3 cr = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        Vec3 n = v[a].normal + v[b].normal + v[c].normal;
        if (glm::dot(cr, n) > 0) std::swap(b, c);
        m.indices.insert(m.indices.end(), {a, b, c});
    }
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    void finish() {
        m.radius = 0;
        for (auto& v : m.vertices) m.radius = std::max(m.radius, glm::length(v.position));
    }
};

// A face of the box or the plane: centre, outward normal, and the axes along which u and v run
// (as seen from outside, so that pictures are not mirrored).
void face(Builder& b, Vec3 n, Vec3 right, Vec3 up, Vec2 axes, float half) {
    Vec3 c = n * half;
    uint32_t i0 = b.vertex(c - right * half - up * half, n, {0, 0}, axes);
    uint32_t i1 = b.vertex(c + right * half - up * half, n, {1, 0}, axes);
    uint32_t i2 = b.vertex(c + right * half + up * half, n, {1, 1}, axes);
    uint32_t i3 = b.vertex(c - right * half + up * half, n, {0, 1}, axes);
    b.quad(i0, i1, i2, i3);
}

int axisOf(Vec3 v) {
    Vec3 a = glm::abs(v);
    return a.x > 0.5f ? 0 : (a.y > 0.5f ? 1 : 2);
}

MeshData box() {
    Builder b;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {1.0f, -1.0f}) {
            Vec3 n = axes[axis] * s;
            // Up is +y on the sides and +z on the top and bottom; right follows from a viewer
            // outside looking back along -n (in a left-handed frame, right = up x view direction).
            Vec3 up = axis == 1 ? Vec3{0, 0, s > 0 ? 1.0f : -1.0f} : Vec3{0, 1, 0};
            Vec3 right = glm::cross(up, -n);
            face(b, n, right, up, {float(axisOf(right)), float(axisOf(up))}, 0.5f);
        }
    b.finish();
    return b.m;
}

MeshData plane() {
    Builder b;
    Vec3 n{0, 1, 0};
    uint32_t i0 = b.vertex({-0.5f, 0, -0.5f}, n, {0, 0}, {0, 2});
    uint32_t i1 = b.vertex({0.5f, 0, -0.5f}, n, {1, 0}, {0, 2});
    uint32_t i2 = b.vertex({0.5f, 0, 0.5f}, n, {1, 1}, {0, 2});
    uint32_t i3 = b.vertex({-0.5f, 0, 0.5f}, n, {0, 1}, {0, 2});
    b.quad(i0, i1, i2, i3);
    b.finish();
    return b.m;
}

// A surface of revolution about y: rings of (radius, height, normal) from bottom to top.
struct Ring {
    float radius, y;
    Vec2 normal;  // (outward, up)
    float v;
};
void lathe(Builder& b, const std::vector<Ring>& rings, int segments) {
    size_t base = b.m.vertices.size();
    for (const Ring& r : rings)
        for (int s = 0; s <= segments; ++s) {
            float u = float(s) / float(segments);
            float a = u * 2 * math::kPi;
            Vec3 dir{std::sin(a), 0, std::cos(a)};
            b.vertex(dir * r.radius + Vec3{0, r.y, 0}, dir * r.normal.x + Vec3{0, r.normal.y, 0}, {u, r.v},
                     {0, 1});
        }
    uint32_t row = uint32_t(segments + 1);
    for (size_t i = 0; i + 1 < rings.size(); ++i)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = uint32_t(base + i * row + s);
            uint32_t c = a + row;
            // Skip the degenerate triangles at the poles.
            if (rings[i].radius > 1e-6f) b.triangle(a, a + 1, c + 1);
            if (rings[i + 1].radius > 1e-6f) b.triangle(a, c + 1, c);
        }
}

void cap(Builder& b, float y, float radius, float ny, int segments) {
    Vec3 n{0, ny, 0};
    uint32_t centre = b.vertex({0, y, 0}, n, {0.5f, 0.5f}, {0, 2});
    uint32_t first = uint32_t(b.m.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        float a = float(s) / float(segments) * 2 * math::kPi;
        b.vertex({std::sin(a) * radius, y, std::cos(a) * radius}, n,
                 {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}, {0, 2});
    }
    for (int s = 0; s < segments; ++s) b.triangle(centre, first + s, first + s + 1);
}

MeshData sphere() {
    Builder b;
    const int stacks = 16, segments = 24;
    std::vector<Ring> rings;
    for (int i = 0; i <= stacks; ++i) {
        float t = float(i) / float(stacks);
        float phi = -math::kPi / 2 + t * math::kPi;
        rings.push_back({0.5f * std::cos(phi), 0.5f * std::sin(phi), {std::cos(phi), std::sin(phi)}, t});
    }
    lathe(b, rings, segments);
    b.finish();
    return b.m;
}

MeshData cylinder() {
    Builder b;
    const int segments = 24;
    lathe(b, {{0.5f, -1, {1, 0}, 0}, {0.5f, 1, {1, 0}, 1}}, segments);
    cap(b, 1, 0.5f, 1, segments);
    cap(b, -1, 0.5f, -1, segments);
    b.finish();
    return b.m;
}

MeshData capsule() {
    Builder b;
    const int half = 8, segments = 24;
    std::vector<Ring> rings;
    // Bottom hemisphere centred at y = -0.5, the side, then the top hemisphere at y = +0.5.
    for (int i = 0; i <= half; ++i) {
        float phi = -math::kPi / 2 + float(i) / float(half) * math::kPi / 2;
        float y = -0.5f + 0.5f * std::sin(phi);
        rings.push_back({0.5f * std::cos(phi), y, {std::cos(phi), std::sin(phi)}, (y + 1) / 2});
    }
    for (int i = 0; i <= half; ++i) {
        float phi = float(i) / float(half) * math::kPi / 2;
        float y = 0.5f + 0.5f * std::sin(phi);
        rings.push_back({0.5f * std::cos(phi), y, {std::cos(phi), std::sin(phi)}, (y + 1) / 2});
    }
    lathe(b, rings, segments);
    b.finish();
    return b.m;
}

}  // namespace

MeshData makeMesh(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return box();
        case MeshKind::Plane:
            return plane();
        case MeshKind::Sphere:
            return sphere();
        case MeshKind::Cylinder:
            return cylinder();
        case MeshKind::Capsule:
            return capsule();
        case MeshKind::Count:
            break;
    }
    return {};
}

}  // namespace morgla
