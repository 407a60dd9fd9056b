// Engine internal: what the renderer shares with the render components, the textures and the
// tests. No platform header here; the GL side lives in render_gl_internal.h.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/painter.h"
#include "engine/render.h"

namespace morgla {

class SkinnedMeshRenderer;

// The active, enabled render components, kept by the components themselves as they switch on and off.
struct RenderRegistry {
    std::vector<MeshRenderer*> renderers;
    std::vector<Light*> lights;
    std::vector<Camera*> cameras;
    std::vector<ParticleEmitter*> emitters;
    std::vector<SkinnedMeshRenderer*> skinned;
    std::vector<ViewRoom*> rooms;
    std::vector<ViewPortal*> portals;

    static RenderRegistry& instance();
    // The list of a kind of component.
    template <class T>
    std::vector<T*>& listOf() {
        if constexpr (std::is_same_v<T, MeshRenderer>)
            return renderers;
        else if constexpr (std::is_same_v<T, Light>)
            return lights;
        else if constexpr (std::is_same_v<T, Camera>)
            return cameras;
        else if constexpr (std::is_same_v<T, ParticleEmitter>)
            return emitters;
        else if constexpr (std::is_same_v<T, SkinnedMeshRenderer>)
            return skinned;
        else if constexpr (std::is_same_v<T, ViewRoom>)
            return rooms;
        else {
            static_assert(std::is_same_v<T, ViewPortal>, "a render component without a list here");
            return portals;
        }
    }
    template <class T>
    static void add(std::vector<T*>& list, T* c) {
        if (c->registryIndex_ >= 0) return;
        c->registryIndex_ = static_cast<int>(list.size());
        list.push_back(c);
    }
    // Takes out the member at `index` (its registryIndex_), moving the last into its place. Works
    // from the index alone, so a component's base may call it once the component is gone.
    template <class T>
    static void remove(std::vector<T*>& list, int& index) {
        const int i = index;
        if (i < 0) return;
        if (i + 1 < static_cast<int>(list.size())) {
            list[i] = list.back();
            list[i]->registryIndex_ = i;
        }
        list.pop_back();
        index = -1;
    }
    template <class T>
    static void remove(std::vector<T*>& list, T* c) {
        remove(list, c->registryIndex_);
    }
    static void clearParticles(ParticleEmitter& e) {
        e.particles_.clear();
        e.emitDebt_ = 0;
    }
};

template <class T>
void RenderRegistered<T>::onActivated() {
    RenderRegistry::add(RenderRegistry::instance().listOf<T>(), static_cast<T*>(this));
}
template <class T>
void RenderRegistered<T>::onDeactivated() {
    RenderRegistry::remove(RenderRegistry::instance().listOf<T>(), registryIndex_);
}
template <class T>
RenderRegistered<T>::~RenderRegistered() {
    RenderRegistry::remove(RenderRegistry::instance().listOf<T>(), registryIndex_);
}

// ---- Meshes -------------------------------------------------------------------------------------

enum class MeshKind { Box, Plane, Sphere, Cylinder, Capsule, Count };
// The mesh of a name; false for an unknown one.
bool meshKindOf(const std::string& name, MeshKind& out);

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    // Which axes of the object's scale stretch u and v (0 x, 1 y, 2 z) when tiling by the metre.
    Vec2 uvAxes;
};
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // triangles, counter-clockwise on screen seen from outside
    float radius = 0;               // of the bounding sphere about the origin
};
MeshData makeMesh(MeshKind kind);

// ---- Shaders ------------------------------------------------------------------------------------

enum class ShaderKind { Lit, VertexLit, Unlit, Transparent, TransparentVertexLit };
bool shaderKindOf(const std::string& name, ShaderKind& out);

// ---- Render settings as the renderer reads them -------------------------------------------------

struct RenderSettingsValues {
    Color ambient{0.2f, 0.2f, 0.2f, 1};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogStart = 0;
    float fogEnd = 300;
    Color clearColor{0.19f, 0.3f, 0.47f, 1};
    float gamma = 1;  // Screen::gamma()
};
RenderSettingsValues currentRenderSettings();

// ---- Cameras ------------------------------------------------------------------------------------

// OpenGL's view matrix of a camera: the engine's left-handed world into OpenGL's right-handed eye
// space (which looks along -z).
Mat4 glViewMatrix(const Camera& c);
Mat4 glProjectionMatrix(const Camera& c, float aspect);

// ---- Rooms seen from a camera (render_rooms.cpp) --------------------------------------------------

// Which rooms a camera sees this frame, through which outline on the screen, and which lights reach
// which rooms: the rooms and openings of the registry (ViewRoom, ViewPortal), looked at from `eye`.
// A room is an index from 0; -1 is "in no room". With the camera in no room (or no rooms at all)
// everything counts as seen.
class RoomVisibility {
  public:
    void update(const Mat4& viewProj, Vec3 eye);

    // Whether rooms cull anything this frame (the camera stands in one).
    bool active() const { return cameraRoom_ >= 0; }
    int cameraRoom() const { return cameraRoom_; }
    int roomCount() const { return int(roomObjects_.size()); }
    GameObject* roomObject(int room) const { return roomObjects_[size_t(room)]; }
    // The smallest room with a box that holds the point, or wholly holds the box lo...hi.
    int roomOfPoint(Vec3 p) const;
    int roomOfBox(Vec3 lo, Vec3 hi) const;
    // Whether anything of the room is seen, and whether a sphere in it is (inside the outline of
    // the openings it is seen through). Always true for room -1 or when not active.
    bool roomSeen(int room) const;
    bool sphereSeen(int room, Vec3 centre, float radius) const;
    // For a mesh in no room (across a wall, say): whether a seen room its bounds lo...hi touch
    // shows the sphere. A mesh that touches no room at all is always seen.
    bool straddlerSeen(Vec3 lo, Vec3 hi, Vec3 centre, float radius) const;
    // The part of the screen (x0, y0, x1, y1 in -1...1) the room is seen through.
    Vec4 outline(int room) const { return rooms_[size_t(room)].rect; }
    // Whether a light standing in `lightRoom` reaches things in `room`: the same room, or one
    // beside it through an open opening; anything in no room reaches and is reached by all.
    bool lightReaches(int lightRoom, int room) const;
    // Whether a light in `lightRoom` reaches any room that is seen.
    bool lightMatters(int lightRoom) const;

  private:
    struct Box {
        Vec3 lo, hi;
        float volume;
        int room;
    };
    struct Portal {
        int a, b;
        Vec3 lo, hi;
        bool open;
    };
    struct Room {
        bool seen = false;
        Vec4 rect{0, 0, 0, 0};
        Vec4 planes[4];
    };
    bool project(const Portal& p, Vec4& rect) const;
    void flood(bool throughShut, std::vector<Room>& rooms) const;
    std::vector<GameObject*> roomObjects_;
    std::vector<Box> boxes_;  // smallest first
    std::vector<Portal> portals_;
    std::vector<Room> rooms_;
    std::vector<Room> behindLeaves_;  // the rooms seen were every opening open
    std::vector<char> reach_;         // roomCount x roomCount: an open opening between, or the same room
    Mat4 viewProj_{1};
    Vec3 eye_{0};
    int cameraRoom_ = -1;
};

// ---- Textures -----------------------------------------------------------------------------------

// Makes a procedural picture (used by Textures::image; exposed for tests). Empty for an unknown name.
Image makeProceduralTexture(const std::string& name);

// ---- Overlay drawers ----------------------------------------------------------------------------

void runOverlayDrawers(Painter& p);

// ---- The window (engine internal; tests read what was drawn) ------------------------------------

class RenderSystem : public System {
  public:
    // The last frame drawn, as RGBA rows from the top.
    virtual Image readPixels() = 0;
    virtual int drawableWidth() const = 0;
    virtual int drawableHeight() const = 0;
    virtual bool isFullScreen() const = 0;
    virtual void setFullScreen(bool on) = 0;
    virtual double refreshPeriod() const = 0;
    // Draw calls and instances of the last frame (benchmarks and tests).
    struct Stats {
        int drawCalls = 0;
        int instances = 0;
        int lightsUsed = 0;
        int sceneWidth = 0, sceneHeight = 0;  // the 3D pass's size after the quality's render scale
    };
    virtual Stats stats() const = 0;
    // The window's current render system, or null (headless, or no engine).
    static RenderSystem* current();
};
// Makes the window keep a copy of every frame for readPixels (costs a read-back a frame).
void captureRenderedFrames(bool on);

}  // namespace morgla
