// Texture assets: the pictures the engine makes itself, PNG files and render textures.
//
// Every procedural surface tiles seamlessly: its noise wraps at the picture's edges and its
// patterns (boards, bricks, tiles) repeat a whole number of times across it.
#include <stb_image.h>
#include <stb_perlin.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>

#include "engine/render_internal.h"

namespace morgla {

namespace {

// ---- Helpers ------------------------------------------------------------------------------------

struct Rgb {
    float r, g, b;
};
// The weight is clamped, so callers may pass values outside 0..1: painting() passes 1 - v * 1.6,
// which is negative below v = 0.625 and then gives plain `a`.
Rgb mix(Rgb a, Rgb b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// Results may go above 1, as with tones up to 1.15; nothing is clamped until Canvas turns the
// colour into bytes.
Rgb scale(Rgb a, float s) {
    return {a.r * s, a.g * s, a.b * s};
}

// The edges may come in falling order, which turns the ramp round: smoothstep(0.30, 0.27, 0.28)
// has t = 0.67 and reaches 1 at 0.27. They must differ, since their difference is the divisor.
float smoothstep(float a, float b, float x) {
    float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
// Flooring keeps negative input in range too, so fract(-0.25) is 0.75; planks() and the blood runs
// in haunted() need this when they subtract a random start.
float fract(float x) {
    return x - std::floor(x);
}

// A small deterministic hash of whole numbers to [0, 1).
float hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps on overflow, so large and negative inputs are well defined and the
    // same inputs give the same picture on every run.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Only 24 bits are used because a float holds them exactly: the largest result is 16777215 /
    // 16777216, still below 1, so a hash times n never reaches n.
    return float(h & 0xffffff) / float(0x1000000);
}

// Noise over the unit square that wraps at its edges: `period` cells across (a power of two).
float noise(float u, float v, int periodU, int periodV, int seed) {
    // Wrapping at exactly the number of cells across is what makes the edges meet. The third
    // coordinate stays halfway between lattice planes, and its wrap of 0 asks for no special
    // period.
    return stb_perlin_noise3_seed(u * float(periodU), v * float(periodV), 0.5f, periodU, periodV, 0, seed);
}
// Sum of octaves, about -1..1.
float fbm(float u, float v, int period, int octaves, int seed, int periodV = 0) {
    // Zero stands for "the same period both ways".
    if (periodV == 0) periodV = period;
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Doubling keeps the period a power of two, so each octave still tiles; period 4 with 5
        // octaves runs 4, 8, 16, 32, 64. The library's lattice itself repeats after 256 cells,
        // hence the cap.
        int pu = std::min(256, period << o), pv = std::min(256, periodV << o);
        sum += amp * noise(u, v, pu, pv, seed + o);
        norm += amp;
        amp *= 0.5f;
    }
    // Dividing by the summed weights makes the range independent of the octave count: three
    // octaves add up to 0.5 + 0.25 + 0.125 = 0.875.
    return sum / norm;
}

// A square RGBA picture being painted. The fill functions call a function of (u, v) once for each
// pixel, and the maker then returns a copy of `img`.
class Canvas {
  public:
    explicit Canvas(int size) : size_(size) {
        img.width = img.height = size;
        img.rgba.assign(size_t(size) * size * 4, 255);
    }
    template <class F>  // F(u, v) -> Rgb, u and v in [0, 1) with v down the rows
    void fill(F f) {
        // Sampling at pixel centres keeps u and v strictly between 0 and 1: with 256 pixels they
        // run from 0.002 to 0.998. So int(u * 4) in the patterns can only be 0 to 3.
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                Rgb c = f((float(x) + 0.5f) / float(size_), (float(y) + 0.5f) / float(size_));
                set(x, y, c, 1);
            }
    }
    template <class F>  // F(u, v) -> alpha, white sprites
    void fillAlpha(F f) {
        // Transparent pixels are white as well, so blending between neighbouring pixels at a
        // shape's edge does not bring in a dark fringe.
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x)
                set(x, y, {1, 1, 1}, f((float(x) + 0.5f) / float(size_), (float(y) + 0.5f) / float(size_)));
    }
    void set(int x, int y, Rgb c, float a) {
        // No bounds check is made: x and y must lie in 0..size-1, and callers that walk off the
        // edge wrap their coordinates first.
        uint8_t* p = &img.rgba[(size_t(y) * size_ + x) * 4];
        p[0] = toByte(c.r);
        p[1] = toByte(c.g);
        p[2] = toByte(c.b);
        p[3] = toByte(a);
    }
    Image img;

  private:
    static uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
    int size_;
};

// ---- Surfaces -----------------------------------------------------------------------------------

Rgb woodAt(float u, float v, int seed, float tone) {
    // Grain runs along v: rings are stretched noise bands across u.
    float warp = fbm(u, v, 4, 3, seed) * 1.6f;
    // Eight rings cross the picture. The warp bends them but tiles itself, so the bent rings still
    // meet at the edges.
    float rings = fract(u * 8 + warp * 2.5f);
    // Rises from 0 to 1 over the first half of a ring and falls back over the second, so the jump
    // of fract() from 1 to 0 falls where the band is 0 and leaves no hard line.
    float band = smoothstep(0.0f, 0.5f, rings) * (1 - smoothstep(0.5f, 1.0f, rings));
    // 64 cells across but only 4 along make streaks 16 times longer than wide.
    float streak = noise(u, v, 64, 4, seed + 7) * 0.5f + 0.5f;
    Rgb dark{0.26f, 0.14f, 0.07f}, light{0.52f, 0.33f, 0.17f};
    Rgb c = mix(dark, light, 0.35f + 0.45f * band + 0.25f * (streak - 0.5f));
    return scale(c, tone);
}

Image wood() {
    Canvas cv(256);
    cv.fill([](float u, float v) { return woodAt(u, v, 11, 1.0f); });
    return cv.img;
}

Image planks() {
    // Four boards across, each one tile long with its end joint at a height of its own.
    Canvas cv(256);
    cv.fill([](float u, float v) {
        int board = int(u * 4);
        float bu = fract(u * 4);
        // Subtracting the board's random start moves its joint; the wood noise wraps in v, so the
        // grain is continuous except at the joint's dark line.
        float bv = fract(v - hash(board, 0, 3));  // 0 at the board's joint
        float tone = 0.8f + 0.35f * hash(board, 1, 5);
        // An offset and a seed for each board keep neighbours from showing the same grain.
        Rgb c = woodAt(fract(u + 0.37f * float(board)), bv, 20 + board, tone);
        // Zero at either long edge and 1 inside. A board is 64 pixels wide, so 0.025 of it is
        // about 1.6 pixels; the end joint's 0.006 of 256 pixels comes to nearly the same width.
        float seam = std::min(smoothstep(0.0f, 0.025f, bu), smoothstep(0.0f, 0.025f, 1 - bu));
        float end = std::min(smoothstep(0.0f, 0.006f, bv), smoothstep(0.0f, 0.006f, 1 - bv));
        return scale(c, 0.35f + 0.65f * std::min(seam, end));
    });
    return cv.img;
}

Image wallpaper() {
    // Faded stripes and a diamond motif on old paper, with water stains.
    Canvas cv(256);
    cv.fill([](float u, float v) {
        Rgb paper{0.56f, 0.50f, 0.38f}, ink{0.33f, 0.22f, 0.20f};
        // The distance from the middle of each of the 8 periods runs from 0 to 0.5, so only the
        // outermost part passes 0.46 and thin stripes appear at multiples of 1/8.
        float stripe = smoothstep(0.42f, 0.46f, std::abs(fract(u * 8) - 0.5f));
        // Odd columns are moved down by half a cell, which staggers the diamonds; four columns is
        // an even count, so the stagger also matches across the left and right edges.
        float cx = fract(u * 4) - 0.5f, cy = fract(v * 4 + 0.5f * float(int(u * 4) % 2)) - 0.5f;
        float diamond = std::abs(cx) * 1.6f + std::abs(cy);
        // Both ramps fall with distance. Between 0.20 and 0.27 the motif is 1, and inside 0.17 it
        // drops to 1 - 0.6 = 0.4: a strong outline around a paler core.
        float motif = smoothstep(0.30f, 0.27f, diamond) - 0.6f * smoothstep(0.20f, 0.17f, diamond);
        Rgb c = mix(paper, ink, 0.55f * stripe + 0.5f * std::max(0.0f, motif));
        float age = fbm(u, v, 2, 4, 31);
        float stain = smoothstep(0.25f, 0.5f, fbm(u, v, 2, 3, 37));
        c = scale(c, 0.9f + 0.12f * age);
        return mix(c, Rgb{0.42f, 0.34f, 0.22f}, 0.45f * stain);
    });
    return cv.img;
}

Image tiles() {
    Canvas cv(256);
    cv.fill([](float u, float v) {
        int tx = int(u * 4), ty = int(v * 4);
        float fx = fract(u * 4), fy = fract(v * 4);
        // The nearest of the four edges decides: 0 on the tile's border, 1 once 0.03 of a tile
        // (about 2 pixels) inside.
        float grout = std::min({smoothstep(0.0f, 0.03f, fx), smoothstep(0.0f, 0.03f, 1 - fx),
                                smoothstep(0.0f, 0.03f, fy), smoothstep(0.0f, 0.03f, 1 - fy)});
        float tone = 0.88f + 0.1f * hash(tx, ty, 9);
        Rgb glaze{0.80f * tone, 0.83f * tone, 0.82f * tone};
        // Taken over the whole picture rather than per tile, so a dirty patch runs across tiles
        // and grout alike.
        float dirt = smoothstep(0.1f, 0.6f, fbm(u, v, 4, 4, 41));
        glaze = mix(glaze, Rgb{0.55f, 0.52f, 0.44f}, 0.35f * dirt);
        Rgb groutColor = mix(Rgb{0.42f, 0.40f, 0.36f}, Rgb{0.25f, 0.23f, 0.2f}, dirt);
        return mix(groutColor, glaze, grout);
    });
    return cv.img;
}

Image concrete() {
    Canvas cv(256);
    cv.fill([](float u, float v) {
        float m = fbm(u, v, 4, 5, 51);
        float pits = noise(u, v, 128, 128, 53);
        Rgb c = scale(Rgb{0.47f, 0.47f, 0.45f}, 0.9f + 0.25f * m);
        // The noise cells are two pixels wide and the cut is hard, so the pits are small separate
        // specks.
        if (pits > 0.45f) c = scale(c, 0.7f);
        float stain = smoothstep(0.2f, 0.6f, fbm(u, v, 2, 3, 57));
        return mix(c, Rgb{0.30f, 0.29f, 0.26f}, 0.4f * stain);
    });
    return cv.img;
}

// Bricks in running bond: 8 courses, 4 bricks to a course, every other course shifted by half.
Rgb brickAt(float u, float v, float& mortarOut) {
    int row = int(v * 8);
    // A brick is 0.25 wide, so 0.125 is half a brick.
    float shift = (row % 2) ? 0.125f : 0.0f;
    float bu = fract((u + shift) * 4), bv = fract(v * 8);
    // The modulo joins the two halves of a brick cut by the picture's edge. In a shifted row u =
    // 0.95 gives 4.3, so column 4 becomes 0, the same as at u = 0.01, and both halves get one
    // tone.
    int col = int(std::floor((u + shift) * 4)) % 4;
    // A brick is 64 by 32 pixels, so 0.04 across and 0.08 down both make joints of about 2.6
    // pixels. The value is 1 on the brick and 0 in the mortar.
    float mortar = std::min({smoothstep(0.0f, 0.04f, bu), smoothstep(0.0f, 0.04f, 1 - bu),
                             smoothstep(0.0f, 0.08f, bv), smoothstep(0.0f, 0.08f, 1 - bv)});
    mortarOut = mortar;
    float tone = 0.75f + 0.35f * hash(col, row, 61);
    Rgb brick = scale(Rgb{0.50f, 0.22f, 0.15f}, tone * (0.9f + 0.2f * fbm(u, v, 16, 3, 63)));
    Rgb mortarColor = scale(Rgb{0.55f, 0.53f, 0.48f}, 0.9f + 0.2f * fbm(u, v, 32, 2, 65));
    return mix(mortarColor, brick, mortar);
}

Image brick() {
    Canvas cv(256);
    cv.fill([](float u, float v) {
        float m;
        return brickAt(u, v, m);
    });
    return cv.img;
}

// Cracks drawn as jagged dark paths over the bricks; a broken wall also has holes.
Image crackedBrick(int cracks, bool holes) {
    Canvas cv(256);
    Image base = brick();
    // The cracks are gathered in a mask of their own before any colour changes, so a place crossed
    // several times is not darkened several times.
    std::vector<float> darkness(256 * 256, 0.0f);
    for (int k = 0; k < cracks; ++k) {
        float x = 40 + 176 * hash(k, 1, 71), y = 40 + 176 * hash(k, 2, 71);
        float dir = 6.2832f * hash(k, 3, 71);
        for (int step = 0; step < 260; ++step) {
            // Each step goes one pixel and turns by at most 0.6 radians either way, which gives a
            // jagged path that still keeps a heading.
            dir += (hash(k, step, 73) - 0.5f) * 1.2f;
            x += std::cos(dir);
            y += std::sin(dir);
            // The remainder of a negative number is negative in C++, so 256 is added and the
            // remainder taken again: -3 becomes 253. A crack leaving one edge thus enters at the
            // opposite one.
            int ix = (int(std::floor(x)) % 256 + 256) % 256, iy = (int(std::floor(y)) % 256 + 256) % 256;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int px = (ix + dx + 256) % 256, py = (iy + dy + 256) % 256;
                    float w = (dx == 0 && dy == 0) ? 1.0f : 0.45f;
                    // Keeping the larger value stops the soft border of a later step from
                    // lightening the core of an earlier one.
                    darkness[py * 256 + px] = std::max(darkness[py * 256 + px], w);
                }
        }
    }
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const uint8_t* p = &base.rgba[(size_t(y) * 256 + x) * 4];
            Rgb c{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
            // The core keeps 0.2 of the brick's brightness, its border 1 - 0.8 * 0.45 = 0.64.
            c = scale(c, 1 - 0.8f * darkness[y * 256 + x]);
            if (holes) {
                float h = fbm(x / 256.0f, y / 256.0f, 4, 3, 79);
                // A hole replaces the colour outright, cracks included.
                if (h > 0.32f) c = scale(Rgb{0.05f, 0.04f, 0.03f}, 1 + h);
            }
            cv.set(x, y, c, 1);
        }
    return cv.img;
}

Image grass() {
    Canvas cv(256);
    cv.fill([](float u, float v) {
        // 128 cells across and 16 down stretch the noise into upright strokes.
        float blades = noise(u, v, 128, 16, 81) * 0.5f + 0.5f;
        float patch = fbm(u, v, 4, 4, 83);
        Rgb c = mix(Rgb{0.10f, 0.20f, 0.06f}, Rgb{0.30f, 0.42f, 0.12f}, blades * 0.7f + 0.3f * patch + 0.2f);
        float dry = smoothstep(0.2f, 0.55f, fbm(u, v, 2, 3, 87));
        return mix(c, Rgb{0.38f, 0.34f, 0.16f}, 0.5f * dry);
    });
    return cv.img;
}

Image rust() {
    // Rusted sheet metal: a scale of browns and oranges, with a few bare grey patches.
    Canvas cv(256);
    cv.fill([](float u, float v) {
        float r = fbm(u, v, 4, 5, 91);
        float fine = fbm(u, v, 32, 3, 93);
        Rgb metal{0.38f, 0.37f, 0.36f};
        Rgb orange{0.55f, 0.27f, 0.10f}, brown{0.24f, 0.11f, 0.05f};
        Rgb rusted = mix(brown, orange, 0.5f + 0.9f * fine + 0.4f * r);
        // Bare metal shows only where the coarse noise is below -0.2, and is pure below -0.45; the
        // same noise also shifts the rust's colour above.
        return mix(metal, rusted, smoothstep(-0.45f, -0.2f, r));
    });
    return cv.img;
}

Image plain(Rgb c) {
    // One colour needs no detail, so four pixels a side are enough.
    Canvas cv(4);
    cv.fill([c](float, float) { return c; });
    return cv.img;
}

// ---- Sprites: white shapes on transparent ground, tinted by the control's colour ----------------

float segDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    // The nearest point on the line, held between the two ends, which gives a capsule its round
    // caps. `a` and `b` must differ, or this divides by zero.
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}
// Coverage of a shape given its signed distance in sprite units (the sprite is 1 across).
float cover(float d, int size) {
    // Distance is turned into pixels and the edge is softened over one pixel: 0.5 on the outline,
    // 1 from half a pixel inside, 0 from half a pixel outside.
    return std::clamp(0.5f - d * float(size), 0.0f, 1.0f);
}

constexpr int kSprite = 128;

// `distance` gives negative values inside the shape, in the picture's 0..1 coordinates with y
// downwards.
Image sprite(float (*distance)(Vec2)) {
    Canvas cv(kSprite);
    cv.fillAlpha([distance](float u, float v) { return cover(distance({u, v}), kSprite); });
    return cv.img;
}

float dotShape(Vec2 p) {
    return glm::length(p - Vec2{0.5f, 0.5f}) - 0.45f;
}
float ringShape(Vec2 p) {
    return std::abs(glm::length(p - Vec2{0.5f, 0.5f}) - 0.4f) - 0.05f;
}
// Inside everywhere, so every pixel is fully covered.
float squareShape(Vec2) {
    return -1;
}
float capsule(Vec2 p, Vec2 a, Vec2 b, float r) {
    return segDistance(p, a, b) - r;
}

float handShape(Vec2 p) {
    // An open hand, fingers up: palm, four fingers and a thumb.
    float d = capsule(p, {0.42f, 0.62f}, {0.6f, 0.62f}, 0.17f);
    const float xs[4] = {0.33f, 0.45f, 0.57f, 0.69f};
    const float tops[4] = {0.24f, 0.14f, 0.17f, 0.28f};
    // The smaller of two distances joins the shapes; this is how the sprites are built up from
    // parts.
    for (int i = 0; i < 4; ++i) d = std::min(d, capsule(p, {xs[i], 0.55f}, {xs[i], tops[i]}, 0.05f));
    d = std::min(d, capsule(p, {0.30f, 0.68f}, {0.15f, 0.48f}, 0.055f));
    return d;
}

float doorShape(Vec2 p) {
    // A door frame with the leaf standing ajar and a knob.
    auto box = [](Vec2 q, Vec2 c, Vec2 h) {
        Vec2 d = glm::abs(q - c) - h;
        // Signed distance to a box: the first term counts outside it, where the second is 0, and
        // the second is negative inside.
        return glm::length(glm::max(d, Vec2(0))) + std::min(std::max(d.x, d.y), 0.0f);
    };
    // The absolute value turns the filled box into its outline, a band reaching 0.035 to each side
    // of the border.
    float frame = std::abs(box(p, {0.5f, 0.5f}, {0.3f, 0.42f})) - 0.035f;
    // The leaf: a quadrilateral narrowing towards its open edge.
    Vec2 q = p - Vec2{0.23f, 0.1f};
    float w = 0.34f, taper = 0.06f * (q.x / w);
    // The largest of four edge distances keeps only what lies inside all of them. The leaf is 0.8
    // high at the hinge and 0.8 - 2 * 0.06 = 0.68 at the open edge.
    float leaf = std::max({-q.x, q.x - w, taper - q.y, q.y - (0.8f - taper)});
    float knob = glm::length(p - Vec2{0.5f, 0.52f}) - 0.035f;
    // Taking the larger of the leaf and the negated knob cuts the knob out as a transparent hole.
    return std::min(frame, std::max(leaf, -knob));
}

float arrowShape(Vec2 p) {
    // An arrow pointing up (towards the top row): a triangular head over a shaft.
    float shaft = capsule(p, {0.5f, 0.88f}, {0.5f, 0.4f}, 0.07f);
    Vec2 q = p - Vec2{0.5f, 0.08f};
    // Dividing by the length of the slope's normal makes this a true distance, so cover() softens
    // the slanted edges as much as the straight ones.
    float side = (std::abs(q.x) - 0.85f * q.y) / std::sqrt(1 + 0.85f * 0.85f);
    float head = std::max({side, -q.y, q.y - 0.4f});
    return std::min(shaft, head);
}

float crouchShape(Vec2 p) {
    // A crouching figure: head, bent back, folded legs.
    float d = glm::length(p - Vec2{0.58f, 0.2f}) - 0.09f;
    d = std::min(d, capsule(p, {0.52f, 0.34f}, {0.38f, 0.58f}, 0.07f));
    d = std::min(d, capsule(p, {0.38f, 0.58f}, {0.62f, 0.66f}, 0.06f));
    d = std::min(d, capsule(p, {0.62f, 0.66f}, {0.5f, 0.88f}, 0.055f));
    d = std::min(d, capsule(p, {0.5f, 0.38f}, {0.68f, 0.52f}, 0.045f));
    d = std::min(d, capsule(p, {0.2f, 0.92f}, {0.8f, 0.92f}, 0.025f));
    return d;
}

// ---- Nightmare -----------------------------------------------------------------------------------
// The same surfaces gone bad: darker and sicker, scored by scratches, with dried blood. Walls get
// runs dripping down from the top edge (which tiles onto the bottom), floors smears and pools.

Image haunted(Image base, int seed, bool drips) {
    const int w = base.width, h = base.height;
    Canvas cv(256);
    cv.fill([&](float u, float v) {
        // Picks the nearest pixel by the base's own size, so the 4-pixel plain() picture works as
        // well as a 256-pixel one.
        const uint8_t* p =
            &base.rgba[(size_t(std::min(h - 1, int(v * h))) * w + std::min(w - 1, int(u * w))) * 4];
        Rgb c{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
        // Rot: darker, towards a sick green-brown, in blotches.
        float rot = fbm(u, v, 4, 4, seed) * 0.5f + 0.5f;
        c = mix(scale(c, 0.55f), Rgb{0.16f, 0.15f, 0.08f}, 0.25f + 0.35f * rot);
        // Scratches: thin bright diagonal strokes in groups of three.
        for (int k = 0; k < 3; ++k) {
            // Whole factors on u and v let the diagonals tile. The offset of 0.045 for each k sets
            // three lines side by side, and the hash makes the gaps uneven.
            float d = fract(u * 5 + v * 2 + k * 0.045f + hash(k, 0, seed) * 0.02f);
            // Noise with its own seed for each line shows the stroke only in places; elsewhere the
            // gate is 0.
            float gate = smoothstep(0.55f, 0.75f, noise(u, v, 4, 4, seed + 3 + k) * 0.5f + 0.5f);
            c = mix(c, Rgb{0.62f, 0.55f, 0.45f},
                    gate * (1 - smoothstep(0.0f, 0.006f, std::abs(d - 0.5f))) * 0.8f);
        }
        // Blood: drips from the top for walls, smears and pools for floors.
        float blood;
        if (drips) {
            int col = int(u * 24);
            float start = hash(col, 1, seed), len = 0.25f + 0.7f * hash(col, 2, seed);
            float width = 0.012f + 0.02f * hash(col, 3, seed);
            float cx = (col + 0.5f) / 24 + (hash(col, 4, seed) - 0.5f) * 0.02f;
            // Distance below the run's own start height, wrapped, so a run that passes the bottom
            // edge goes on at the top.
            float along = fract(v - start);
            // Of the 24 columns, those with a hash under 0.45 stay dry. In the others the
            // half-width shrinks evenly to 0 at `len`; beyond that it would be negative, so the
            // last factor removes the rest.
            blood = hash(col, 5, seed) < 0.45f
                        ? 0
                        : (1 - smoothstep(width * (1 - along / len), width * (1 - along / len) + 0.004f,
                                          std::abs(u - cx))) *
                              (along < len ? 1.0f : 0.0f);
            blood = std::max(blood, smoothstep(0.62f, 0.7f, fbm(u, v, 2, 3, seed + 9) * 0.5f + 0.5f));
        } else {
            blood = smoothstep(0.58f, 0.66f, fbm(u, v, 2, 4, seed + 9) * 0.5f + 0.5f);
        }
        return mix(c, Rgb{0.30f, 0.02f, 0.02f}, blood * 0.9f);
    });
    return cv.img;
}

Image painting() {
    // An old landscape in oils: an evening sky, two lines of hills, a house with one lit window.
    Canvas cv(256);
    cv.fill([](float u, float v) {
        float grain = fbm(u, v, 8, 3, 61) * 0.06f;
        // The weight is 1 at the top and reaches 0 at v = 0.625, so the sky goes from grey-blue
        // down to a warm horizon.
        Rgb c = mix(Rgb{0.75f, 0.62f, 0.42f}, Rgb{0.32f, 0.36f, 0.46f}, 1 - v * 1.6f);
        float far = 0.55f + 0.06f * std::sin(u * 9.0f) + 0.04f * fbm(u, 0.3f, 4, 3, 62);
        // From here each layer paints over the one before, from far to near: hills, house, lit
        // window. The order must stay.
        if (v > far) c = Rgb{0.30f, 0.34f, 0.28f};
        float nearHill = 0.7f + 0.05f * std::sin(u * 5.0f + 1.0f);
        if (v > nearHill) c = mix(Rgb{0.22f, 0.28f, 0.16f}, Rgb{0.14f, 0.16f, 0.1f}, (v - nearHill) * 3);
        bool house = u > 0.62f && u < 0.74f && v > nearHill - 0.1f && v < nearHill + 0.02f;
        // A triangle with its tip 0.16 above the hill line; it widens to 0.06 * 1.2 = 0.072 on
        // each side, a little past the walls' 0.06.
        bool roof = v <= nearHill - 0.1f && v > nearHill - 0.16f &&
                    std::abs(u - 0.68f) < (v - (nearHill - 0.16f)) * 1.2f;
        if (house || roof) c = Rgb{0.12f, 0.1f, 0.09f};
        if (u > 0.66f && u < 0.69f && v > nearHill - 0.07f && v < nearHill - 0.04f)
            c = Rgb{0.9f, 0.75f, 0.35f};
        return Rgb{c.r + grain, c.g + grain, c.b + grain};
    });
    return cv.img;
}

Image hauntedPainting() {
    // A face in the dark: hollow glowing eyes, a gaping mouth, blood running from both.
    Canvas cv(256);
    cv.fill([](float u, float v) {
        Vec2 p{u, v};
        float glow = 0.08f + 0.1f * (fbm(u, v, 4, 3, 71) * 0.5f + 0.5f);
        Rgb c{glow * 0.6f, glow * 0.5f, glow * 0.4f};
        // Dividing by the two radii makes the ellipse a unit circle, so the value is 0 on the
        // outline, negative inside, and measured in radii rather than in picture units.
        float face = glm::length((p - Vec2{0.5f, 0.5f}) / Vec2{0.3f, 0.4f}) - 1;
        c = mix(c, Rgb{0.55f, 0.52f, 0.44f}, (1 - smoothstep(-0.05f, 0.02f, face)) * 0.8f);
        for (float ex : {0.38f, 0.62f}) {
            float eye = glm::length((p - Vec2{ex, 0.42f}) / Vec2{0.07f, 0.05f}) - 1;
            c = mix(c, Rgb{0.02f, 0.0f, 0.0f}, 1 - smoothstep(-0.1f, 0.05f, eye));
            // The glow fades out at 0.35 * 0.03, about 0.01 from its centre, and lies over the
            // dark socket painted just before.
            c = mix(c, Rgb{0.95f, 0.15f, 0.05f},
                    1 - smoothstep(0.0f, 0.35f, glm::length(p - Vec2{ex, 0.425f}) / 0.03f));
            float run =
                std::abs(u - ex) < 0.008f && v > 0.45f && v < 0.45f + 0.3f * hash(int(ex * 100), 1, 71) ? 1
                                                                                                        : 0;
            c = mix(c, Rgb{0.35f, 0.02f, 0.02f}, run);
        }
        float mouth = glm::length((p - Vec2{0.5f, 0.68f}) / Vec2{0.09f, 0.08f}) - 1;
        c = mix(c, Rgb{0.03f, 0.0f, 0.0f}, 1 - smoothstep(-0.1f, 0.05f, mouth));
        return c;
    });
    return cv.img;
}

// A plain function pointer, so table entries can be functions or lambdas without captures.
struct Maker {
    const char* name;
    Image (*make)();
};
// The one table of built-in names: lookup, existence checks and the list from procedural() all
// read it, so a new picture needs only an entry here. Pictures are not made until asked for.
const std::vector<Maker>& makers() {
    static const std::vector<Maker> m = {
        {"wood", wood},
        {"planks", planks},
        {"wallpaper", wallpaper},
        {"tiles", tiles},
        {"concrete", concrete},
        {"brick", brick},
        {"brick-cracked", [] { return crackedBrick(3, false); }},
        {"brick-broken", [] { return crackedBrick(9, true); }},
        {"grass", grass},
        {"rust", rust},
        {"wallpaper-nightmare", [] { return haunted(wallpaper(), 101, true); }},
        {"white-nightmare",
         [] {
             return haunted(plain({0.9f, 0.88f, 0.84f}), 102, true);
         }},
        {"tiles-nightmare", [] { return haunted(tiles(), 103, true); }},
        {"planks-nightmare", [] { return haunted(planks(), 104, false); }},
        {"painting", painting},
        {"painting-nightmare", hauntedPainting},
        {"white",
         [] {
             return plain({1, 1, 1});
         }},
        {"black",
         [] {
             return plain({0, 0, 0});
         }},
        {"grey",
         [] {
             return plain({0.5f, 0.5f, 0.5f});
         }},
        {"red",
         [] {
             return plain({0.85f, 0.05f, 0.04f});
         }},
        {"green",
         [] {
             return plain({0.1f, 0.8f, 0.15f});
         }},
        {"blue",
         [] {
             return plain({0.1f, 0.25f, 0.85f});
         }},
        {"yellow",
         [] {
             return plain({0.95f, 0.8f, 0.1f});
         }},
        {"sprite-dot", [] { return sprite(dotShape); }},
        {"sprite-ring", [] { return sprite(ringShape); }},
        {"sprite-square", [] { return sprite(squareShape); }},
        {"sprite-hand", [] { return sprite(handShape); }},
        {"sprite-door", [] { return sprite(doorShape); }},
        {"sprite-arrow", [] { return sprite(arrowShape); }},
        {"sprite-crouch", [] { return sprite(crouchShape); }},
    };
    return m;
}

// ---- Files --------------------------------------------------------------------------------------

std::filesystem::path pngFile(const std::string& name) {
    // Names with a slash or two dots in a row are refused with an empty path, which callers must
    // test for; a name therefore always means a file directly in the textures folder.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return {};
    return assetsDir() / "textures" / (name + ".png");
}

struct RenderTextureList {
    std::filesystem::path file;
    std::filesystem::file_time_type stamp;
    std::map<std::string, Vec2> sizes;
};

// Reads assets/textures/render-textures.json, again whenever it changes; problems go to stderr once.
const std::map<std::string, Vec2>& renderTextures() {
    static RenderTextureList list;
    static bool haveList = false;
    std::filesystem::path file = assetsDir() / "textures" / "render-textures.json";
    std::error_code ec;
    auto stamp = std::filesystem::last_write_time(file, ec);
    // An unreadable time stamp also keeps the old list, so the sizes survive if the file
    // disappears after it was read.
    if (haveList && list.file == file && (ec || stamp == list.stamp)) return list.sizes;
    haveList = true;
    // The stamp is stored before parsing, so a broken file is reported once and not parsed again
    // until it changes. The old sizes are dropped at the same time.
    list = {file, stamp, {}};
    if (ec) return list.sizes;
    std::ifstream in(file);
    json j;
    try {
        j = json::parse(in);
    } catch (const json::exception& e) {
        std::cerr << "morgla: " << file.string() << ": " << e.what() << "\n";
        return list.sizes;
    }
    if (!j.is_object()) {
        std::cerr << "morgla: " << file.string() << ": expected {\"NAME\": {\"width\": W, \"height\": H}}\n";
        return list.sizes;
    }
    for (auto& [name, v] : j.items()) {
        // A missing, fractional or non-numeric value becomes 0 and so fails the range check below,
        // with no exception from the JSON library.
        int w = v.is_object() && v.value("width", json()).is_number_integer() ? v["width"].get<int>() : 0;
        int h = v.is_object() && v.value("height", json()).is_number_integer() ? v["height"].get<int>() : 0;
        if (w < 1 || h < 1 || w > 4096 || h > 4096) {
            std::cerr << "morgla: " << file.string() << ": " << name
                      << ": expected {\"width\": W, \"height\": H} with whole numbers from 1 to 4096\n";
            // Only the bad entry is skipped; the others still count.
            continue;
        }
        list.sizes[name] = Vec2(float(w), float(h));
    }
    return list.sizes;
}

bool isProcedural(const std::string& name) {
    for (auto& m : makers())
        if (name == m.name) return true;
    return false;
}

// The constant exists for its initialiser, which registers the name check during static
// initialisation.
const bool kTextureKindRegistered = [] {
    registerAssetKind("texture", [](const std::string& name) { return Textures::exists(name); });
    return true;
}();

}  // namespace

// Paints the picture anew on each call; an unknown name gives an empty Image. Textures::image() is
// the cached way in.
Image makeProceduralTexture(const std::string& name) {
    for (auto& m : makers())
        if (name == m.name) return m.make();
    return {};
}

namespace Textures {

// True for render textures too, although image() looks only at built-in pictures and PNG files.
bool exists(const std::string& name) {
    if (isProcedural(name)) return true;
    if (renderTextures().count(name)) return true;
    auto f = pngFile(name);
    std::error_code ec;  // a name the system refuses (too long) is not there
    return !f.empty() && std::filesystem::exists(f, ec);
}

const std::vector<std::string>& procedural() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (auto& m : makers()) v.push_back(m.name);
        return v;
    }();
    return names;
}

const Image* image(const std::string& name) {
    // Kept for the life of the program: pictures are small and shared by every scene.
    static std::map<std::string, std::unique_ptr<Image>> cache;
    bool procedural = isProcedural(name);
    // A built-in name wins over a PNG file of the same name. Files are keyed by full path, so a
    // change of assets folder does not return a picture from the old one.
    std::string key = procedural ? name : pngFile(name).string();
    if (key.empty()) return nullptr;
    auto it = cache.find(key);
    // The Image lives on the heap behind its map entry, so the pointer stays valid as the cache
    // grows. A PNG changed on disk after loading is not read again.
    if (it != cache.end()) return it->second.get();
    auto img = std::make_unique<Image>();
    if (procedural) {
        *img = makeProceduralTexture(name);
    } else {
        auto file = pngFile(name);
        // A missing file is not remembered, so it is found if it appears later. Missing gives
        // null, while a file that exists but cannot be decoded throws.
        if (std::error_code ec; !std::filesystem::exists(file, ec)) return nullptr;
        int w = 0, h = 0, n = 0;
        // The last argument asks for four channels whatever the file holds, which the copy of w *
        // h * 4 bytes below relies on; `n` only receives the file's own count.
        unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
        if (!data)
            throw std::runtime_error(file.string() + ": cannot read the picture: " + stbi_failure_reason());
        img->width = w;
        img->height = h;
        img->rgba.assign(data, data + size_t(w) * h * 4);
        stbi_image_free(data);
    }
    return cache.emplace(key, std::move(img)).first->second.get();
}

Vec2 renderTextureSize(const std::string& name) {
    auto& rt = renderTextures();
    auto it = rt.find(name);
    // Listed sizes are at least 1 by 1, so (0, 0) can only mean that the name is no render
    // texture.
    return it == rt.end() ? Vec2(0, 0) : it->second;
}

}  // namespace Textures

}  // namespace morgla
