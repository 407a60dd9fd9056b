// A house-sized navigation fixture: three storeys of rooms joined by doorways and stairs, with
// furniture, about 1,000 boxes in all, and door leaves standing in or beside the doorways.
#pragma once

#include <random>
#include <vector>

#include "engine/math.h"

namespace morgla::bench {

struct HouseFixture {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    int boxes = 0;
    struct Door {
        Vec3 center;       // of the leaf
        Vec3 size;         // of the leaf, in its own frame
        float yawDegrees;  // turn of the leaf about +y
        bool open;         // swung against the wall (carving) or closing the doorway
    };
    std::vector<Door> doors;
    std::vector<Vec3> spots;  // free floor points in every room (agent destinations)

    void box(Vec3 a, Vec3 b) {
        int o = static_cast<int>(vertices.size());
        for (int i = 0; i < 8; ++i)
            vertices.push_back({i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z});
        static const int faces[12][3] = {{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1},
                                         {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
        for (auto& f : faces)
            for (int k : f) indices.push_back(o + k);
        ++boxes;
    }
};

// Storeys at y = -3.5, 0 and 3.5; 4 x 3 rooms of 9 x 8 m each; doorways 1.6 m wide in every inner
// wall; two flights of 16 steps (0.22 m each) in the first room of a storey, and a hole in the floor
// above each flight.
inline HouseFixture makeHouse(int doorCount = 20, unsigned seed = 7) {
    HouseFixture h;
    constexpr int cols = 4, rows = 3;
    constexpr float roomW = 9, roomD = 8, wall = 0.2f, wallH = 3.2f, storey = 3.5f, slab = 0.3f;
    constexpr float door = 1.6f, stairW = 1.6f, tread = 0.3f;
    constexpr int steps = 16;
    const float W = cols * roomW, D = rows * roomD;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(0, 1);

    // Flight s climbs from storey s along +x over x in [sx0, sx1], at z in [z0(s), z0(s) + stairW] of the
    // first room; the storey above has a hole over it.
    const float sx0 = 1.0f, sx1 = sx0 + steps * tread;
    auto z0 = [&](int s) { return 1.0f + 2.2f * s; };
    for (int s = 0; s < 3; ++s) {
        float y = (s - 1) * storey;
        // Floor slab, with the stairwell open on the storeys above the lowest.
        if (s == 0) {
            h.box({0, y - slab, 0}, {W, y, D});
        } else {
            float hz0 = z0(s - 1), hz1 = hz0 + stairW;
            h.box({0, y - slab, 0}, {sx0 - 0.3f, y, D});
            h.box({sx1, y - slab, 0}, {W, y, D});
            h.box({sx0 - 0.3f, y - slab, 0}, {sx1, y, hz0});
            h.box({sx0 - 0.3f, y - slab, hz1}, {sx1, y, D});
        }
        // Outer walls.
        h.box({-wall, y, -wall}, {W + wall, y + wallH, 0});
        h.box({-wall, y, D}, {W + wall, y + wallH, D + wall});
        h.box({-wall, y, 0}, {0, y + wallH, D});
        h.box({W, y, 0}, {W + wall, y + wallH, D});
        // Inner walls along z (between columns) and along x (between rows), each with a doorway.
        for (int c = 1; c < cols; ++c)
            for (int r = 0; r < rows; ++r) {
                float x = c * roomW, z0 = r * roomD, z1 = z0 + roomD, zm = 0.5f * (z0 + z1);
                h.box({x - wall / 2, y, z0}, {x + wall / 2, y + wallH, zm - door / 2});
                h.box({x - wall / 2, y, zm + door / 2}, {x + wall / 2, y + wallH, z1});
                if (static_cast<int>(h.doors.size()) < doorCount) {
                    bool open = h.doors.size() % 5 != 4;
                    if (open)
                        h.doors.push_back(
                            {{x + 0.8f, y + 1.35f, zm - door / 2 + 0.05f}, {1.5f, 2.7f, 0.05f}, 0, true});
                    else
                        h.doors.push_back({{x, y + 1.35f, zm}, {door, 2.7f, 0.05f}, 90, false});
                }
            }
        for (int r = 1; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                float z = r * roomD, x0 = c * roomW, x1 = x0 + roomW, xm = 0.5f * (x0 + x1);
                h.box({x0, y, z - wall / 2}, {xm - door / 2, y + wallH, z + wall / 2});
                h.box({xm + door / 2, y, z - wall / 2}, {x1, y + wallH, z + wall / 2});
                if (static_cast<int>(h.doors.size()) < doorCount) {
                    bool open = h.doors.size() % 5 != 4;
                    if (open)
                        h.doors.push_back(
                            {{xm - door / 2 + 0.05f, y + 1.35f, z + 0.8f}, {1.5f, 2.7f, 0.05f}, 90, true});
                    else
                        h.doors.push_back({{xm, y + 1.35f, z}, {door, 2.7f, 0.05f}, 0, false});
                }
            }
        // The flight up from this storey (none from the top one).
        if (s < 2)
            for (int k = 0; k < steps; ++k) {
                float top = y + (k + 1) * (storey / steps);
                h.box({sx0 + k * tread, y, z0(s)}, {sx0 + (k + 1) * tread, top, z0(s) + stairW});
            }
    }

    // Furniture: boxes in every room, kept off the walls, doorways and stairs.
    const int target = 1000;
    auto z0f = z0;
    auto clearOf = [&](float x0, float z0, float x1, float z1) {
        for (int c = 0; c <= cols; ++c)
            if (x1 > c * roomW - 1.0f && x0 < c * roomW + 1.0f) return false;
        for (int r = 0; r <= rows; ++r)
            if (z1 > r * roomD - 1.0f && z0 < r * roomD + 1.0f) return false;
        if (x0 < sx1 + 1.5f && z0 < z0f(1) + stairW + 1.5f) return false;  // stairs and their landings
        return true;
    };
    struct Rect {
        float x0, z0, x1, z1;
    };
    std::vector<Rect> placed[3];
    // A table (top on four legs), a shelf (two sides, four boards) or a cupboard (one block).
    auto piece = [&](int kind, float x0, float y, float z0, float sx, float sz) {
        const float leg = 0.06f, x1 = x0 + sx, z1 = z0 + sz;
        if (kind == 0) {
            h.box({x0, y + 0.72f, z0}, {x1, y + 0.78f, z1});
            h.box({x0, y, z0}, {x0 + leg, y + 0.72f, z0 + leg});
            h.box({x1 - leg, y, z0}, {x1, y + 0.72f, z0 + leg});
            h.box({x0, y, z1 - leg}, {x0 + leg, y + 0.72f, z1});
            h.box({x1 - leg, y, z1 - leg}, {x1, y + 0.72f, z1});
        } else if (kind == 1) {
            h.box({x0, y, z0}, {x0 + 0.04f, y + 1.8f, z1});
            h.box({x1 - 0.04f, y, z0}, {x1, y + 1.8f, z1});
            for (int k = 0; k < 4; ++k)
                h.box({x0 + 0.04f, y + 0.1f + 0.5f * k, z0}, {x1 - 0.04f, y + 0.13f + 0.5f * k, z1});
        } else {
            h.box({x0, y, z0}, {x1, y + 0.9f + 0.6f * u(rng), z1});
        }
    };
    int attempts = 0;
    while (h.boxes < target && attempts < 200000) {
        ++attempts;
        int s = static_cast<int>(u(rng) * 3) % 3;
        float y = (s - 1) * storey;
        float sx = 0.5f + 0.9f * u(rng), sz = 0.5f + 0.9f * u(rng);
        float x0 = u(rng) * (W - sx), z0 = u(rng) * (D - sz);
        Rect r{x0, z0, x0 + sx, z0 + sz};
        if (!clearOf(r.x0, r.z0, r.x1, r.z1)) continue;
        bool free = true;
        // Leave at least 1.4 m between pieces so that every room stays walkable.
        for (const Rect& o : placed[s])
            if (r.x0 < o.x1 + 1.4f && o.x0 < r.x1 + 1.4f && r.z0 < o.z1 + 1.4f && o.z0 < r.z1 + 1.4f)
                free = false;
        if (!free) continue;
        placed[s].push_back(r);
        piece(static_cast<int>(placed[s].size()) % 3, r.x0, y, r.z0, sx, sz);
    }

    // A destination in every room: its centre, moved off any furniture by the mesh later.
    for (int s = 0; s < 3; ++s)
        for (int c = 0; c < cols; ++c)
            for (int r = 0; r < rows; ++r)
                h.spots.push_back({(c + 0.5f) * roomW, (s - 1) * storey, (r + 0.5f) * roomD});
    return h;
}

}  // namespace morgla::bench
