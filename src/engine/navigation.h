// Navigation: the walkable mesh of a scene, path-finding agents and obstacles.
//
// When a scene loads, the engine builds its navigation mesh from the scene's static navigation
// geometry (floors, stairs, walls and fixed furniture that the scene file marks; doors, drawers
// and everything else that moves are left out). The agents' size and the mesh's resolution come
// from the scene file; every key is optional:
//
//   "environment": { "navigation": {
//       "agentRadius": 0.5,   // m (0 ... 5); agents keep this far from walls and obstacles
//       "agentHeight": 2.0,   // m (0.1 ... 10); the headroom an agent needs
//       "agentClimb":  0.4,   // m (0 ... 5); the highest step an agent walks up (stairs are steps)
//       "agentSlope":  45,    // degrees; the steepest surface still walkable (0 < slope < 90)
//       "cellSize":    0.1    // m; the mesh's resolution (0.02 ... 1); finer is slower to build
//   } }
//
// A wrong key or value is a load error of the scene file. One mesh serves every agent of the
// scene. Surfaces count as walkable whichever way their triangles are wound. The mesh follows the
// surfaces to within half a cell size in height.
//
// Built meshes are cached by a hash of their triangles and settings: in memory, and in files
// under $MORGLA_CACHE_DIR (by default $XDG_CACHE_HOME/morgla or ~/.cache/morgla; an empty
// MORGLA_CACHE_DIR keeps no files), so that loading the same scene again is quick.
//
// NavMeshAgent (a component) walks its object over the mesh towards a destination: the object is
// kept at the mesh's height plus `baseOffset` and turned to face the way it moves. Agents move
// once per frame, after the physics steps and before the per-frame updates.
//
// NavMeshObstacle (a component) is a box that follows its object's transform. While it is
// enabled, carving or not, agents cannot enter it (grown by the agent radius): an agent that meets
// one keeps its path and stands still, velocity exactly 0, until the obstacle is disabled or
// moves away (a closed door). A carving obstacle also cuts its box (grown by the agent radius)
// out of the mesh once it has stood still for half a second, so that paths go around it (an open
// door leaf); while it moves again it keeps its last cut, and the next cut follows once it is
// still again. Disabling it or deactivating its object removes the cut at once; switching carving
// off removes it at the next agent update. A disabled obstacle does nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene.h"

namespace morgla {

// How far from the origin (in metres, along each axis) navigation geometry may reach: the mesh's
// grid covers the whole span, so a far-flung collider would cost gigabytes. Loading reports a
// "navStatic" collider beyond it; buildFromTriangles refuses such geometry.
constexpr float kNavigationReach = 500.0f;

// The agents' size and the mesh's resolution (see the scene keys above).
struct NavigationSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;
    float cellSize = 0.1f;

    // Reads environment["navigation"] of a scene file. Each bad key or value adds a problem
    // ("navigation.agentRadius: expected a number") and keeps the default.
    static NavigationSettings fromEnvironment(const json& environment,
                                              std::vector<std::string>* problems = nullptr);
    bool operator==(const NavigationSettings&) const = default;
};

// Fills `vertices` and `indices` (three per triangle, into `vertices`) with the world-space
// triangles of a scene's static navigation geometry.
using NavGeometryProvider =
    std::function<void(Scene&, std::vector<Vec3>& vertices, std::vector<int>& indices)>;

// The provider every navigation system uses unless told otherwise (the physics colliders that
// the scene marks). With none, scenes get no navigation mesh.
void setNavGeometryProvider(NavGeometryProvider provider);

// A path found on the mesh: its corners from start to end (the first is the start on the mesh,
// the last the end), and whether it reaches the point asked for. An unreachable point gives the
// path to the nearest point that can be reached, with `complete` false; a start off the mesh
// gives no corners at all.
struct NavPath {
    std::vector<Vec3> corners;
    bool complete = false;
    float length() const;
};

// Queries on the running scene's mesh (for game code; they see the current carving).
namespace Navigation {
// Whether the running scene has a navigation mesh.
bool available();
// The nearest point of the mesh within `maxDistance` of `point`, or nothing.
std::optional<Vec3> samplePosition(Vec3 point, float maxDistance);
NavPath calculatePath(Vec3 from, Vec3 to);
}  // namespace Navigation

// How the current mesh came to be (tests, tools, benchmarks).
struct NavBuildInfo {
    enum class Source { None, Built, Memory, Disk };
    Source source = Source::None;  // None: no mesh was asked for
    double milliseconds = 0;       // the whole build, or the load from the cache
    uint64_t key = 0;              // hash of the triangles and the settings
};

struct NavAgentState;
struct NavObstacleState;
class NavigationSystem;

#define NavMeshAgent_FIELDS(X)                                                                       \
    X(float, speed, 3.5f)            /* m/s; 0 holds the agent where it stands */                    \
    X(float, angularSpeed, 120.0f)   /* degrees per second of turning towards the way it moves */    \
    X(float, acceleration, 8.0f)     /* m/s², also used for braking before the end of the path */   \
    X(float, stoppingDistance, 0.0f) /* m; the agent stops this far (along the path) from the end */ \
    X(float, baseOffset, 0.0f)       /* m; the object's height above the mesh */                     \
    X(bool, obstacleAvoidance, true) /* steer around other agents that also avoid (and be avoided) */
class NavMeshAgent : public Component {
  public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    MORGLA_FIELDS(NavMeshAgent)

    // Sends the agent towards `target`; its path is found at once. A target within 0.1 m of the
    // current destination changes nothing, so a behaviour may set it every step. An unreachable
    // target sends the agent to the nearest point it can reach; once there it has no path.
    void setDestination(Vec3 target);
    Vec3 destination() const;
    // Forgets the path and the destination; the agent stops.
    void resetPath();

    // Distance along the path from the agent to its end; 0 with no path.
    float remainingDistance() const;
    // A destination has been set but its path is not found yet (no mesh yet, agent inactive).
    bool pathPending() const;
    bool hasPath() const;
    // The agent's velocity in m/s: exactly 0 while its speed is 0, while it is stopped or held
    // by an obstacle, and once it has arrived.
    Vec3 velocity() const;
    // A stopped agent keeps its path and stands still.
    bool isStopped() const;
    void setStopped(bool stopped);
    // Puts the agent (and its object) at the mesh point nearest to `position`, keeping its
    // destination. False if no mesh is near. Moving the object by hand, or re-activating it,
    // does the same at the next agent update.
    bool warp(Vec3 position);
    // The agent stands on the mesh (false before the mesh exists or far from it).
    bool isOnNavMesh() const;
    // The corners of the path still ahead (agent position first); empty with no path.
    std::vector<Vec3> pathCorners() const;

  protected:
    void onActivated() override;
    void onDeactivated() override;

  private:
    friend class NavigationSystem;
    std::unique_ptr<NavAgentState> state_;
};

#define NavMeshObstacle_FIELDS(X)                                                                 \
    X(Vec3, center, (Vec3{0, 0, 0})) /* the box's centre in the object's local space */           \
    X(Vec3, size, (Vec3{1, 1, 1}))   /* the box's size in local space (scaled with the object) */ \
    X(bool, carving, false)          /* also cut the box out of the mesh once it stands still */
class NavMeshObstacle : public Component {
  public:
    NavMeshObstacle();
    ~NavMeshObstacle() override;

    MORGLA_FIELDS(NavMeshObstacle)

    // The box currently cut out of the mesh (tests and tools).
    bool hasCut() const;

  protected:
    void onActivated() override;
    void onDeactivated() override;

  private:
    friend class NavigationSystem;
    std::unique_ptr<NavObstacleState> state_;
};

// The navigation service of an engine (installed with the other systems; find it with
// Engine::current().system<NavigationSystem>()).
class NavigationSystem : public System {
  public:
    explicit NavigationSystem(Engine& engine);
    ~NavigationSystem() override;

    // Replaces the geometry provider for this engine (tests, tools).
    void setGeometryProvider(NavGeometryProvider provider);
    // Builds the mesh from world-space triangles at once, replacing the current one; agents are
    // put back on the new mesh. Throws std::invalid_argument for an index out of range or a vertex
    // beyond kNavigationReach.
    void buildFromTriangles(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                            const NavigationSettings& settings = {});
    // Drops the mesh: agents stop where they stand.
    void clear();

    bool hasMesh() const;
    const NavigationSettings& settings() const;
    // Polygons of the mesh (tests and tools).
    int polygonCount() const;
    const NavBuildInfo& lastBuild() const;
    // Forgets the meshes cached in memory (the files stay).
    static void clearBuildCache();

    std::optional<Vec3> samplePosition(Vec3 point, float maxDistance) const;
    NavPath calculatePath(Vec3 from, Vec3 to) const;

    void sceneLoaded(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;
    void navigationUpdate(float dt) override;

    struct Impl;

  private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;
    std::unique_ptr<Impl> impl_;
};

}  // namespace morgla
