// Engine internal: the OpenGL side of the renderer. Included only by the renderer's .cpp files.
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/model.h"
#include "engine/render_internal.h"

namespace morgla::gl {

// Compiles and links a program; throws std::runtime_error with the driver's log.
GLuint buildProgram(const char* name, const std::string& vertex, const std::string& fragment);

// A colour texture with a depth buffer that a camera draws into.
struct RenderTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    void create(int w, int h, bool mipmapped);
    void destroy();
    ~RenderTarget() { destroy(); }
};

// GL textures of texture assets (made on first use) and of render textures.
class TextureCache {
  public:
    TextureCache();
    ~TextureCache();
    struct Ref {
        GLuint id = 0;
        bool renderTarget = false;  // sampled without mipmaps, clamped at the edges
    };
    // The texture of an asset name; id 0 for an unknown one (reported once).
    Ref get(const std::string& name);
    RenderTarget* renderTarget(const std::string& name);  // null if `name` is not a render texture
    GLuint white() const { return white_; }
    GLuint black() const { return black_; }
    const std::map<std::string, std::unique_ptr<RenderTarget>>& targets() const { return targets_; }

  private:
    std::map<std::string, GLuint> textures_;
    std::map<std::string, std::unique_ptr<RenderTarget>> targets_;
    GLuint white_ = 0, black_ = 0;
};

// Uploads an Image (rows from the top) so that v = 0 is its bottom row, as OpenGL samples.
GLuint uploadImage(const Image& img, bool mipmaps, GLuint reuse = 0);

struct Quality {
    float renderScale = 1;
    int lightsPerObject = 4;
    int level = 1;
    static Quality forLevel(int level);
};

// Draws the 3D scene as a camera sees it into the bound framebuffer.
// The six planes of a camera's view, from its view-projection matrix.
struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        Vec4 rows[4];
        for (int i = 0; i < 4; ++i) rows[i] = Vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
        planes[0] = rows[3] + rows[0];
        planes[1] = rows[3] - rows[0];
        planes[2] = rows[3] + rows[1];
        planes[3] = rows[3] - rows[1];
        planes[4] = rows[3] + rows[2];
        planes[5] = rows[3] - rows[2];
        for (auto& p : planes) p /= glm::length(Vec3(p));
    }
    bool sphereVisible(Vec3 c, float r) const {
        for (const auto& p : planes)
            if (glm::dot(Vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

// The bones a skinned figure may have (the vertex shader's array of bone matrices).
constexpr int kMaxSkinBones = 32;

class SceneRenderer {
  public:
    SceneRenderer();
    ~SceneRenderer();
    void setQuality(const Quality& q);
    // `skipTexture`: a render texture being drawn into, which this pass must not sample.
    void draw(const Camera& camera, int width, int height, const RenderSettingsValues& settings,
              TextureCache& textures, const std::string& skipTexture);
    // Moves every active particle emitter on by `dt` seconds.
    void simulateParticles(float dt);
    RenderSystem::Stats stats;
    // The rooms the last draw saw (tests and benchmarks).
    const RoomVisibility& rooms() const { return rooms_; }

  private:
    struct Mesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLuint colours = 0;  // skinned figures: each vertex's colour
        GLsizei indexCount = 0;
        float radius = 0;
        Vec3 half{0};  // half its extent along each axis, about the origin
    };
    struct Instance;
    struct Group;
    // How a list is drawn: sorted and uploaded, then shaded (Full); sorted, uploaded and only its
    // depth laid down (DepthOnly); shaded as the last call uploaded it (Reuse).
    enum class Pass { Full, DepthOnly, Reuse };
    void drawGroups(std::vector<Instance>& instances, bool sortBackToFront, TextureCache& textures,
                    const std::string& skipTexture, Pass pass = Pass::Full);
    // Sorts a list into runs that share a draw, into instanceBuffer_ (runs_).
    void sortAndUpload(std::vector<Instance>& instances, bool sortBackToFront);
    struct Run {
        size_t first, last;  // in order_, then in the stream
        float nearest;
        uint32_t sample;  // one of its instances
    };
    std::vector<Run> runs_;
    void drawParticles(const Mat4& view);
    // `room`: where the object stands (RoomVisibility), -1 for no room.
    int pickLights(Vec3 centre, float radius, bool unlit, int room, float* slots) const;
    // The skinned figures, opaque or see-through ones (render_skinned.cpp).
    void drawSkinned(const Frustum& frustum, bool seeThrough, TextureCache& textures);
    void buildPrograms(int maxLights, bool gammaOne);
    void setSceneUniforms(GLuint program, const Mat4& viewProj, const RenderSettingsValues& s);

    Mesh meshes_[int(MeshKind::Count)];
    // lit, vertex-lit, unlit, skinned lit, skinned vertex-lit, for programsLights_ lights an object
    GLuint programs_[5] = {0, 0, 0, 0, 0};
    std::map<const ModelData*, Mesh> skinMeshes_;  // the vertex buffers of each model drawn
    std::vector<Mat4> skinMatrices_;
    int programsLights_ = 0;
    bool programsGammaOne_ = true;  // built without the brightness (gamma 1)
    int lightLimit_ = 8;            // what the fragment shader's inputs allow
    GLuint particleProgram_ = 0;
    GLuint instanceBuffer_ = 0;
    GLuint particleVao_ = 0, particleQuad_ = 0, particleBuffer_ = 0;
    GLuint samplers_[3] = {0, 0, 0};
    GLuint targetSampler_ = 0;
    Quality quality_;
    std::vector<float> lightPos_, lightColor_, lightDir_;
    std::vector<const Light*> lights_;
    std::vector<Vec3> lightWorld_;
    std::vector<int> lightRoom_;
    RoomVisibility rooms_;
    std::vector<float> stream_;
    std::vector<uint32_t> order_;
    Vec4 viewPlane_{0, 0, 1, 0};  // the drawing camera's forward axis and offset (fog depth)
};

// The painter of the window: batched textured quads in window pixels.
class OverlayPainter : public Painter {
  public:
    OverlayPainter(TextureCache& textures);
    ~OverlayPainter() override;
    void begin(int width, int height);
    void end();

    Vec2 screenSize() const override { return {float(width_), float(height_)}; }
    void quad(const Rect& r, const Color& color, const Image* image, Rect uv) override;
    void quad(const Rect& r, const Color& color, const TextureAsset& texture, Rect uv) override;
    void pushClip(const Rect& r) override;
    void popClip() override;

  private:
    void add(const Rect& r, const Color& c, GLuint texture, Rect uv);
    void flush();
    void applyClip();

    struct Uploaded {
        GLuint texture = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        long lastUsed = 0;
    };
    TextureCache& textures_;
    std::map<const Image*, Uploaded> images_;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0;
    GLuint current_ = 0;
    std::vector<float> vertices_;
    std::vector<Rect> clips_;
    int width_ = 0, height_ = 0;
    long frame_ = 0;
};

}  // namespace morgla::gl
