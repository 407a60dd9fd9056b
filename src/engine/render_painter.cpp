// The window's painter: screen controls draw batched quads in window pixels through it.
#include <algorithm>
#include <iostream>
#include <set>

#include "engine/render_gl_internal.h"

namespace morgla::gl {

namespace {

// Quads are gathered as triangles in one vertex list and sent to OpenGL in as few draws as their
// order allows. The list goes out when the texture changes, when the clip changes and at the end
// of the frame, because one texture and one scissor box hold for a whole draw call. A frame runs
// from begin, which sets the GL state and empties the lists, through quads and clips to end, which
// also drops stale pictures.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 outColor;
void main() { outColor = vColor * texture(uTex, vUV); }
)";

// Two for position, two for the texture coordinate, four for colour. The attribute offsets in the
// constructor and the values written by add must change with it.
constexpr int kFloatsPerVertex = 8;
// Pictures not drawn for this many frames are let go.
constexpr long kImageKeepFrames = 300;

}  // namespace

OverlayPainter::OverlayPainter(TextureCache& textures) : textures_(textures) {
    program_ = buildProgram("screen-control", kVertex, kFragment);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    // An attribute pointer takes the buffer bound at this moment, so vbo_ has to be bound first.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)(4 * sizeof(float)));
    glBindVertexArray(0);
}

OverlayPainter::~OverlayPainter() {
    // Needs the GL context current. Textures that came from textures_ are not deleted here.
    for (auto& [img, u] : images_) glDeleteTextures(1, &u.texture);
    glDeleteProgram(program_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void OverlayPainter::begin(int width, int height) {
    width_ = width;
    height_ = height;
    ++frame_;
    clips_.clear();
    vertices_.clear();
    current_ = 0;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(glGetUniformLocation(program_, "uScreen"), float(width), float(height));
    glUniform1i(glGetUniformLocation(program_, "uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    // A sampler object left on unit 0 would override the textures' own filtering and wrapping.
    glBindSampler(0, 0);
}

void OverlayPainter::end() {
    flush();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // Let go of pictures nobody draws any more.
    for (auto it = images_.begin(); it != images_.end();) {
        // A picture last drawn in frame 100 outlives the end of frame 400 and goes at the end of
        // frame 401.
        if (frame_ - it->second.lastUsed > kImageKeepFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = images_.erase(it);
        } else {
            ++it;
        }
    }
}

void OverlayPainter::flush() {
    if (vertices_.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_2D, current_ ? current_ : textures_.white());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size() / kFloatsPerVertex));
    vertices_.clear();
}

void OverlayPainter::add(const Rect& r, const Color& c, GLuint texture, Rect uv) {
    if (r.w <= 0 || r.h <= 0) return;
    // What waits under the old texture is drawn first, so later quads still land on top of earlier
    // ones.
    if (texture != current_) {
        flush();
        current_ = texture;
    }
    // Pictures are stored bottom row first, as OpenGL samples them; `uv` counts from the top.
    float u0 = uv.x, u1 = uv.x + uv.w, v0 = 1 - uv.y, v1 = 1 - (uv.y + uv.h);
    const float corners[6][4] = {
        {r.x, r.y, u0, v0}, {r.x + r.w, r.y, u1, v0},       {r.x + r.w, r.y + r.h, u1, v1},
        {r.x, r.y, u0, v0}, {r.x + r.w, r.y + r.h, u1, v1}, {r.x, r.y + r.h, u0, v1}};
    for (auto& k : corners) vertices_.insert(vertices_.end(), {k[0], k[1], k[2], k[3], c.r, c.g, c.b, c.a});
}

void OverlayPainter::quad(const Rect& r, const Color& color, const Image* image, Rect uv) {
    GLuint tex = textures_.white();
    // A picture without size or with too few bytes (64 x 64 needs 16384) is drawn as a plain
    // coloured rectangle.
    if (image && image->width > 0 && image->height > 0 &&
        image->rgba.size() >= size_t(image->width) * size_t(image->height) * 4) {
        Uploaded& u = images_[image];
        if (!u.texture || u.version != image->version || u.width != image->width ||
            u.height != image->height) {
            u.texture = uploadImage(*image, false, u.texture);
            u.version = image->version;
            u.width = image->width;
            u.height = image->height;
            glBindTexture(GL_TEXTURE_2D, current_ ? current_ : textures_.white());
        }
        u.lastUsed = frame_;
        tex = u.texture;
    }
    add(r, color, tex, uv);
}

void OverlayPainter::quad(const Rect& r, const Color& color, const TextureAsset& texture, Rect uv) {
    GLuint tex = textures_.white();
    if (!texture.empty())
        if (TextureCache::Ref t = textures_.get(texture.name); t.id) tex = t.id;
    add(r, color, tex, uv);
}

void OverlayPainter::pushClip(const Rect& r) {
    // Quads already waiting belong to the old clip, so they must be drawn before the scissor box
    // changes.
    flush();
    Rect c = r;
    if (!clips_.empty()) {
        const Rect& o = clips_.back();
        float x0 = std::max(c.x, o.x), y0 = std::max(c.y, o.y);
        float x1 = std::min(c.x + c.w, o.x + o.w), y1 = std::min(c.y + c.h, o.y + o.h);
        // Clips nest: {80, 80, 50, 50} inside {0, 0, 100, 100} leaves {80, 80, 20, 20}. Without
        // overlap the size becomes 0, not negative.
        c = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(c);
    applyClip();
}

void OverlayPainter::popClip() {
    if (clips_.empty()) return;
    flush();
    clips_.pop_back();
    applyClip();
}

void OverlayPainter::applyClip() {
    if (clips_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect& c = clips_.back();
    glEnable(GL_SCISSOR_TEST);
    // Scissor boxes count from the bottom left.
    int x = int(std::floor(c.x)), y = int(std::floor(float(height_) - (c.y + c.h)));
    // Edges round outwards so that partly covered pixels stay in: at height 720, {10.5, 20.25,
    // 100, 50} gives x 10, y 649, w 101, h 51.
    int w = int(std::ceil(c.x + c.w)) - x, h = int(std::ceil(float(height_) - c.y)) - y;
    glScissor(x, y, std::max(0, w), std::max(0, h));
}

}  // namespace morgla::gl
