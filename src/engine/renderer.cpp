// The window: SDL2 with an OpenGL 3.3 core context, its events, the frame's passes and the screenshot.
#include "engine/render_gl_internal.h"
// SDL after epoxy: epoxy must own the GL declarations.
#include <SDL.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "engine/platform_events.h"

namespace morgla {

namespace {

constexpr int kDefaultWidth = 1280, kDefaultHeight = 720;

// One triangle covering the screen, showing the scene drawn below full size: each pixel takes the
// nearest pixel of the scene. On the software rasteriser a filtered pass over the whole window
// costs as much again as this one, for a difference a player does not see (the 3D picture is at
// least 60 % of the window's size; the screen controls are drawn over it at full size).
const char* kUpscaleVertex = R"(#version 330 core
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* kUpscaleFragment = R"(#version 330 core
uniform sampler2D uTex;
uniform vec2 uScale;  // the scene's size over the window's
out vec4 outColor;
void main() { outColor = texelFetch(uTex, ivec2(gl_FragCoord.xy * uScale), 0); }
)";

// Takes down what the screen controls draw, to be drawn after the 3D pass, and tells whether one
// of them is an opaque plain rectangle over the whole screen: the 3D pass would not be seen then.
class RecordingPainter final : public Painter {
  public:
    void begin(int width, int height) {
        width_ = width, height_ = height;
        ops_.clear();
        clipDepth_ = 0;
        covered_ = false;
    }
    bool coversScreen() const { return covered_; }
    void replay(Painter& p) const {
        for (const Op& op : ops_) switch (op.kind) {
                case Op::Plain:
                    p.quad(op.rect, op.color, op.image, op.uv);
                    break;
                case Op::Texture:
                    p.quad(op.rect, op.color, op.texture, op.uv);
                    break;
                case Op::Clip:
                    p.pushClip(op.rect);
                    break;
                case Op::Unclip:
                    p.popClip();
                    break;
            }
    }

    Vec2 screenSize() const override { return {float(width_), float(height_)}; }
    void quad(const Rect& r, const Color& color, const Image* image, Rect uv) override {
        ops_.push_back({Op::Plain, r, color, image, {}, uv});
        if (!image && clipDepth_ == 0 && color.a >= 1.0f && r.x <= 0 && r.y <= 0 &&
            r.x + r.w >= float(width_) && r.y + r.h >= float(height_))
            covered_ = true;
    }
    void quad(const Rect& r, const Color& color, const TextureAsset& texture, Rect uv) override {
        ops_.push_back({Op::Texture, r, color, nullptr, texture, uv});
    }
    void pushClip(const Rect& r) override {
        ++clipDepth_;
        ops_.push_back({Op::Clip, r, {}, nullptr, {}, {}});
    }
    void popClip() override {
        --clipDepth_;
        ops_.push_back({Op::Unclip, {}, {}, nullptr, {}, {}});
    }

  private:
    struct Op {
        enum Kind { Plain, Texture, Clip, Unclip } kind;
        Rect rect;
        Color color;
        const Image* image;
        TextureAsset texture;
        Rect uv;
    };
    std::vector<Op> ops_;
    int width_ = 0, height_ = 0;
    int clipDepth_ = 0;
    bool covered_ = false;
};

class WindowRenderer final : public RenderSystem {
  public:
    explicit WindowRenderer(Engine& engine) : engine_(engine) {
        // With no display at all, draw offscreen (EGL without a window system) rather than probe
        // for display servers that are not there.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            setenv("EGL_PLATFORM", "surfaceless", 0);
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
        try {
            open();
        } catch (...) {
            close();
            throw;
        }
    }
    ~WindowRenderer() override { close(); }

    int order() const override { return -100; }  // events first, so every other system sees them this frame

    void pollInput() override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            handle(e);
            platform::dispatchEvent(e);
        }
    }

    void render() override;

    Image readPixels() override { return lastFrame_; }
    int drawableWidth() const override { return width_; }
    int drawableHeight() const override { return height_; }
    bool isFullScreen() const override {
        return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
    }
    void setFullScreen(bool on) override {
        if (on == isFullScreen()) return;
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
            std::cerr << "morgla: cannot switch full screen: " << SDL_GetError() << "\n";
        updateSize();
    }
    double refreshPeriod() const override {
        SDL_DisplayMode mode;
        int display = SDL_GetWindowDisplayIndex(window_);
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
            return 1.0 / mode.refresh_rate;
        return 1.0 / 60.0;
    }
    Stats stats() const override { return stats_; }
    // Keep a copy of every frame for readPixels (tests); the screenshot takes its own.
    void captureFrames(bool on) { capture_ = on; }

  private:
    void open();
    void close();
    void handle(const SDL_Event& e);
    void updateSize() { SDL_GL_GetDrawableSize(window_, &width_, &height_); }
    Image grab();
    void takeScreenshot();

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int width_ = 0, height_ = 0;
    bool minimised_ = false;
    bool capture_ = false;
    bool screenshotDone_ = false;
    Image lastFrame_;
    Stats stats_;
    std::unique_ptr<gl::TextureCache> textures_;
    std::unique_ptr<gl::SceneRenderer> scene_;
    std::unique_ptr<gl::OverlayPainter> painter_;
    RecordingPainter overlay_;
    gl::RenderTarget sceneTarget_;  // the 3D pass below full size
    GLuint upscaleProgram_ = 0, upscaleVao_ = 0;
    int quality_ = -1;
};

void WindowRenderer::open() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ =
        SDL_CreateWindow("Morgla", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth,
                         kDefaultHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    context_ = SDL_GL_CreateContext(window_);
    if (!context_)
        throw std::runtime_error(std::string("cannot get OpenGL 3.3 (core profile) for the window: ") +
                                 SDL_GetError());
    SDL_GL_MakeCurrent(window_, context_);
    // Vertical sync paces the frames where the display has it; the main loop paces the rest.
    if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
    updateSize();
    upscaleProgram_ = gl::buildProgram("upscale", kUpscaleVertex, kUpscaleFragment);
    glUseProgram(upscaleProgram_);
    glUniform1i(glGetUniformLocation(upscaleProgram_, "uTex"), 0);
    glGenVertexArrays(1, &upscaleVao_);
    textures_ = std::make_unique<gl::TextureCache>();
    scene_ = std::make_unique<gl::SceneRenderer>();
    painter_ = std::make_unique<gl::OverlayPainter>(*textures_);
}

void WindowRenderer::close() {
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        if (currentPainter() == painter_.get()) setCurrentPainter(nullptr);
        painter_.reset();
        scene_.reset();
        textures_.reset();
        sceneTarget_.destroy();
        if (upscaleProgram_) glDeleteProgram(upscaleProgram_);
        if (upscaleVao_) glDeleteVertexArrays(1, &upscaleVao_);
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowRenderer::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            engine_.quit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    engine_.quit();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    minimised_ = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    updateSize();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11 ||
                ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                 (e.key.keysym.mod & KMOD_ALT)))
                setFullScreen(!isFullScreen());
            break;
        default:
            break;
    }
}

void WindowRenderer::render() {
    // A minimised window shows nothing: no drawing, and the main loop paces the frames.
    if (minimised_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) return;
    SDL_GL_MakeCurrent(window_, context_);
    updateSize();
    if (width_ <= 0 || height_ <= 0) return;

    if (engine_.qualityLevel() != quality_) {
        quality_ = engine_.qualityLevel();
        scene_->setQuality(gl::Quality::forLevel(quality_));
    }
    gl::Quality q = gl::Quality::forLevel(quality_);
    RenderSettingsValues settings = currentRenderSettings();
    scene_->simulateParticles(engine_.deltaTime());
    stats_ = {};

    // The screen controls first, taken down to be drawn over the scene: one opaque rectangle over
    // the whole screen (a black screen) hides the 3D pass, which is then left out.
    overlay_.begin(width_, height_);
    setCurrentPainter(&overlay_);
    runOverlayDrawers(overlay_);
    setCurrentPainter(nullptr);
    const bool hidden = overlay_.coversScreen();

    // Cameras that draw into render textures, for the monitors that show them.
    for (Camera* c : RenderRegistry::instance().cameras) {
        if (hidden) break;
        if (c->targetTexture.empty()) continue;
        gl::RenderTarget* t = textures_->renderTarget(c->targetTexture.name);
        if (!t) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
        scene_->draw(*c, t->width, t->height, settings, *textures_, c->targetTexture.name);
        stats_.drawCalls += scene_->stats.drawCalls;
        stats_.instances += scene_->stats.instances;
    }

    // The screen's camera, below full size when the quality level says so.
    int sw = std::max(1, int(float(width_) * q.renderScale + 0.5f));
    int sh = std::max(1, int(float(height_) * q.renderScale + 0.5f));
    bool scaled = sw != width_ || sh != height_;
    if (scaled && (sceneTarget_.width != sw || sceneTarget_.height != sh)) sceneTarget_.create(sw, sh, false);
    if (!scaled) sceneTarget_.destroy();
    stats_.sceneWidth = sw;
    stats_.sceneHeight = sh;
    if (hidden) scaled = false, sw = width_, sh = height_;  // a cleared screen needs no upscale
    glBindFramebuffer(GL_FRAMEBUFFER, scaled ? sceneTarget_.fbo : 0);
    Camera* cam = hidden ? nullptr : Camera::main();
    if (cam) {
        scene_->draw(*cam, sw, sh, settings, *textures_, "");
        stats_.drawCalls += scene_->stats.drawCalls;
        stats_.instances += scene_->stats.instances;
        stats_.lightsUsed = scene_->stats.lightsUsed;
    } else {
        glViewport(0, 0, sw, sh);
        glClearColor(settings.clearColor.r, settings.clearColor.g, settings.clearColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (scaled) {
        // Scaled up by a triangle over the screen: on the software rasteriser this costs far less
        // than a scaling framebuffer blit.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width_, height_);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glUseProgram(upscaleProgram_);
        glUniform2f(glGetUniformLocation(upscaleProgram_, "uScale"), float(sw) / float(width_),
                    float(sh) / float(height_));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sceneTarget_.color);
        glBindSampler(0, 0);
        glBindVertexArray(upscaleVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }

    // Screen controls, at full size over the scene.
    painter_->begin(width_, height_);
    overlay_.replay(*painter_);
    painter_->end();

    if (capture_) lastFrame_ = grab();
    if (!engine_.options().screenshotFile.empty() && !screenshotDone_ &&
        engine_.unscaledTime() + 1e-9 >= engine_.options().screenshotAt)
        takeScreenshot();
    SDL_GL_SwapWindow(window_);
    // A scene loads next: the frame just drawn (a loading notice) must be on the screen before
    // the load holds the loop, not left queued behind it.
    if (engine_.sceneLoadPending()) glFinish();
}

Image WindowRenderer::grab() {
    Image img;
    img.width = width_;
    img.height = height_;
    std::vector<uint8_t> rows(size_t(width_) * height_ * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    img.rgba.resize(rows.size());
    size_t row = size_t(width_) * 4;
    for (int y = 0; y < height_; ++y) {
        std::copy_n(&rows[size_t(height_ - 1 - y) * row], row, &img.rgba[size_t(y) * row]);
        for (int x = 0; x < width_; ++x) img.rgba[size_t(y) * row + size_t(x) * 4 + 3] = 255;
    }
    return img;
}

void WindowRenderer::takeScreenshot() {
    screenshotDone_ = true;
    Image img = capture_ ? lastFrame_ : grab();
    const std::string file = engine_.options().screenshotFile.string();
    std::vector<uint8_t> rgb(size_t(img.width) * img.height * 3);
    for (size_t i = 0, n = size_t(img.width) * img.height; i < n; ++i)
        std::copy_n(&img.rgba[i * 4], 3, &rgb[i * 3]);
    if (!stbi_write_png(file.c_str(), img.width, img.height, 3, rgb.data(), img.width * 3))
        std::cerr << "morgla: could not write the screenshot " << file << "\n";
    else
        std::cout << "morgla: screenshot " << file << " (" << img.width << " x " << img.height << ") at "
                  << engine_.unscaledTime() << " s\n";
    engine_.quit();
}

std::unique_ptr<System> makeWindowRenderer(Engine& engine) {
    if (engine.headless()) return nullptr;
    return std::make_unique<WindowRenderer>(engine);
}

}  // namespace

// Tests and benchmarks keep every frame for readPixels.
void captureRenderedFrames(bool on) {
    if (auto* w = dynamic_cast<WindowRenderer*>(RenderSystem::current())) w->captureFrames(on);
}

MORGLA_REGISTER_SYSTEM(makeWindowRenderer)

}  // namespace morgla
