// Rendering: mesh renderers, materials, lights, particle emitters, scene render settings,
// textures, the screen, and the hook through which screen controls draw.
//
// Scene data:
//   { "type": "MeshRenderer", "mesh": "box", "color": [0.8, 0.7, 0.6], "texture": "wood",
//     "shader": "lit", "tiling": [2, 1], "worldTiling": false,
//     "material2": { "texture": "rust", "color": [1, 1, 1, 0.6], "shader": "transparent" } }
//   { "type": "Light", "lightType": "spot", "color": [1, 0.9, 0.7], "intensity": 2, "range": 8,
//     "spotAngle": 40 }
//   { "type": "ParticleEmitter", "kind": "steam", "rate": 12, "lifetime": 3, "speed": 0.4, "size": 0.3 }
// and, in the scene file's "environment":
//   "render": { "ambient": [0.1, 0.1, 0.12], "fog": true, "fogColor": [0.05, 0.05, 0.06],
//               "fogStart": 0, "fogEnd": 30, "clearColor": [0, 0, 0] }
//
// Meshes, in their own space (scale them with the transform):
//   "box"       1 x 1 x 1 m, centred
//   "plane"     1 x 1 m in the x-z plane, centred, facing up (+y); u runs along +x, v along +z
//   "sphere"    1 m across, centred
//   "cylinder"  1 m across, 2 m tall along y, centred, with closed ends
//   "capsule"   1 m across, 2 m tall along y, centred, with round ends
// A model is an object tree of mesh renderers (in a scene or a template file).
//
// Shaders, by name:
//   "lit"                     opaque, lit per pixel (the default)
//   "vertex-lit"              opaque, lit per vertex (cheaper, softer)
//   "unlit"                   opaque, colour times texture, no lighting (screens, lamps)
//   "transparent"             lit per pixel, see-through by the colour's alpha times the texture's
//   "transparent vertex-lit"  lit per vertex, see-through likewise
// Every shader takes the scene's fog.
//
// Textures are asset names: a picture the engine makes itself (Textures::procedural(), among
// them wood, planks, wallpaper, tiles, concrete, brick, grass, rust, plain colours and the
// "sprite-*" pictures), a PNG file assets/textures/NAME.png, or a render texture listed in
// assets/textures/render-textures.json ({"NAME": {"width": 320, "height": 240}}), which a camera
// draws into (Camera::targetTexture) and a material shows live.
//
// In headless runs nothing is drawn, but every component, field and setting works the same.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/fields.h"
#include "engine/math.h"
#include "engine/render_registered.h"
#include "engine/scene.h"

namespace morgla {

class Painter;
struct Image;

// ---- Materials ----------------------------------------------------------------------------------

bool shaderExists(const std::string& name);
const std::vector<std::string>& shaderNames();

// A second material: a pass drawn over the whole mesh after the first, blended by its colour's
// alpha times its texture's alpha (dirt, blood, a glow). It draws only while its texture is set.
// Scene data: "material2": {"color": [r, g, b, a], "texture": NAME, "shader": NAME, "tiling": [u, v]}.
struct MaterialSlot {
    Color color{1, 1, 1, 1};
    TextureAsset texture;
    std::string shader = "transparent";
    Vec2 tiling{1, 1};
    bool operator==(const MaterialSlot&) const = default;
};

template <>
struct FieldCodec<MaterialSlot> {
    static constexpr const char* type = "material";
    static void read(MaterialSlot& v, const json& j, FieldReader& r);
    static json write(const MaterialSlot& v);
    static void copy(MaterialSlot& d, const MaterialSlot& s, const CopyMap&) { d = s; }
    static bool isEmpty(const MaterialSlot&) { return false; }
};

// ---- Mesh renderer ------------------------------------------------------------------------------

// Draws one of the built-in meshes with a material, while enabled on an active object.
// Every field may be changed at run time and shows in the next frame drawn.
#define MeshRenderer_FIELDS(X)                                                                              \
    X(std::string, mesh, "box")            /* "box" | "plane" | "sphere" | "cylinder" | "capsule" */        \
    X(Color, color, (Color{1, 1, 1, 1}))   /* tint; its alpha makes a transparent shader see-through */     \
    X(TextureAsset, texture, , MayBeEmpty) /* empty: plain colour */                                        \
    X(std::string, shader, "lit")          /* one of shaderNames() */                                       \
    X(Vec2, tiling, (Vec2{1, 1}))          /* texture repeats across each face */                           \
    X(bool, worldTiling, false)            /* tiling counts per metre of the object's size, not per face */ \
    X(MaterialSlot, material2, )           /* the second material (drawn while material2.texture is set) */
class MeshRenderer : public RenderRegistered<MeshRenderer> {
  public:
    MORGLA_FIELDS(MeshRenderer)

    // The texture of the first material, and of the second.
    void setTexture(const TextureAsset& t) { texture = t; }
    void setTexture2(const TextureAsset& t) { material2.texture = t; }
    // Switches the shader; throws std::invalid_argument for a name that is not one of shaderNames().
    void setShader(const std::string& name);

    void check(std::vector<std::string>& problems) const override;
};

// ---- Lights -------------------------------------------------------------------------------------

// A point light shines all round; a spot light shines along its object's forward axis (+z) in a
// cone of `spotAngle` degrees (full width). Light fades to nothing at `range` metres.
#define Light_FIELDS(X)                                                                     \
    X(std::string, lightType,                                                               \
      "point") /* "point" | "spot" (scene field "lightType": "type" names the component) */ \
    X(Color, color, (Color{1, 1, 1, 1}))                                                    \
    X(float, intensity, 1)                                                                  \
    X(float, range, 10)                                                                     \
    X(float, spotAngle, 30)
class Light : public RenderRegistered<Light> {
  public:
    MORGLA_FIELDS(Light)

    void check(std::vector<std::string>& problems) const override;
};

// ---- Rooms and the openings between them -------------------------------------------------------

// The renderer draws a room only when the camera's room sees it through a chain of openings, and
// only what lies inside the openings' outline on the screen; a light lights only its own room and
// the rooms it shines into through open openings. What belongs to a room is found by place: a mesh
// whose bounds lie wholly inside one of a room's boxes belongs to the smallest such room. A mesh
// across rooms (a wall between two, a roof over several) is drawn when one of the rooms its bounds
// touch would be seen with every door open (a leaf rarely fills its doorway: the wall behind shows
// round it), through that room's outline; one that touches no room is drawn wherever the camera's
// view reaches it. A camera in no room sees every room.
//
// A room: one box (world axis-aligned, centred on `center` from its object's position) per
// component; a room of several boxes carries several. Scene data:
//   { "type": "ViewRoom", "center": [3.5, 1.5, 2], "size": [7, 3.5, 4] }
#define ViewRoom_FIELDS(X)           \
    X(Vec3, center, (Vec3{0, 0, 0})) \
    X(Vec3, size, (Vec3{1, 1, 1}))
class ViewRoom : public RenderRegistered<ViewRoom> {
  public:
    MORGLA_FIELDS(ViewRoom)

    void check(std::vector<std::string>& problems) const override;
};

// What closes an opening: a component that says whether the view passes through it now (a door
// that is open or on its way). The game's doors implement it; the engine only asks.
class ViewGate {
  public:
    virtual bool letsViewThrough() const = 0;

  protected:
    ~ViewGate() = default;
};

// An opening between the room of its object and the room of `to`: a doorway, an arch, a window or
// a hole in a floor, as a flat box in world axes (`size` 0 across the opening). Without a `door`
// it is always open. With one, the door object's enabled ViewGate says; a door object without a
// gate (a wall that can be broken through, a door that never opens) shuts the opening while it is
// active in the scene, and an inactive door object shuts nothing.
// Scene data:
//   { "type": "ViewPortal", "to": "House/Ground/Hall", "center": [3.5, 1.4, 2], "size": [0, 2.8, 1.4],
//     "door": "House/Ground/Hall/ToiletDoor/Door" }
#define ViewPortal_FIELDS(X)         \
    X(Ref<GameObject>, to, )         \
    X(Vec3, center, (Vec3{0, 0, 0})) \
    X(Vec3, size, (Vec3{1, 1, 0}))   \
    X(Ref<GameObject>, door, , MayBeEmpty) /* its ViewGate shuts the opening */
class ViewPortal : public RenderRegistered<ViewPortal> {
  public:
    MORGLA_FIELDS(ViewPortal)

    // Whether the view passes now (see above).
    bool isOpen() const;
    void check(std::vector<std::string>& problems) const override;
};

// ---- Particles ----------------------------------------------------------------------------------

// A simple particle effect at its object. Kinds:
//   "steam"   soft puffs rising and widening, fading out
//   "spray"   a fine jet along the object's forward axis (+z), falling
//   "dust"    slow clouds drifting outwards and settling
//   "sparks"  bright glowing specks along +z, falling and shrinking
// `rate` particles a second live `lifetime` seconds, start at `speed` m/s and `size` metres.
// Particles follow scaled time (they freeze while the game is paused). Deactivating the object
// clears them.
#define ParticleEmitter_FIELDS(X)        \
    X(std::string, kind, "steam")        \
    X(float, rate, 10)                   \
    X(float, lifetime, 2)                \
    X(float, speed, 1)                   \
    X(float, size, 0.2f)                 \
    X(Color, color, (Color{1, 1, 1, 1})) \
    X(bool, playing, true)
class ParticleEmitter : public RenderRegistered<ParticleEmitter> {
  public:
    MORGLA_FIELDS(ParticleEmitter)

    void play() { playing = true; }
    // Stops emitting; the particles already out live their time.
    void stop() { playing = false; }
    bool isPlaying() const { return playing; }

    static void declare(ClassDecl<ParticleEmitter>& d);
    void check(std::vector<std::string>& problems) const override;

    // Particles alive now (the renderer moves them; always 0 in headless runs).
    size_t particleCount() const { return particles_.size(); }

  protected:
    void onDeactivated() override;  // clears the particles too

  private:
    friend struct RenderRegistry;
    friend struct ParticleSim;
    struct Particle {
        Vec3 position, velocity;
        float age, life, size;
        float seed;
    };
    std::vector<Particle> particles_;
    float emitDebt_ = 0;
    uint32_t rng_ = 0x9e3779b9u;
};

// ---- Scene render settings ----------------------------------------------------------------------

// The running scene's ambient light, fog and clear colour. They start from the scene file's
// "environment.render" and changes made at run time last until the next scene is loaded.
namespace RenderSettings {
Color ambientLight();
void setAmbientLight(Color c);
bool fog();
void setFog(bool on);
Color fogColor();
void setFogColor(Color c);
// Linear fog: none nearer than the start distance, total at the end distance (metres ahead of the
// camera, along its view).
float fogStartDistance();
void setFogStartDistance(float metres);
float fogEndDistance();
void setFogEndDistance(float metres);
// What the screen shows where nothing is drawn.
Color clearColor();
void setClearColor(Color c);
}  // namespace RenderSettings

// ---- Textures -----------------------------------------------------------------------------------

namespace Textures {
// Whether a texture asset of this name exists (procedural, PNG or render texture).
bool exists(const std::string& name);
// The names of the pictures the engine makes itself.
const std::vector<std::string>& procedural();
// The picture of a procedural or PNG texture, made or loaded once and kept; null for a render
// texture or an unknown name. Throws std::runtime_error naming the file if a PNG cannot be read.
const Image* image(const std::string& name);
// Width and height of a render texture, or {0, 0} if `name` is not one.
Vec2 renderTextureSize(const std::string& name);
}  // namespace Textures

// ---- The screen ---------------------------------------------------------------------------------

namespace Screen {
// Size of the drawing area in pixels (1280 x 720 in headless runs).
int width();
int height();
float aspect();
bool fullScreen();
void setFullScreen(bool on);  // also F11 and Alt+Enter
// Seconds per frame of the display's refresh (1/60 when unknown or headless).
double refreshPeriod();
// Whether a window exists (false in headless runs).
bool exists();
// The player's brightness: each drawn colour channel c of the 3D scene becomes c^(1 / gamma), so
// above 1 lifts the shadows and below 1 darkens them (0.5 ... 2.5; 1 leaves the picture as is).
// It lasts across scene loads.
float gamma();
void setGamma(float gamma);
}  // namespace Screen

// ---- Screen controls ----------------------------------------------------------------------------

// After the 3D scene, every frame, the renderer calls the overlay drawers in the order they were
// added, with the painter of the window (see painter.h). Returns an id for removeOverlayDrawer.
int addOverlayDrawer(std::function<void(Painter&)> draw);
void removeOverlayDrawer(int id);

}  // namespace morgla
