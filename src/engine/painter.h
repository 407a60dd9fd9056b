// Drawing of screen controls (engine internal): the UI draws through a Painter, the renderer
// provides one. Coordinates are window pixels, origin at the top left, y down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene.h"

namespace morgla {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// A picture made on the CPU (a glyph atlas, a generated sprite). The renderer uploads it and
// uploads it again whenever `version` changes.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows from the top
    uint64_t version = 1;
};

class Painter {
  public:
    virtual ~Painter() = default;
    virtual Vec2 screenSize() const = 0;
    // A filled rectangle, tinted by `color`; textured by `image` (or a texture asset) over `uv`.
    virtual void quad(const Rect& r, const Color& color, const Image* image = nullptr,
                      Rect uv = {0, 0, 1, 1}) = 0;
    virtual void quad(const Rect& r, const Color& color, const TextureAsset& texture,
                      Rect uv = {0, 0, 1, 1}) = 0;
    // Clips following quads to a rectangle until popClip().
    virtual void pushClip(const Rect& r) = 0;
    virtual void popClip() = 0;
};

// The renderer installs its painter here while it draws the screen controls; null in headless runs.
Painter* currentPainter();
void setCurrentPainter(Painter* p);

}  // namespace morgla
