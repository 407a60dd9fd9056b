// The 3D pass: meshes, instanced batches, lights, fog, render textures and particles.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <set>
#include <stdexcept>

#include "engine/render_gl_internal.h"

namespace morgla::gl {

// ---- Programs -----------------------------------------------------------------------------------

static GLuint compile(const char* name, GLenum type, const std::string& src) {
    // The null length array tells GL that the text ends at its null byte, and GL copies it during
    // the call, so `src` need not outlive this function.
    GLuint s = glCreateShader(type);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log is read before the shader is deleted, since deletion takes the log with it. Text
        // beyond 4095 characters is cut off.
        char log[4096];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(std::string("the ") + name +
                                 (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log);
    }
    return s;
}

// Links a vertex and a fragment source into a program that the caller owns. Both sources must
// carry the same header(), because the light arrays passed between the stages are sized by
// MAX_LIGHTS. Failure to compile or link is thrown with the driver's log, so a returned program is
// a linked one.
GLuint buildProgram(const char* name, const std::string& vertex, const std::string& fragment) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertex);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragment);
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Deleting an attached shader just marks it. GL keeps it until the program itself goes, so
    // nobody has to track the two shader names after this.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[4096];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        glDeleteProgram(p);
        throw std::runtime_error(std::string("the ") + name + " shader does not link: " + log);
    }
    return p;
}

namespace {

// The same 48 is written out in the array sizes of kLightUniforms, and setSceneUniforms uploads
// this many entries. Change them together.
constexpr int kLightSlots = 48;
constexpr int kNoLight = kLightSlots - 1;  // black: fills the unused places of an object's list
// One less than the slots, so the lights of a view take slots 0 to 46 and slot 47 stays black.
constexpr int kMaxLights = kLightSlots - 1;
// The layout of one instance: 16 floats of matrix, 4 of colour, 4 of tiling and light count, 8 of
// light slots. That makes eight vec4 attributes, locations 4 to 11 in kVertexHead.
constexpr int kInstanceFloats = 32;

// Lights: every object lists MAX_LIGHTS lights by slot (the unused places name the black slot).
// The vertex shader looks each one up and hands its values to the fragment shader as flat inputs,
// so a fragment reads them directly instead of indexing the uniform arrays (costly on a software
// rasteriser, which would gather them lane by lane).
const std::string kLightUniforms = R"(
uniform vec4 uLightPos[48];    // position, range
uniform vec4 uLightColor[48];  // colour times intensity, cos of the inner half-angle
uniform vec4 uLightDir[48];    // direction, cos of the outer half-angle (-2 for a point light)
int lightSlot(int k) { return int(k < 4 ? iL0[k] : iL1[k - 4]); }
)";

// One light's share at a point: a smooth fall-off to its range, and a soft edge to a spot's cone.
const std::string kShadeCode = R"(
vec3 shade(vec3 p, vec3 n, vec4 pos, vec4 color, vec4 dir) {
    vec3 d = pos.xyz - p;
    float dist2 = dot(d, d);
    vec3 l = d * inversesqrt(max(dist2, 1e-8));
    float att = clamp(1.0 - dist2 / (pos.w * pos.w), 0.0, 1.0);
    att *= att;
    float spot = dir.w > -1.5 ? smoothstep(dir.w, color.w, dot(-l, dir.xyz)) : 1.0;
    return color.rgb * (max(dot(n, l), 0.0) * att * spot);
}
)";

// Linear fog by the depth along the view (interpolated from the vertices, exactly, since it is
// linear in space; a per-pixel distance would cost a square root on every pixel).
const std::string kFogCode = R"(
uniform vec4 uFog;       // colour, 1 when on
uniform vec2 uFogRange;  // start, end
uniform vec4 uViewPlane; // the camera's forward axis and offset: depth = dot(p, xyz) + w
float fogDepth(vec3 p) { return dot(p, uViewPlane.xyz) + uViewPlane.w; }
float fogAt(float depth) {
    if (uFog.w < 0.5) return 1.0;
    return clamp((uFogRange.y - depth) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
}
)";

// What every mesh vertex shader hands on to the fragment shaders, and the placing of its vertex
// (`aPos` carried by the matrix `m` to the world, then projected). Follows the shader's inputs.
const std::string kVertexOut = R"(
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out float vDepth;
flat out vec4 vColor;
flat out float vLightCount;
void placeVertex(mat4 m) {
    vec4 w = m * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vDepth = fogDepth(w.xyz);
    gl_Position = uViewProj * w;
}
)";

// Each instanced vertex source must begin with exactly this text, because skinnedVertex() cuts it
// off by its length. The strings it joins have to be defined above it, as globals are initialised
// in order. The inverse transpose keeps normals upright under uneven scale. With tiling by the
// metre, the matrix column lengths multiply the tiling: scale (4, 3, 1), axes (0, 1) and tiling
// 0.5 give 2 by 1.5 repeats.
const std::string kVertexHead = kFogCode + R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec2 aUVAxes;
layout(location = 4) in vec4 iM0;
layout(location = 5) in vec4 iM1;
layout(location = 6) in vec4 iM2;
layout(location = 7) in vec4 iM3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iTiling;  // u, v, by the metre, lights it takes
layout(location = 10) in vec4 iL0;     // light slots
layout(location = 11) in vec4 iL1;
)" + kVertexOut + R"(
void transformVertex() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vLightCount = iTiling.w;
    placeVertex(m);
    vNormal = normalize(transpose(inverse(mat3(m))) * aNormal);
    vec2 t = iTiling.xy;
    if (iTiling.z > 0.5) {
        vec3 s = vec3(length(iM0.xyz), length(iM1.xyz), length(iM2.xyz));
        t *= vec2(s[int(aUVAxes.x)], s[int(aUVAxes.y)]);
    }
    vUV = aUV * t;
    vColor = iColor;
}
)";

// Skinned figures: the same inputs, the vertex carried by up to four bones' matrices (which hold
// the object's world transform already) instead of the instance matrix; no texture. The colour
// is the vertex's own (its part's, the same on a whole triangle) times the renderer's tint.
const std::string kSkinnedVertexHead = kFogCode + R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 8) in vec4 iColor;
layout(location = 10) in vec4 iL0;
layout(location = 11) in vec4 iL1;
layout(location = 12) in vec4 aJoints;
layout(location = 13) in vec4 aWeights;
uniform mat4 uBones[MAX_BONES];
uniform vec4 uTint;
)" + kVertexOut + R"(
void transformVertex() {
    vLightCount = float(MAX_LIGHTS);
    mat4 m = uBones[int(aJoints.x)] * aWeights.x + uBones[int(aJoints.y)] * aWeights.y +
             uBones[int(aJoints.z)] * aWeights.z + uBones[int(aJoints.w)] * aWeights.w;
    placeVertex(m);
    vNormal = normalize(mat3(m) * aNormal);
    vUV = vec2(0.5);
    vColor = iColor * uTint;
}
)";

// The slot lookup gives the same result at every vertex of an instance, so flat outputs lose
// nothing. Each light takes three vec4 outputs, which is what the constructor's limit on lights
// counts.
const std::string kLitVertex = kVertexHead + kLightUniforms + R"(
flat out vec4 vLightPos[MAX_LIGHTS];
flat out vec4 vLightColor[MAX_LIGHTS];
flat out vec4 vLightDir[MAX_LIGHTS];
void main() {
    transformVertex();
    for (int k = 0; k < MAX_LIGHTS; ++k) {
        int i = lightSlot(k);
        vLightPos[k] = uLightPos[i];
        vLightColor[k] = uLightColor[i];
        vLightDir[k] = uLightDir[i];
    }
}
)";

// Leaving the loop at vLightCount works because pickLights packs the real lights into the first
// places. Skinned figures pass MAX_LIGHTS instead, and their unused places must name the black
// slot. With uAlpha at 0 the texture's alpha is dropped and the pixel is written as opaque.
const std::string kLitFragment = kShadeCode + kFogCode + R"(
in vec3 vWorld;
in float vDepth;
in vec3 vNormal;
in vec2 vUV;
flat in vec4 vColor;
flat in float vLightCount;
flat in vec4 vLightPos[MAX_LIGHTS];
flat in vec4 vLightColor[MAX_LIGHTS];
flat in vec4 vLightDir[MAX_LIGHTS];
uniform sampler2D uTex;
uniform vec3 uAmbient;
uniform float uAlpha;
out vec4 outColor;
void main() {
    vec4 base = vColor * texture(uTex, vUV);
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient;
    // Only the lights the object takes: most take fewer than the slots allow, and a whole object
    // then skips the rest.
    for (int k = 0; k < MAX_LIGHTS; ++k) {
        if (float(k) >= vLightCount) break;
        light += shade(vWorld, n, vLightPos[k], vLightColor[k], vLightDir[k]);
    }
    outColor = vec4(brighten(mix(uFog.rgb, base.rgb * light, fogAt(vDepth))), uAlpha > 0.5 ? base.a : 1.0);
}
)";

// Lights are summed at the vertices and interpolated, so this is cheap per pixel but coarse on
// large triangles. The loop has no early exit: the black slot has zero colour and adds nothing.
const std::string kVertexLitVertex = kVertexHead + kLightUniforms + kShadeCode + R"(
uniform vec3 uAmbient;
out vec3 vLight;
out float vFog;
void main() {
    transformVertex();
    vec3 light = uAmbient;
    for (int k = 0; k < MAX_LIGHTS; ++k) {
        int i = lightSlot(k);
        light += shade(vWorld, vNormal, uLightPos[i], uLightColor[i], uLightDir[i]);
    }
    vLight = light;
    vFog = fogAt(vDepth);
}
)";

// Fog arrives already worked out as vFog, so just the fog's colour is needed here. brighten()
// comes from the header, as in the other mesh fragment shaders.
const std::string kVertexLitFragment = R"(
in vec2 vUV;
in vec3 vLight;
in float vFog;
flat in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uFog;
uniform float uAlpha;
out vec4 outColor;
void main() {
    vec4 base = vColor * texture(uTex, vUV);
    outColor = vec4(brighten(mix(uFog.rgb, base.rgb * vLight, vFog)), uAlpha > 0.5 ? base.a : 1.0);
}
)";

// Leaves out the light uniforms altogether, which is how setSceneUniforms can tell that this
// program needs no light upload.
const std::string kUnlitVertex = kVertexHead + R"(
void main() { transformVertex(); }
)";

// Ambient and lights are ignored, but fog and the player's brightness still apply.
const std::string kUnlitFragment = kFogCode + R"(
in float vDepth;
in vec2 vUV;
flat in vec4 vColor;
uniform sampler2D uTex;
uniform float uAlpha;
out vec4 outColor;
void main() {
    vec4 base = vColor * texture(uTex, vUV);
    outColor = vec4(brighten(mix(uFog.rgb, base.rgb, fogAt(vDepth))), uAlpha > 0.5 ? base.a : 1.0);
}
)";

// Corners run from -0.5 to 0.5, so iPosSize.w is the full width of the quad. Building it from the
// camera's right and up axes keeps it facing the view.
const std::string kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec3 p = iPosSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iPosSize.w;
    vWorld = p;
    vCorner = aCorner;
    vColor = iColor;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// r is 0 at the centre, 1 at the middle of an edge and about 1.41 at a corner. The alpha reaches
// zero at 1, so the square quad shows as a soft round spot. Nearly clear pixels are dropped before
// they cost a blend.
const std::string kParticleFragment = kFogCode + R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
uniform float uAdditive;
out vec4 outColor;
void main() {
    float r = length(vCorner) * 2.0;
    float a = vColor.a * (1.0 - smoothstep(0.2, 1.0, r));
    if (a < 0.003) discard;
    float f = fogAt(fogDepth(vWorld));
    // Added light fades into fog by fading out; blended puffs take the fog's colour.
    if (uAdditive > 0.5) outColor = vec4(vColor.rgb * f, a);
    else outColor = vec4(mix(uFog.rgb, vColor.rgb, f), a);
}
)";

// The player's brightness (Screen::gamma), applied to the scene's final colour. At gamma 1 (the
// usual) the programs are built without it: three powers a pixel saved, the same picture.
const std::string kBrightenCode = R"(
uniform float uGamma;
#ifdef GAMMA_ONE
vec3 brighten(vec3 c) { return c; }
#else
vec3 brighten(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / max(uGamma, 0.01))); }
#endif
)";

// Every program starts with the version, the number of lights an object takes and whether the
// brightness is left as drawn.
std::string header(int maxLights, bool gammaOne = false) {
    // GLSL wants #version ahead of everything else, so this text must come first in a source. In a
    // GAMMA_ONE program uGamma goes unused, its location comes back as -1, and GL ignores the
    // value set for it.
    return "#version 330 core\n#define MAX_LIGHTS " + std::to_string(maxLights) + "\n#define MAX_BONES " +
           std::to_string(kMaxSkinBones) + "\n" + (gammaOne ? "#define GAMMA_ONE\n" : "") + kBrightenCode;
}

// A program's vertex source with the skinned head in place of the instanced one.
std::string skinnedVertex(const std::string& instanced) {
    // The skinned head declares iL0, iL1 and transformVertex() just as the instanced one does, so
    // the rest of the source compiles unchanged after the swap.
    return kSkinnedVertexHead + instanced.substr(kVertexHead.size());
}

// Decides which list an instance joins in draw(): see-through ones are sorted by distance and
// drawn after the opaque ones.
bool isTransparent(ShaderKind k) {
    return k == ShaderKind::Transparent || k == ShaderKind::TransparentVertexLit;
}
// The results index programs_ and must follow the order in buildPrograms. Transparent kinds share
// the program of their opaque twin, since blending differs by GL state and the uAlpha uniform
// alone. Transparent itself lands in the default, 0. Entries 3 and 4 are for skinned figures and
// are not returned here.
int programIndex(ShaderKind k) {
    switch (k) {
        case ShaderKind::VertexLit:
        case ShaderKind::TransparentVertexLit:
            return 1;
        case ShaderKind::Unlit:
            return 2;
        default:
            return 0;
    }
}

}  // namespace

// ---- Textures -----------------------------------------------------------------------------------

GLuint uploadImage(const Image& img, bool mipmaps, GLuint reuse) {
    // A nonzero `reuse` has its storage and settings replaced under the same name, so holders of
    // that name see the new picture. Zero makes a new texture, which the caller must delete.
    GLuint t = reuse;
    if (!t) glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // GL takes the first row as the bottom of the texture, while the loop treats the image's first
    // row as its top. With a height of 4, row 0 goes to row 3 and row 1 to row 2.
    std::vector<uint8_t> flipped(img.rgba.size());
    size_t row = size_t(img.width) * 4;
    for (int y = 0; y < img.height; ++y)
        std::copy_n(&img.rgba[size_t(y) * row], row, &flipped[size_t(img.height - 1 - y) * row]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // `mipmaps` also chooses the wrapping: mipmapped textures repeat, the others clamp at their
    // edges. In the mesh pass the bound sampler object overrides all four of these settings.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    // Must follow glTexImage2D, because the smaller levels are computed from level 0.
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return t;
}

// Can be called again to change the size, as the old objects are freed first. It leaves
// framebuffer 0 bound, so a caller that was drawing into another target must bind that again.
void RenderTarget::create(int w, int h, bool mipmapped) {
    destroy();
    width = w;
    height = h;
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // `mipmapped` sets the filter but builds no levels. The texture cannot be sampled properly
    // until glGenerateMipmap has run on it, and its smaller levels stay stale until that is
    // repeated after each redraw.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    // Read while the framebuffer is still bound, but acted on after framebuffer 0 is back, so an
    // exception does not leave a broken target bound. The objects made so far stay in the fields
    // for destroy() to free.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // A target starts black until its camera first draws into it.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("a " + std::to_string(w) + " x " + std::to_string(h) +
                                 " render target is not supported (status " + std::to_string(status) + ")");
}

// Zeroing the names makes a second call harmless. create() relies on that, and so does the failure
// path in TextureCache::renderTarget.
void RenderTarget::destroy() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteTextures(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    fbo = color = depth = 0;
}

// Single-pixel textures spare the shaders a branch. White leaves an instance's own colour as it is
// when multiplied, and black stands in for the texture a draw has been told to skip.
TextureCache::TextureCache() {
    Image px;
    px.width = px.height = 1;
    px.rgba = {255, 255, 255, 255};
    white_ = uploadImage(px, false);
    px.rgba = {0, 0, 0, 255};
    black_ = uploadImage(px, false);
}

// Names that failed to load are stored as 0 and own nothing.
TextureCache::~TextureCache() {
    for (auto& [n, t] : textures_)
        if (t) glDeleteTextures(1, &t);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &black_);
}

// Looks in the loaded images, then in the existing targets, then tries to create a target, and
// last loads an asset. An id of 0 means there is nothing to show, and drawGroups then uses white.
// The flag in the result tells it which sampler to bind.
TextureCache::Ref TextureCache::get(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return {it->second, false};
    if (auto it = targets_.find(name); it != targets_.end()) return {it->second->color, true};
    if (RenderTarget* t = renderTarget(name)) return {t->color, true};
    GLuint id = 0;
    try {
        if (const Image* img = Textures::image(name))
            id = uploadImage(*img, true);
        else
            std::cerr << "morgla: no texture named \"" << name << "\"; drawing it plain\n";
    } catch (const std::exception& e) {
        std::cerr << "morgla: " << e.what() << "; drawing it plain\n";
    }
    // Failures are stored as well, so a missing texture is reported once and not looked for again
    // on every frame.
    textures_[name] = id;
    return {id, false};
}

// Creates the target on first request. The pointer stays good while the cache grows, because the
// map holds each target through a unique_ptr. Null means that the name is not a render texture or
// that its target could not be made.
RenderTarget* TextureCache::renderTarget(const std::string& name) {
    if (auto it = targets_.find(name); it != targets_.end()) return it->second.get();
    if (textures_.count(name)) return nullptr;  // failed before
    Vec2 size = Textures::renderTextureSize(name);
    // A width of zero or less marks a name that has no render texture, so get() goes on to try it
    // as an image.
    if (size.x <= 0) return nullptr;
    auto t = std::make_unique<RenderTarget>();
    try {
        t->create(int(size.x), int(size.y), false);
    } catch (const std::exception& e) {
        // Reported once; the texture then draws plain and its camera draws nothing.
        std::cerr << "morgla: render texture \"" << name << "\": " << e.what() << "\n";
        // create() may have made its texture and buffers before it threw, so they are freed here.
        // The 0 stored next makes later calls return null without another attempt.
        t->destroy();
        textures_[name] = 0;
        return nullptr;
    }
    return targets_.emplace(name, std::move(t)).first->second.get();
}

// ---- Quality ------------------------------------------------------------------------------------

Quality Quality::forLevel(int level) {
    // Out-of-range levels are pulled in, so 5 becomes 2 and -1 becomes 0. The level also indexes
    // the three entries of samplers_, so a further level needs a sampler too.
    level = std::clamp(level, 0, 2);
    static const Quality q[3] = {{0.6f, 1, 0}, {0.7f, 2, 1}, {1.0f, 4, 2}};
    return q[level];
}

// ---- The scene pass -----------------------------------------------------------------------------

struct SceneRenderer::Instance {
    // Instances live for one draw(). The texture pointer refers to the name inside the renderer
    // component, so components must not be removed or renamed while the lists are in use.
    MeshKind mesh;
    ShaderKind shader;
    const std::string* texture;  // asset name, or null for plain colour
    float depth;                 // distance along the view, for sorting see-through things
    // By index: 0-15 the matrix by columns, 16-19 colour, 20-21 tiling, 22 the by-the-metre flag,
    // 23 the number of lights, 24-31 their slots. This is copied unchanged into the instance
    // buffer.
    float data[kInstanceFloats];
};

// Needs a current GL context. The light limit has to be known before the first programs are built,
// because it sizes their arrays.
SceneRenderer::SceneRenderer() {
    // Each light an object takes costs three flat inputs of the fragment shader, which has a limit.
    GLint inputs = 0;
    glGetIntegerv(GL_MAX_FRAGMENT_INPUT_COMPONENTS, &inputs);
    // Four components make one vec4 input; five of those are held back for the other inputs and
    // three go to each light. With 128 components: 32 - 5 = 27, over 3 is 9, cut to 8. With 64: 16
    // - 5 = 11, over 3 is 3. Eight is the ceiling because iL0 and iL1 hold eight slots and
    // pickLights has room for eight scores.
    lightLimit_ = std::clamp((inputs / 4 - 5) / 3, 1, 8);
    // Starts with the programs for gamma 1. draw() rebuilds them if the settings say otherwise.
    buildPrograms(std::min(quality_.lightsPerObject, lightLimit_), true);
    // Particles take no lights, so this program does not depend on the quality or on gamma and is
    // built just once.
    particleProgram_ = buildProgram("particle", header(0) + kParticleVertex, header(0) + kParticleFragment);
    // Anisotropic filtering costs a software rasteriser dearly; only real hardware gets it.
    const char* gpu = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    bool software =
        gpu && (std::strstr(gpu, "llvmpipe") || std::strstr(gpu, "softpipe") || std::strstr(gpu, "swrast"));

    glGenBuffers(1, &instanceBuffer_);
    // The position in meshes_ is the MeshKind value, and draw() and drawGroups look meshes up that
    // way.
    for (int k = 0; k < int(MeshKind::Count); ++k) {
        MeshData data = makeMesh(MeshKind(k));
        Mesh& m = meshes_[k];
        m.indexCount = GLsizei(data.indices.size());
        m.radius = data.radius;
        // Collects the largest distance from the origin along each axis, giving half the size of a
        // box centred on the origin. For a mesh that is off centre the box is larger than the mesh
        // but still encloses it.
        for (const MeshVertex& v : data.vertices) m.half = glm::max(m.half, glm::abs(v.position));
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        const GLsizei stride = sizeof(MeshVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, normal));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, uv));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, uvAxes));
        // The instance attributes are enabled here and advance once per instance, not per vertex.
        // Their pointers are left to drawGroups, since each batch starts at another place in the
        // shared buffer.
        for (int a = 4; a < 12; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glGenBuffers(1, &m.ibo);
        // The index buffer binding is recorded in the vertex array object, so this must happen
        // while m.vao is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
    }

    // Particles: a unit quad drawn once per particle.
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    // In triangle-strip order: bottom left, bottom right, top left, top right.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenBuffers(1, &particleQuad_);
    glBindBuffer(GL_ARRAY_BUFFER, particleQuad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &particleBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    // A particle is eight floats. Attribute 1 takes the first four (position, size) and attribute
    // 2 the next four (colour), starting 16 bytes in.
    for (int a = 1; a < 3; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                              (void*)(size_t(a - 1) * 4 * sizeof(float)));
    }
    glBindVertexArray(0);

    // One sampler per quality level for asset textures, one for render textures.
    glGenSamplers(3, samplers_);
    bool aniso = !software && (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                               epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"));
    // Filtering is the dearest part of a software rasteriser's pixel: the nearest texel of the
    // nearest mipmap level at the low level, bilinear at the middle one, trilinear at the high one
    // (all bilinear when a texture is magnified).
    const GLint minFilters[3] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST,
                                 GL_LINEAR_MIPMAP_LINEAR};
    // The index is the quality level. A bound sampler replaces the texture's own filter and
    // wrapping, so a change of quality needs no change to the textures.
    for (int i = 0; i < 3; ++i) {
        glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, minFilters[i]);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, GL_REPEAT);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, GL_REPEAT);
        if (aniso && i == 2) glSamplerParameterf(samplers_[i], 0x84FE /* GL_TEXTURE_MAX_ANISOTROPY */, 8.0f);
    }
    // Targets made by the cache have no mipmap levels. Sampling them with one of the mipmap
    // filters above would make them incomplete and read as black.
    glGenSamplers(1, &targetSampler_);
    glSamplerParameteri(targetSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(targetSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(targetSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(targetSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    lightPos_.assign(kLightSlots * 4, 0.0f);
    lightColor_.assign(kLightSlots * 4, 0.0f);
    lightDir_.assign(kLightSlots * 4, 0.0f);
    // The black slot: no colour, reaching nowhere.
    lightPos_[kNoLight * 4 + 3] = 1;
    // A w below -1.5 makes shade() skip the cone. The range set above is 1 and not 0 because
    // shade() divides by its square.
    lightDir_[kNoLight * 4 + 3] = -2;
}

// The GL context must still be current. GL ignores the name 0 in these calls, so a renderer whose
// programs were deleted but not rebuilt can still be destroyed.
SceneRenderer::~SceneRenderer() {
    for (auto& [model, m] : skinMeshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.colours);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (GLuint p : programs_) glDeleteProgram(p);
    glDeleteProgram(particleProgram_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &particleQuad_);
    glDeleteBuffers(1, &particleBuffer_);
    glDeleteSamplers(3, samplers_);
    glDeleteSamplers(1, &targetSampler_);
}

// Replaces all five mesh programs. Old entries are zeroed as they are deleted, so an exception
// halfway leaves no dead names for the destructor to delete again. Uniform values go with the old
// programs, which does no harm since draw() sets them on each call.
void SceneRenderer::buildPrograms(int maxLights, bool gammaOne) {
    for (GLuint& p : programs_) {
        if (p) glDeleteProgram(p);
        p = 0;
    }
    std::string h = header(maxLights, gammaOne);
    // The order is fixed by programIndex(): 0 lit, 1 vertex-lit, 2 unlit. Entries 3 and 4 are the
    // skinned forms of 0 and 1, and share their fragment shaders because both vertex heads write
    // the same outputs.
    programs_[0] = buildProgram("lit", h + kLitVertex, h + kLitFragment);
    programs_[1] = buildProgram("vertex-lit", h + kVertexLitVertex, h + kVertexLitFragment);
    programs_[2] = buildProgram("unlit", h + kUnlitVertex, h + kUnlitFragment);
    programs_[3] = buildProgram("skinned lit", h + skinnedVertex(kLitVertex), h + kLitFragment);
    programs_[4] =
        buildProgram("skinned vertex-lit", h + skinnedVertex(kVertexLitVertex), h + kVertexLitFragment);
    // Recorded after all five have been built. setQuality and draw() compare against these two
    // values to decide whether a rebuild is due.
    programsLights_ = maxLights;
    programsGammaOne_ = gammaOne;
}

// The request is cut to what the hardware allows before it is compared: with a limit of 3, a
// request for 4 gives 3. pickLights fills up to this many places and the shaders loop over
// MAX_LIGHTS, so the two must agree.
void SceneRenderer::setQuality(const Quality& q) {
    quality_ = q;
    quality_.lightsPerObject = std::min(q.lightsPerObject, lightLimit_);
    if (quality_.lightsPerObject != programsLights_)
        buildPrograms(quality_.lightsPerObject, programsGammaOne_);
}

// Uniforms belong to a program, so this runs for each one. A name that a program lacks has
// location -1, which GL ignores, so one function serves lit, unlit and skinned programs.
// viewPlane_ and the light arrays must be filled before the call, and `p` is left in use.
void SceneRenderer::setSceneUniforms(GLuint p, const Mat4& viewProj, const RenderSettingsValues& s) {
    glUseProgram(p);
    glUniformMatrix4fv(glGetUniformLocation(p, "uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    glUniform4f(glGetUniformLocation(p, "uViewPlane"), viewPlane_.x, viewPlane_.y, viewPlane_.z,
                viewPlane_.w);
    glUniform3f(glGetUniformLocation(p, "uAmbient"), s.ambient.r, s.ambient.g, s.ambient.b);
    glUniform4f(glGetUniformLocation(p, "uFog"), s.fogColor.r, s.fogColor.g, s.fogColor.b,
                s.fog ? 1.0f : 0.0f);
    glUniform2f(glGetUniformLocation(p, "uFogRange"), s.fogStart, s.fogEnd);
    glUniform1f(glGetUniformLocation(p, "uGamma"), s.gamma);
    // Texture unit 0, the one drawGroups binds its texture and sampler to.
    glUniform1i(glGetUniformLocation(p, "uTex"), 0);
    GLint loc = glGetUniformLocation(p, "uLightPos");
    // Programs without lights skip three uploads of 48 vectors each.
    if (loc >= 0) {
        glUniform4fv(loc, kLightSlots, lightPos_.data());
        glUniform4fv(glGetUniformLocation(p, "uLightColor"), kLightSlots, lightColor_.data());
        glUniform4fv(glGetUniformLocation(p, "uLightDir"), kLightSlots, lightDir_.data());
    }
}

namespace {

// Weighs the channels by how bright they look, so pickLights ranks a green light above a blue one
// of equal strength.
float luminance(const Color& c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// Remembers the pair of object and message, so a problem is reported once per object and not on
// every frame, while a different message for that object is still printed. The address serves as a
// key and is not followed.
void warnOnce(const void* who, const std::string& what) {
    static std::set<std::pair<const void*, std::string>> said;
    if (said.insert({who, what}).second) std::cerr << "morgla: " << what << "\n";
}

}  // namespace

// Draws one camera's view into the framebuffer bound by the caller. Instances whose texture is
// `skipTexture` are shown black, so a view rendered into a texture need not sample that texture at
// the same time, which GL leaves undefined.
void SceneRenderer::draw(const Camera& camera, int width, int height, const RenderSettingsValues& settings,
                         TextureCache& textures, const std::string& skipTexture) {
    // A height of zero would divide by zero, so the aspect falls back to 1.
    float aspect = height > 0 ? float(width) / float(height) : 1.0f;
    Mat4 view = glViewMatrix(camera);
    Mat4 proj = glProjectionMatrix(camera, aspect);
    Mat4 viewProj = proj * view;
    Frustum frustum(viewProj);
    Vec3 camPos = camera.transform().position();
    Vec3 camForward = camera.transform().forward();
    // Chosen so that dot(p, xyz) + w is the depth along the view. Facing (0, 0, 1) from z = 5, w
    // is -5, and a point at z = 12 gets 7. The fog shaders use it, so it is set before any
    // uniforms are uploaded.
    viewPlane_ = Vec4(camForward, -glm::dot(camForward, camPos));

    // The programs are rebuilt when gamma moves to or from exactly 1. Going from 1.2 to 1.4 just
    // changes a uniform.
    if ((settings.gamma == 1.0f) != programsGammaOne_) buildPrograms(programsLights_, settings.gamma == 1.0f);

    // The rooms this camera sees, through which openings.
    rooms_.update(viewProj, camPos);

    // Lights that reach into the view and into a room that is seen, nearest first, at most
    // kMaxLights.
    lights_.clear();
    for (const Light* l : RenderRegistry::instance().lights) {
        // A light matters when the sphere of its range touches the view, even if the light itself
        // is off screen. The test for a positive range also keeps shade() from dividing by zero.
        Vec3 p = l->transform().position();
        if (l->range > 0 && l->intensity > 0 && frustum.sphereVisible(p, l->range) &&
            rooms_.lightMatters(rooms_.roomOfPoint(p)))
            lights_.push_back(l);
    }
    std::sort(lights_.begin(), lights_.end(), [&](const Light* a, const Light* b) {
        return glm::distance(a->transform().position(), camPos) <
               glm::distance(b->transform().position(), camPos);
    });
    // The farthest lights are the ones dropped. Without this cut, light 48 would overwrite the
    // black slot.
    if (lights_.size() > size_t(kMaxLights)) lights_.resize(kMaxLights);
    // lights_, lightWorld_, lightRoom_ and the uniform slots share one index. pickLights reads the
    // first three by it and hands the same number to the shader.
    lightWorld_.clear();
    lightRoom_.clear();
    for (size_t i = 0; i < lights_.size(); ++i) {
        const Light& l = *lights_[i];
        Vec3 p = l.transform().position(), d = l.transform().forward();
        lightWorld_.push_back(p);
        lightRoom_.push_back(rooms_.roomOfPoint(p));
        float* lp = &lightPos_[i * 4];
        lp[0] = p.x, lp[1] = p.y, lp[2] = p.z, lp[3] = l.range;
        float* lc = &lightColor_[i * 4];
        bool spot = l.lightType == "spot";
        // spotAngle is the full angle of the cone, hence the half. For 60 degrees, outer is cos 30
        // (0.866) and inner is cos 24 (0.914). The lower clamp keeps the two apart, as
        // smoothstep() is undefined when its edges are equal.
        float outer = std::cos(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * math::kDeg2Rad);
        // The cone's edge softens over its outer fifth.
        float inner = std::cos(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.4f * math::kDeg2Rad);
        lc[0] = l.color.r * l.intensity, lc[1] = l.color.g * l.intensity, lc[2] = l.color.b * l.intensity;
        lc[3] = inner;
        float* ld = &lightDir_[i * 4];
        // No cosine can be -2, so it marks a light without a cone. The inner value is stored for
        // such lights too, but shade() does not read it then.
        ld[0] = d.x, ld[1] = d.y, ld[2] = d.z, ld[3] = spot ? outer : -2.0f;
    }
    // Slots after the last light may still hold values from an earlier draw. That does no harm,
    // because pickLights names just the current lights and the black slot.
    stats.lightsUsed = int(lights_.size());

    // Instances of the visible renderers.
    std::vector<Instance> opaque, overlay, transparent;
    for (const MeshRenderer* r : RenderRegistry::instance().renderers) {
        MeshKind mesh;
        if (!meshKindOf(r->mesh, mesh)) {
            warnOnce(r, "no mesh named \"" + r->mesh + "\" on \"" + r->gameObject().path() + "\"; not drawn");
            continue;
        }
        ShaderKind shader;
        if (!shaderKindOf(r->shader, shader)) {
            warnOnce(
                r, "no shader named \"" + r->shader + "\" on \"" + r->gameObject().path() + "\"; drawn lit");
            shader = ShaderKind::Lit;
        }
        Mat4 m = r->transform().localToWorldMatrix();
        Vec3 centre(m[3]);
        // The longest column is the largest scale, so the sphere still encloses a mesh that is
        // scaled unevenly: scales of 1, 4 and 2 give 4.
        float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
        float radius = meshes_[int(mesh)].radius * scale;
        if (!frustum.sphereVisible(centre, radius)) continue;
        // Its room: the one its bounds lie in; drawn when that room is seen where it stands.
        int room = -1;
        // Without rooms, `room` stays -1 and the view frustum alone decides what is drawn.
        if (rooms_.roomCount() > 0) {
            // The absolute matrix columns times the half sizes give the world-aligned box around
            // the turned mesh. A unit cube turned 45 degrees about y has an x extent of 0.707 *
            // 0.5 + 0.707 * 0.5 = 0.707.
            const Vec3 h = meshes_[int(mesh)].half;
            Vec3 extent =
                glm::abs(Vec3(m[0])) * h.x + glm::abs(Vec3(m[1])) * h.y + glm::abs(Vec3(m[2])) * h.z;
            room = rooms_.roomOfBox(centre - extent, centre + extent);
            if (!rooms_.sphereSeen(room, centre, radius)) continue;
            // Across rooms (a wall between two): drawn when a room it touches is seen.
            if (room < 0 && !rooms_.straddlerSeen(centre - extent, centre + extent, centre, radius)) continue;
        }

        Instance in;
        in.mesh = mesh;
        in.shader = shader;
        in.texture = r->texture.empty() ? nullptr : &r->texture.name;
        // Measured to the object's centre and along the view direction, so two things side by side
        // at the same depth sort as equals.
        in.depth = glm::dot(centre - camPos, camForward);
        // The matrix is stored by columns in sixteen floats in a row, which is the order iM0 to
        // iM3 expect.
        std::copy_n(&m[0][0], 16, in.data);
        float* d = in.data;
        d[16] = r->color.r, d[17] = r->color.g, d[18] = r->color.b, d[19] = r->color.a;
        d[20] = r->tiling.x, d[21] = r->tiling.y, d[22] = r->worldTiling ? 1.0f : 0.0f;

        // Fills places 24 to 31 with slots and keeps the count in 23, which the shader reads as
        // iTiling.w.
        d[23] = float(pickLights(centre, radius, shader == ShaderKind::Unlit, room, d + 24));

        (isTransparent(shader) ? transparent : opaque).push_back(in);
        // A second material is a second instance at the same place. It keeps the matrix, the
        // by-the-metre flag and the chosen lights, and replaces shader, texture, colour and
        // tiling. An unknown shader name becomes Transparent here, since an opaque one would cover
        // the first material.
        if (!r->material2.texture.empty()) {
            Instance o = in;
            ShaderKind s2;
            o.shader = shaderKindOf(r->material2.shader, s2) ? s2 : ShaderKind::Transparent;
            o.texture = &r->material2.texture.name;
            const MaterialSlot& m2 = r->material2;
            o.data[16] = m2.color.r, o.data[17] = m2.color.g, o.data[18] = m2.color.b,
            o.data[19] = m2.color.a;
            o.data[20] = m2.tiling.x, o.data[21] = m2.tiling.y;
            overlay.push_back(o);
        }
    }

    // glClear obeys the depth mask, so depth writes must be on at this point. The end of this
    // method sees to that for the next call.
    glViewport(0, 0, width, height);
    glClearColor(settings.clearColor.r, settings.clearColor.g, settings.clearColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    for (GLuint p : programs_) setSceneUniforms(p, viewProj, settings);
    stats.drawCalls = 0;
    stats.instances = int(opaque.size() + overlay.size() + transparent.size());

    // Opaque first, grouped; then second materials and see-through things over them. The opaque
    // batches lay down their depth alone before they are shaded: on a software rasteriser shading
    // is the dear part of a pixel, and this way each pixel is shaded once, by what is in front.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    // Sorts and uploads the opaque instances and leaves the batches in runs_ for the shading pass
    // below.
    drawGroups(opaque, false, textures, skipTexture, Pass::DepthOnly);
    // Figures next: their hidden pixels fail against the room's depth, and the room's pixels
    // behind them are not shaded.
    drawSkinned(frustum, false, textures);
    // The shading pass produces exactly the depth already stored, because it runs the same
    // programs on the same data. GL_LESS would reject all of it.
    glDepthFunc(GL_LEQUAL);
    // Draws from the runs_ and instance buffer left by the depth pass, so nothing in between may
    // sort another list or refill that buffer.
    drawGroups(opaque, false, textures, skipTexture, Pass::Reuse);

    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target stays opaque: drawing 0.25 over 1 gives 0.25 +
    // 1 * 0.75 = 1. With the colour factors it would fall to 0.8125 and leave holes in a render
    // texture.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are tested against the depth but do not write it, so they do not hide
    // one another.
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // An overlay lies on the same surface as its first material. Pulling it slightly towards the
    // viewer keeps the two from flickering through each other.
    glPolygonOffset(-1, -1);
    drawGroups(overlay, false, textures, skipTexture);
    glDisable(GL_POLYGON_OFFSET_FILL);
    drawGroups(transparent, true, textures, skipTexture);
    drawSkinned(frustum, true, textures);

    Vec3 right = camera.transform().right(), up = camera.transform().up();
    // The particle program is not in programs_, so the loop above did not reach it. It must be in
    // use, with these values set, before drawParticles is called.
    glUseProgram(particleProgram_);
    glUniform3f(glGetUniformLocation(particleProgram_, "uRight"), right.x, right.y, right.z);
    glUniform3f(glGetUniformLocation(particleProgram_, "uUp"), up.x, up.y, up.z);
    glUniformMatrix4fv(glGetUniformLocation(particleProgram_, "uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    glUniform4f(glGetUniformLocation(particleProgram_, "uViewPlane"), viewPlane_.x, viewPlane_.y,
                viewPlane_.z, viewPlane_.w);
    glUniform4f(glGetUniformLocation(particleProgram_, "uFog"), settings.fogColor.r, settings.fogColor.g,
                settings.fogColor.b, settings.fog ? 1.0f : 0.0f);
    glUniform2f(glGetUniformLocation(particleProgram_, "uFogRange"), settings.fogStart, settings.fogEnd);
    drawParticles(view);

    // Put back for the next draw: with depth writes off, its glClear would leave the old depth in
    // place.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// The strongest lights that reach a sphere (and its room), as eight slots (the unused ones name
// the black slot); returns how many there are.
int SceneRenderer::pickLights(Vec3 centre, float radius, bool unlit, int room, float* idx) const {
    // Keeps a short list sorted by score while walking over the lights. `idx` must have room for
    // eight floats, and maxLights may not exceed the eight scores, which lightLimit_ ensures.
    const int maxLights = quality_.lightsPerObject;
    int count = 0;
    float scores[8];
    if (!unlit)
        for (size_t i = 0; i < lights_.size(); ++i) {
            const Light& l = *lights_[i];
            if (!rooms_.lightReaches(lightRoom_[i], room)) continue;  // a wall stands between
            // Light and object are both spheres, so they touch when the distance is below the sum
            // of the radii. With range 10, radius 2 and distance 6, reach is 12 and the score is
            // halved.
            float reach = l.range + radius;
            float dist = glm::distance(lightWorld_[i], centre);
            if (dist >= reach) continue;
            float score = l.intensity * luminance(l.color) * (1 - dist / reach);
            int pos;
            if (count < maxLights)
                pos = count++;
            else if (score > scores[maxLights - 1])
                pos = maxLights - 1;  // replaces the weakest
            else
                continue;
            // Moves weaker lights down one place until the new one fits. With room for two and
            // scores 5 and 3, a light of 4 takes the place of the 3 and stops behind the 5; a
            // light of 6 would go on to push the 5 down.
            while (pos > 0 && scores[pos - 1] < score) {
                scores[pos] = scores[pos - 1];
                idx[pos] = idx[pos - 1];
                --pos;
            }
            scores[pos] = score;
            // Kept as a float because it travels in a vec4 attribute. Such small whole numbers are
            // exact, and lightSlot() turns them back into integers.
            idx[pos] = float(i);
        }
    // Unlit objects come straight here with a count of 0, so all eight places name the black slot.
    for (int k = count; k < 8; ++k) idx[k] = float(kNoLight);
    return count;
}

// Issues one instanced draw for each run of like instances. Blending, depth and offset state come
// from the caller. With Pass::Reuse, `list` must be the one the last DepthOnly call was given,
// unchanged, because the runs hold indices into it.
void SceneRenderer::drawGroups(std::vector<Instance>& list, bool backToFront, TextureCache& textures,
                               const std::string& skipTexture, Pass pass) {
    // This also guards the Reuse pass: an empty list was not sorted in the depth pass, so runs_
    // may still describe some other list.
    if (list.empty()) return;
    if (pass != Pass::Reuse) sortAndUpload(list, backToFront);
    const bool depthOnly = pass == Pass::DepthOnly;
    // Just the depth is wanted, so texture and alpha need no setup below. The mesh fragment
    // shaders discard nothing, so the depth does not depend on the texture.
    if (depthOnly) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    GLuint boundProgram = 0;
    for (const Run& r : runs_) {
        const size_t first = r.first, last = r.last;
        // Any member can stand for its run, since all of them share program, mesh and texture.
        // `sample` is an index into the list, while first and last are positions in the uploaded
        // buffer.
        const Instance& g = list[r.sample];
        GLuint program = programs_[programIndex(g.shader)];
        if (program != boundProgram) {
            glUseProgram(program);
            boundProgram = program;
        }
        if (!depthOnly) {
            // Second materials and see-through shaders blend by alpha; opaque ones ignore it.
            bool blended = glIsEnabled(GL_BLEND);
            glUniform1f(glGetUniformLocation(program, "uAlpha"), blended ? 1.0f : 0.0f);
            // White remains when the instance has no texture or when the cache returns id 0 for
            // one that failed.
            TextureCache::Ref tex{textures.white(), false};
            if (g.texture) {
                if (*g.texture == skipTexture)
                    tex = {textures.black(), false};
                else if (TextureCache::Ref t = textures.get(*g.texture); t.id)
                    tex = t;
            }
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, tex.id);
            glBindSampler(0, tex.renderTarget ? targetSampler_ : samplers_[quality_.level]);
        }
        const Mesh& mesh = meshes_[int(g.mesh)];
        glBindVertexArray(mesh.vao);
        // glVertexAttribPointer records the buffer bound at that moment, so the instance buffer
        // must be bound before the pointers are set.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const GLsizei stride = kInstanceFloats * sizeof(float);
        // GL 3.3 cannot start an instanced draw at a later instance, so the pointers are moved
        // instead. A run starting at instance 10 begins at byte 10 * 32 * 4 = 1280, with each
        // attribute 16 bytes after the last.
        for (int a = 0; a < 8; ++a)
            glVertexAttribPointer(4 + a, 4, GL_FLOAT, GL_FALSE, stride,
                                  (void*)((first * kInstanceFloats + size_t(a) * 4) * sizeof(float)));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(last - first));
        if (!depthOnly) ++stats.drawCalls;
    }
    if (depthOnly) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // A sampler left bound would go on overriding the filter and wrapping of whatever is next
    // drawn from unit 0.
    glBindSampler(0, 0);
}

// Leaves three results for drawGroups: the runs in runs_, the instances in drawing order in
// stream_, and a copy of those in instanceBuffer_. The list itself is not reordered, so indices
// into it stay good.
void SceneRenderer::sortAndUpload(std::vector<Instance>& list, bool backToFront) {
    auto sameGroup = [](const Instance& a, const Instance& b) {
        if (programIndex(a.shader) != programIndex(b.shader) || a.mesh != b.mesh) return false;
        // Names are compared when the pointers differ, because two renderers using one texture
        // each hold their own string. A missing texture matches just another missing one.
        if (!a.texture || !b.texture) return a.texture == b.texture;
        return a.texture == b.texture || *a.texture == *b.texture;
    };
    // Sorted by index: an instance is too big to move around.
    order_.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) order_[i] = uint32_t(i);
    std::vector<Run>& runs = runs_;
    runs.clear();
    if (backToFront) {
        // See-through things far to near; neighbours that share a material still share a draw.
        std::stable_sort(order_.begin(), order_.end(),
                         [&](uint32_t a, uint32_t b) { return list[a].depth > list[b].depth; });
    } else {
        // Opaque things by material, each batch near to far, nearest batch first: hidden
        // fragments then fail the depth test before they are shaded.
        std::sort(order_.begin(), order_.end(), [&](uint32_t ia, uint32_t ib) {
            // Compares program, mesh, texture name, then depth. This must agree with sameGroup, so
            // that like instances end up side by side; otherwise a group would split into several
            // draws. Instances without a texture come first.
            const Instance &a = list[ia], &b = list[ib];
            if (programIndex(a.shader) != programIndex(b.shader))
                return programIndex(a.shader) < programIndex(b.shader);
            if (a.mesh != b.mesh) return a.mesh < b.mesh;
            if (a.texture != b.texture && (!a.texture || !b.texture || *a.texture != *b.texture)) {
                if (!a.texture || !b.texture) return a.texture == nullptr;
                return *a.texture < *b.texture;
            }
            return a.depth < b.depth;
        });
    }
    // Joins neighbours and never reorders, so distance order is kept. See-through things that sort
    // as A A B A make three draws. For opaque runs the first member is the nearest one, which
    // makes its depth the run's `nearest`.
    for (size_t first = 0; first < order_.size();) {
        size_t last = first + 1;
        while (last < order_.size() && sameGroup(list[order_[first]], list[order_[last]])) ++last;
        runs.push_back({first, last, list[order_[first]].depth, order_[first]});
        first = last;
    }
    // Skipped for see-through runs, which would lose their far-to-near order.
    if (!backToFront)
        std::stable_sort(runs.begin(), runs.end(),
                         [](const Run& a, const Run& b) { return a.nearest < b.nearest; });

    stream_.resize(list.size() * kInstanceFloats);
    size_t at = 0;
    for (Run& r : runs) {
        // The start is held aside because r.first still indexes order_ while the loop copies.
        size_t start = at;
        for (size_t i = r.first; i < r.last; ++i, ++at)
            std::copy_n(list[order_[i]].data, kInstanceFloats, &stream_[at * kInstanceFloats]);
        // Runs that were [0, 3) and [3, 5) and swapped places in the sort become [2, 5) and [0, 2)
        // here.
        r.first = start;  // now in the stream
        r.last = at;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Giving the buffer new storage each time lets the driver keep the old contents for draws that
    // have not finished, instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(stream_.size() * sizeof(float)), stream_.data(), GL_STREAM_DRAW);
}

// ---- Particles ----------------------------------------------------------------------------------

}  // namespace morgla::gl

namespace morgla {

// How each kind of effect moves and looks.
struct ParticleSim {
    // kind() fills these by position, so a field added or moved here must be matched in each of
    // its rows.
    struct Kind {
        float spread;   // half-angle of the emission cone, degrees
        bool alongUp;   // world up rather than the object's forward axis
        float gravity;  // m/s^2 downwards (negative rises)
        float drag;     // 1/s
        float grow;     // size at the end of life, times the start size
        float fadeIn;   // fraction of life
        bool additive;  // glowing specks
        float jitter;   // start position spread, times the size
    };
    // An unknown name behaves as steam. The references point to static data and stay good.
    static const Kind& kind(const std::string& k) {
        static const Kind steam{14, true, -0.25f, 0.6f, 3.0f, 0.15f, false, 0.5f};
        static const Kind spray{5, false, 9.81f, 0.3f, 1.3f, 0.0f, false, 0.2f};
        static const Kind dust{75, true, 0.05f, 1.5f, 2.5f, 0.25f, false, 2.0f};
        static const Kind sparks{22, false, 9.81f, 0.5f, 0.2f, 0.0f, true, 0.3f};
        if (k == "spray") return spray;
        if (k == "dust") return dust;
        if (k == "sparks") return sparks;
        return steam;
    }
    static const std::vector<ParticleEmitter::Particle>& particles(const ParticleEmitter& e) {
        return e.particles_;
    }
    // Returns a value from 0 up to but not including 1. The low 24 bits are used because a float
    // holds them exactly. The state must not be 0, since xorshift would then return 0 for ever.
    static float random(ParticleEmitter& e) {
        // xorshift32: particles must not draw on the game's random source.
        uint32_t x = e.rng_;
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        e.rng_ = x;
        return float(x & 0xffffff) / float(0x1000000);
    }
    // Moves the living particles, removes those past their life, then emits new ones. An emitter
    // that has stopped still lets its particles live out their time.
    static void step(ParticleEmitter& e, float dt) {
        const Kind& k = kind(e.kind);
        auto& ps = e.particles_;
        for (auto& p : ps) {
            p.age += dt;
            p.velocity.y -= k.gravity * dt;
            // The exponential makes the slowing independent of the frame rate: two steps of 0.05 s
            // slow a particle as much as one of 0.1 s.
            p.velocity *= std::exp(-k.drag * dt);
            p.position += p.velocity * dt;
        }
        // Done before emission so that the cap below counts just the living.
        std::erase_if(ps, [](const ParticleEmitter::Particle& p) { return p.age >= p.life; });
        if (!e.playing || e.rate <= 0 || e.lifetime <= 0) {
            // Dropping the unpaid fraction lets emission start afresh when the emitter plays
            // again.
            e.emitDebt_ = 0;
            return;
        }
        // In a steady state about rate * lifetime particles are alive. This allows 30 percent more
        // plus 8: a rate of 50 and a lifetime of 2 give 138.
        const size_t cap = size_t(std::min(4000.0f, e.rate * e.lifetime * 1.3f + 8));
        // Carries fractions of a particle between steps. At 50 per second and 0.016 s a step adds
        // 0.8, so the first emits none and the second reaches 1.6, emits one and keeps 0.6.
        e.emitDebt_ += e.rate * dt;
        const Transform& t = e.transform();
        Vec3 origin = t.position();
        Vec3 axis = k.alongUp ? Vec3{0, 1, 0} : t.forward();
        // The cross product with world up shrinks to nothing for an axis near vertical and could
        // not be normalised, so the x axis is taken there.
        Vec3 side = std::abs(axis.y) > 0.9f ? Vec3{1, 0, 0} : glm::normalize(glm::cross(axis, Vec3{0, 1, 0}));
        Vec3 side2 = glm::cross(axis, side);
        while (e.emitDebt_ >= 1) {
            // Paid before the cap is checked. Particles over the cap are thus dropped, not saved
            // up for later, and the loop is sure to end.
            e.emitDebt_ -= 1;
            if (ps.size() >= cap) continue;
            // The square root spreads particles evenly across the cone. Without it they would
            // crowd around the axis: a random 0.25 gives half the angle, and the inner half of the
            // cone has a quarter of the area.
            float cone = k.spread * math::kDeg2Rad * std::sqrt(random(e));
            float turn = random(e) * 2 * math::kPi;
            Vec3 dir =
                axis * std::cos(cone) + (side * std::cos(turn) + side2 * std::sin(turn)) * std::sin(cone);
            // Shifts the random numbers to -0.5 to 0.5. Dust with a size of 0.2 and a jitter of 2
            // starts up to 0.2 from the origin on each axis.
            Vec3 offset = (Vec3{random(e), random(e), random(e)} - 0.5f) * (e.size * k.jitter);
            ParticleEmitter::Particle p;
            p.position = origin + offset;
            p.velocity = dir * e.speed * (0.7f + 0.6f * random(e));
            p.age = 0;
            // Between 70 and 100 percent of the emitter's lifetime. It stays above zero, as look()
            // needs when it divides by it.
            p.life = e.lifetime * (0.7f + 0.3f * random(e));
            p.size = e.size * (0.8f + 0.4f * random(e));
            p.seed = random(e);
            // Spread the emission of a frame over its length, so a slow frame does not make a clump.
            float ahead = dt * random(e);
            // The particle is treated as born earlier within the step, so it is both aged and
            // moved on by the same time.
            p.age = ahead;
            p.position += p.velocity * ahead;
            ps.push_back(p);
        }
    }
    // Instance data of one particle: position, size, colour.
    static void look(const ParticleEmitter& e, const ParticleEmitter::Particle& p, float* out) {
        const Kind& k = kind(e.kind);
        float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        // Goes in a straight line from 1 to `grow` times the size. Steam, with 3, is twice its
        // size at half its life.
        float size = p.size * (1 + (k.grow - 1) * t);
        float alpha = (1 - t);
        // The fade-in multiplies the steady fade-out. Steam at t = 0.075 is halfway through its
        // fade-in of 0.15, so it has 0.925 * 0.5 = 0.4625. The check avoids dividing by zero for
        // kinds that appear at once.
        if (k.fadeIn > 0) alpha *= std::min(1.0f, t / k.fadeIn);
        Color c = e.color;
        if (k.additive) {
            // Sparks cool from white-yellow to deep orange.
            c.g *= 1 - 0.5f * t;
            // Blue falls faster than green and red stays, which is what shifts the colour towards
            // orange.
            c.b *= 1 - 0.9f * t;
        } else {
            // The seed makes a particle up to 10 percent darker or lighter for its whole life. One
            // factor for all three channels keeps the hue.
            c.r *= 0.9f + 0.2f * p.seed;
            c.g *= 0.9f + 0.2f * p.seed;
            c.b *= 0.9f + 0.2f * p.seed;
            if (e.kind == "steam") alpha *= 0.55f;
            if (e.kind == "dust") alpha *= 0.45f;
        }
        // The order matches iPosSize and iColor in the particle vertex shader.
        out[0] = p.position.x, out[1] = p.position.y, out[2] = p.position.z, out[3] = size;
        out[4] = c.r, out[5] = c.g, out[6] = c.b, out[7] = c.a * alpha;
    }
};

namespace gl {

// Time advances here and not in draw(), so drawing several cameras does not speed the particles
// up. A zero or negative step leaves them frozen.
void SceneRenderer::simulateParticles(float dt) {
    if (dt <= 0) return;
    // A long stall (loading) would burst out a whole second of particles at once.
    dt = std::min(dt, 0.1f);
    for (ParticleEmitter* e : RenderRegistry::instance().emitters) ParticleSim::step(*e, dt);
}

// Expects draw() to have put the particle program in use with its camera and fog values. It turns
// depth writes off and leaves them and the blending for draw() to restore.
void SceneRenderer::drawParticles(const Mat4& view) {
    struct Item {
        float depth;
        float data[8];
    };
    std::vector<Item> blended, added;
    for (const ParticleEmitter* e : RenderRegistry::instance().emitters) {
        bool additive = ParticleSim::kind(e->kind).additive;
        for (const auto& p : ParticleSim::particles(*e)) {
            Item it;
            // The camera looks down negative z in view space, so the sign is turned to give a
            // positive distance in front. Particles level with the camera or behind it are
            // skipped.
            it.depth = -(view * Vec4(p.position, 1)).z;
            if (it.depth <= 0) continue;
            ParticleSim::look(*e, p, it.data);
            (additive ? added : blended).push_back(it);
        }
    }
    if (blended.empty() && added.empty()) return;
    // Blended puffs must go far to near to cover each other correctly. Added light is a sum, so
    // the order of those does not matter.
    std::sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    // Shares its scratch array with sortAndUpload. That is fine here because the mesh data has
    // already been copied into its GL buffer.
    stream_.clear();
    for (auto* list : {&blended, &added})
        for (auto& it : *list) stream_.insert(stream_.end(), it.data, it.data + 8);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(stream_.size() * sizeof(float)), stream_.data(), GL_STREAM_DRAW);
    // The quads face the camera, so culling could save nothing and would make them depend on the
    // corners' winding.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    GLint additiveLoc = glGetUniformLocation(particleProgram_, "uAdditive");
    size_t offset = 0;
    // Pass 0 draws the blended particles and pass 1 the glowing ones. The pass number doubles as
    // the value of uAdditive.
    for (int pass = 0; pass < 2; ++pass) {
        size_t n = pass == 0 ? blended.size() : added.size();
        if (n) {
            if (pass == 0)
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            else
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glUniform1f(additiveLoc, float(pass));
            // Points the attributes at this pass's share of the buffer. After 30 blended particles
            // the glowing ones start at byte 30 * 8 * 4 = 960.
            for (int a = 1; a < 3; ++a)
                glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                                      (void*)((offset * 8 + size_t(a - 1) * 4) * sizeof(float)));
            glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(n));
            ++stats.drawCalls;
        }
        offset += n;
    }
    // Culling is on for the rest of the 3D pass, so it is restored here.
    glEnable(GL_CULL_FACE);
}

}  // namespace gl
}  // namespace morgla
