// Navigation: the scene's mesh, agents walking it and obstacles standing in their way.
//
// Agents are steered here rather than by DetourCrowd, so that obstacle boxes can hold an agent
// (velocity exactly 0, path kept) before it moves: each agent keeps a Detour path corridor, steers
// towards the corridor's next corner, brakes before the end, avoids other agents with Detour's
// velocity sampling, is clipped against the obstacle boxes and then moves along the mesh surface.
#include "engine/navigation.h"

#include <DetourCommon.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>

#include "engine/navigation_internal.h"

namespace morgla {

// ---- Settings -----------------------------------------------------------------------------------

NavigationSettings NavigationSettings::fromEnvironment(const json& environment,
                                                       std::vector<std::string>* problems) {
    // Starts from the defaults; a key that is missing, unknown or rejected leaves its field as it
    // is here.
    NavigationSettings s;
    // `problems` may be null: the messages are then dropped and only the settings come back.
    auto problem = [&](const std::string& m) {
        if (problems) problems->push_back(m);
    };
    if (!environment.is_object() || !environment.contains("navigation")) return s;
    const json& n = environment["navigation"];
    if (!n.is_object()) {
        problem("navigation: expected an object of settings");
        return s;
    }
    struct Key {
        const char* name;
        float NavigationSettings::*field;
        float lo, hi;
        const char* range;
    };
    // `lo` and `hi` are both allowed values; `range` is only the wording of the message. A new
    // setting needs one row here and no other code in the loop.
    static const Key keys[] = {
        {"agentRadius", &NavigationSettings::agentRadius, 0.0f, 5.0f, "from 0 to 5"},
        {"agentHeight", &NavigationSettings::agentHeight, 0.1f, 10.0f, "from 0.1 to 10"},
        {"agentClimb", &NavigationSettings::agentClimb, 0.0f, 5.0f, "from 0 to 5"},
        {"agentSlope", &NavigationSettings::agentSlope, 0.1f, 89.9f, "above 0 and below 90"},
        {"cellSize", &NavigationSettings::cellSize, 0.02f, 1.0f, "from 0.02 to 1"},
    };
    for (auto& [name, value] : n.items()) {
        const Key* key = nullptr;
        for (const Key& k : keys)
            if (name == k.name) key = &k;
        if (!key) {
            problem("navigation." + name + ": unknown key");
            continue;
        }
        if (!value.is_number()) {
            problem("navigation." + name + ": expected a number");
            continue;
        }
        float v = value.get<float>();
        // Written as a negated "inside the range", so that a NaN, for which each comparison is
        // false, is rejected too.
        if (!(v >= key->lo && v <= key->hi)) {
            problem("navigation." + name + ": must be " + key->range);
            continue;
        }
        s.*(key->field) = v;
    }
    // Checked after the loop because the limit ties two keys that may come in either order. With
    // cellSize 0.02 the limit is 1.2 m, so a radius of 1.5 fails although each value is within its
    // own range. Both go back to their defaults, since either may be the wrong one.
    if (s.agentRadius > 60 * s.cellSize) {
        problem("navigation.agentRadius: more than 60 cells of cellSize; use a larger cellSize");
        s.agentRadius = NavigationSettings{}.agentRadius;
        s.cellSize = NavigationSettings{}.cellSize;
    }
    return s;
}

// Runs the same parser for its messages alone, so the check and the loading of a scene accept the
// same values.
static void checkNavigationEnvironment(const json& environment, std::vector<std::string>& problems) {
    (void)NavigationSettings::fromEnvironment(environment, &problems);
}
// The initialiser runs for its side effect, the registration; the constant itself is not read.
static const bool kNavigationEnvironmentCheck = registerEnvironmentCheck(&checkNavigationEnvironment);

// A static inside a function is built on first use, so the provider exists even if another file's
// static initialiser sets it.
static NavGeometryProvider& defaultProvider() {
    static NavGeometryProvider provider;
    return provider;
}
// Read in sceneLoaded, so a new provider counts from the next scene on, and only for a system
// without a provider of its own.
void setNavGeometryProvider(NavGeometryProvider provider) {
    defaultProvider() = std::move(provider);
}

// Starts at the second corner, so a path with no corner or a single one has length 0. Corners
// (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7.
float NavPath::length() const {
    float total = 0;
    for (size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
    return total;
}

// ---- State --------------------------------------------------------------------------------------

namespace {

// Also the capacity of each agent's corridor and of the corner buffer in calculatePath; the three
// must stay equal, as a found path is copied into a corridor whole.
constexpr int kMaxPath = 1024;   // polygons in a path
constexpr int kMaxCorners = 64;  // corners looked at ahead of an agent
// Metres. A new destination this close to the old one is ignored, so a caller may set a nearly
// unchanged target every frame without a new search each time.
constexpr float kSameDestination = 0.1f;
constexpr float kStopInside = 0.005f;
constexpr float kMovedByHand = 0.01f;  // m; smaller differences are rounding, not a move
// Seconds a carving obstacle must keep its pose before it is cut into the mesh; until then it
// holds agents as a box.
constexpr float kStillTimeToCarve = 0.5f;
constexpr float kAvoidRange = 6.0f;  // m; agents farther apart ignore each other

// An obstacle's box as seen from above: centre, unit x axis on the ground, half extents.
struct Footprint {
    Vec3 c{0, 0, 0};
    Vec2 ux{1, 0};
    float hx = 0, hy = 0, hz = 0;

    // `ux` turned by a quarter: ux (1, 0) gives (0, 1). As `ux` has length 1, this has too.
    Vec2 uz() const { return {-ux.y, ux.x}; }  // (x, z) of the box's forward axis
    float minY() const { return c.y - hy; }
    float maxY() const { return c.y + hy; }
    // Signed distance in the ground plane from p (x, z) to the box: negative inside.
    float distance(Vec2 p) const {
        // `ex` and `ez` tell how far p lies beyond each pair of sides. With half extents 1 and
        // 0.5, a point 3 m along ux gives ex = 2, ez = -0.5 and the distance 2; one at 0.8 gives
        // -0.2 and -0.5, so -0.2, the way to the nearest side. Beyond both sides the distance is
        // to the corner: 3 and 4 give 5.
        Vec2 d = p - Vec2{c.x, c.z};
        float ex = std::abs(glm::dot(d, ux)) - hx, ez = std::abs(glm::dot(d, uz())) - hz;
        if (ex <= 0 && ez <= 0) return std::max(ex, ez);
        return glm::length(Vec2{std::max(ex, 0.0f), std::max(ez, 0.0f)});
    }
    // The direction in which the distance grows fastest at p.
    Vec2 normal(Vec2 p) const {
        // Outside, this points from the nearest point of the box to p; inside, out through the
        // nearest side. limitByObstacles relies on it pointing away from the box.
        Vec2 d = p - Vec2{c.x, c.z};
        float lx = glm::dot(d, ux), lz = glm::dot(d, uz());
        float ex = std::abs(lx) - hx, ez = std::abs(lz) - hz;
        Vec2 n;
        if (ex <= 0 && ez <= 0)
            n = ex > ez ? ux * (lx < 0 ? -1.0f : 1.0f) : uz() * (lz < 0 ? -1.0f : 1.0f);
        else
            n = ux * (ex > 0 ? std::copysign(ex, lx) : 0.0f) + uz() * (ez > 0 ? std::copysign(ez, lz) : 0.0f);
        float len = glm::length(n);
        // The fallback avoids dividing by a length near zero; its direction is arbitrary but still
        // a unit vector.
        return len > 1e-9f ? n / len : Vec2{1, 0};
    }
    bool differs(const Footprint& o) const {
        // 5 mm for the centre and the half extents; the dot product limit is a turn of about 0.18
        // degrees. Smaller changes count as standing still, so jitter neither restarts the timer
        // nor causes a new cut.
        constexpr float e = 0.005f;
        return glm::distance(c, o.c) > e || std::abs(hx - o.hx) > e || std::abs(hy - o.hy) > e ||
               std::abs(hz - o.hz) > e || glm::dot(ux, o.ux) < 0.999995f;
    }
};

Footprint footprintOf(const NavMeshObstacle& o) {
    Mat4 m = o.transform().localToWorldMatrix();
    Footprint f;
    f.c = Vec3(m * Vec4(o.center, 1.0f));
    // The three half edges of the box in world space: the columns of the matrix carry the object's
    // rotation and scale, so both end up in the extents.
    Vec3 a[3] = {Vec3(m[0]) * (o.size.x * 0.5f), Vec3(m[1]) * (o.size.y * 0.5f),
                 Vec3(m[2]) * (o.size.z * 0.5f)};
    Vec2 ux{a[0].x, a[0].z};
    if (glm::length(ux) < 1e-6f) ux = Vec2{a[2].z, -a[2].x};  // the box's right axis from its forward axis
    // Reached when neither the right nor the forward edge has any extent on the ground, for
    // instance when both sizes are zero; normalising would divide by zero.
    if (glm::length(ux) < 1e-6f) ux = Vec2{1, 0};
    f.ux = glm::normalize(ux);
    Vec2 uz = f.uz();
    // Adding up the reach of all three half edges along each axis gives a box that encloses a
    // tilted one. A cube of side 2 rolled 45 degrees about its forward axis gets hx = hy = 1.414
    // and hz = 1.
    for (const Vec3& v : a) {
        f.hx += std::abs(v.x * f.ux.x + v.z * f.ux.y);
        f.hz += std::abs(v.x * uz.x + v.z * uz.y);
        f.hy += std::abs(v.y);
    }
    return f;
}

// The `y` of a ground-plane Vec2 is the world's z throughout this code.
Vec2 flat(Vec3 v) {
    return {v.x, v.z};
}

}  // namespace

// What the system knows of one agent. The component owns it, so the destination outlives
// deactivation and a change of mesh, while `placed`, `hasPath` and the corridor are worked out
// again. The corridor's first polygon is the one under `pos` only while `placed` is true.
struct NavAgentState {
    // Null while the agent is not registered with a system; the agent is in the system's list
    // exactly while this is set.
    NavigationSystem* system = nullptr;
    dtPathCorridor corridor;
    bool placed = false;  // stands on the mesh at `pos`
    // Makes the next ensurePlaced search for a mesh point from the object's transform.
    bool needsPlacement = true;
    Vec3 pos{0, 0, 0};
    bool hasDestination = false;
    Vec3 destination{0, 0, 0};
    bool pending = false;  // the destination's path is still to be found
    bool hasPath = false;
    bool partial = false;  // the path ends at the nearest reachable point
    bool stopped = false;
    Vec3 steer{0, 0, 0};  // the velocity the agent steers with (ground plane)
    // The velocity wished for before avoidance; the avoidance of other agents reads it.
    Vec3 desired{0, 0, 0};
    Vec3 velocity{0, 0, 0};  // what it moved with last update
    // False until writeObject has run once; before that `lastWritten` means nothing and must not
    // be compared with the transform.
    bool written = false;
    Vec3 lastWritten{0, 0, 0};
    // Limits the warning to one for each mesh: setMesh clears it.
    bool warnedOffMesh = false;
    std::vector<Vec3> ahead;  // the path's corners after `pos`
    float left = 0;           // the distance along them

    // The corridor allocates its polygon buffer here, and must do so before the first reset.
    NavAgentState() { corridor.init(kMaxPath); }
};

// `still` is compared with each update's box to time how long the obstacle rests; `cutBox`
// remembers the box a cut was made for and counts only while `cut` is not 0.
struct NavObstacleState {
    NavigationSystem* system = nullptr;
    bool known = false;  // `still` holds the pose it has kept for `stillTime`
    Footprint still;
    float stillTime = 0;
    Footprint box;
    dtObstacleRef cut = 0;
    Footprint cutBox;
};

struct NavigationSystem::Impl {
    Engine& engine;
    NavGeometryProvider provider;
    // Set once a provider was given to this system. Even an empty one then replaces the default,
    // which leaves the scene without navigation geometry.
    bool ownProvider = false;
    NavigationSettings settings;
    std::unique_ptr<nav::NavMesh> mesh;
    NavBuildInfo lastBuild;
    // Not owned. Components add themselves on activation and leave on deactivation or destruction,
    // so no pointer here dangles.
    std::vector<NavMeshAgent*> agents;
    std::vector<NavMeshObstacle*> obstacles;
    std::vector<Footprint> blockers;  // obstacle boxes that hold agents this update
    dtObstacleAvoidanceQuery* avoidance = nullptr;
    dtObstacleAvoidanceParams avoidParams{};

    explicit Impl(Engine& e) : engine(e) {
        avoidance = dtAllocObstacleAvoidanceQuery();
        // Room for 16 neighbouring agents and no wall segments; Detour ignores circles added
        // beyond that.
        avoidance->init(16, 0);
        // Detour scores sampled velocities by penalties and takes the lowest: for leaving the
        // desired velocity, for leaving the current one, for the side chosen and for an early
        // collision, looking 2.5 s ahead. Raising one weight makes the others matter less, so tune
        // them together.
        avoidParams.velBias = 0.4f;
        avoidParams.weightDesVel = 2.0f;
        avoidParams.weightCurVel = 0.75f;
        avoidParams.weightSide = 0.75f;
        avoidParams.weightToi = 2.5f;
        avoidParams.horizTime = 2.5f;
        avoidParams.gridSize = 33;
        avoidParams.adaptiveDivs = 7;
        avoidParams.adaptiveRings = 2;
        avoidParams.adaptiveDepth = 5;
    }
    ~Impl() { dtFreeObstacleAvoidanceQuery(avoidance); }

    // Search boxes: around an agent's feet, and around a destination.
    Vec3 placeExtents() const { return {2.0f, settings.agentHeight, 2.0f}; }
    Vec3 targetExtents() const { return {2.0f, settings.agentHeight, 2.0f}; }

    // `extents` are half sizes, so 2 reaches 2 m to either side of p. On false, `out` is left
    // unchanged.
    bool nearest(Vec3 p, Vec3 extents, dtPolyRef& ref, Vec3& out) const {
        ref = 0;
        if (!mesh) return false;
        float pt[3];
        // Detour reports success with a zero ref when the box holds no polygon, so both must be
        // tested.
        if (dtStatusFailed(mesh->query().findNearestPoly(&p.x, &extents.x, &mesh->filter(), &ref, pt)) ||
            !ref)
            return false;
        out = {pt[0], pt[1], pt[2]};
        return true;
    }

    // The mesh point nearest `p`, however far: a search box over the whole mesh.
    bool nearestAnywhere(Vec3 p, dtPolyRef& ref, Vec3& out) const {
        if (!mesh) return false;
        // The bounds are on the ground plane: their `y` is the world's z.
        Vec2 lo = mesh->boundsMin(), hi = mesh->boundsMax();
        // Moves the centre to the edge of the mesh: with x from 0 to 10, a point at x = 25 is
        // searched from x = 10.
        Vec3 c{std::clamp(p.x, lo.x, hi.x), p.y, std::clamp(p.z, lo.y, hi.y)};
        // Half sizes as long as the whole mesh, so the box covers all of it from whichever edge
        // the centre was clamped to.
        Vec3 extents{hi.x - lo.x, 1e4f, hi.y - lo.y};
        if (!nearest(c, extents, ref, out)) return false;
        // The box was centred on the clamped point: look again around the answer, from `p` itself.
        float d = glm::distance(out, p);
        // No nearer point can lie farther from `p` than the first answer, so a box of half size d
        // around `p` is large enough. The extra centimetre keeps the first answer from falling out
        // through rounding.
        dtPolyRef ref2 = 0;
        Vec3 out2;
        if (nearest(p, Vec3{d, d, d} + Vec3{0.01f}, ref2, out2) && glm::distance(out2, p) < d) {
            ref = ref2;
            out = out2;
        }
        return true;
    }

    // A path from a point on the mesh to the mesh point nearest `to`.
    struct Found {
        // Polygons from the start to the end in walking order, the form that both the corridor and
        // findStraightPath take.
        std::vector<dtPolyRef> polys;
        Vec3 end{0, 0, 0};
        bool complete = false;
    };
    // A target out of reach is no failure: the path then leads to the nearest point found and
    // `complete` is false. False is returned only when there is no mesh or a search itself fails.
    bool findPath(dtPolyRef startRef, Vec3 start, Vec3 to, Found& f) const {
        dtPolyRef endRef = 0;
        Vec3 end;
        bool near = nearest(to, targetExtents(), endRef, end);
        if (!near && !nearestAnywhere(to, endRef, end)) return false;
        if (!search(startRef, start, endRef, end, f)) return false;
        // Both are needed: a target far off the mesh is not reached even if the path gets to the
        // mesh point nearest it.
        f.complete = near && f.polys.back() == endRef;
        if (f.polys.back() != endRef) {
            // Out of reach: go to the reachable point nearest `to`. The search stopped on a polygon
            // near it; the best point lies on that polygon or one around it.
            dtPolyRef best = f.polys.back();
            Vec3 bestPoint = closestOn(best, to);
            dtPolyRef around[256];
            int n = 0;
            // With an agent radius of 0.5 m this looks 4 m around. The query spreads from `best`
            // over linked polygons, so what it finds can be walked to.
            const float radius = 2.0f + 4.0f * settings.agentRadius;
            mesh->query().findPolysAroundCircle(best, &bestPoint.x, radius, &mesh->filter(), around, nullptr,
                                                nullptr, &n, 256);
            for (int i = 0; i < n; ++i) {
                Vec3 p = closestOn(around[i], to);
                // A candidate must be better by 0.1 mm, so that rounding between neighbours
                // sharing an edge does not cost another search.
                if (glm::distance(p, to) < glm::distance(bestPoint, to) - 1e-4f) {
                    best = around[i];
                    bestPoint = p;
                }
            }
            // The corridor must end on the polygon that holds the end point, so a better polygon
            // needs its own path. `complete` stays false.
            if (best != f.polys.back() && !search(startRef, start, best, bestPoint, f)) return false;
            end = bestPoint;
        }
        f.end = end;
        return true;
    }
    // Detour also succeeds when the end cannot be reached, with a path to the polygon it found
    // nearest; callers compare polys.back() with the ref they asked for.
    bool search(dtPolyRef startRef, Vec3 start, dtPolyRef endRef, Vec3 end, Found& f) const {
        // The buffer is given its full size for Detour to fill and then cut to the count, so polys
        // is never empty after a true return.
        f.polys.resize(kMaxPath);
        int n = 0;
        dtStatus st = mesh->query().findPath(startRef, endRef, &start.x, &end.x, &mesh->filter(),
                                             f.polys.data(), &n, kMaxPath);
        if (dtStatusFailed(st) || n == 0) return false;
        f.polys.resize(n);
        return true;
    }
    Vec3 closestOn(dtPolyRef ref, Vec3 p) const {
        float c[3];
        mesh->query().closestPointOnPoly(ref, &p.x, c, nullptr);
        return {c[0], c[1], c[2]};
    }

    // ---- Agents --------------------------------------------------------------------------------

    void writeObject(NavMeshAgent& a) {
        NavAgentState& s = *a.state_;
        Transform& t = a.transform();
        // `pos` is at the feet; the object stands baseOffset above. ensurePlaced takes the same
        // offset away again.
        t.setPosition(s.pos + Vec3{0, a.baseOffset, 0});
        // Read back instead of reusing the sum, because going through a parent's transform may
        // round it, and updateAgent compares against what it will read.
        s.lastWritten = t.position();
        s.written = true;
    }

    // Puts the agent at the mesh point nearest to `where` (its feet).
    bool place(NavMeshAgent& a, Vec3 where) {
        NavAgentState& s = *a.state_;
        // Cleared even if the search fails; updateAgent sets it again for an agent that is not
        // placed, so the agent is tried anew in each update.
        s.needsPlacement = false;
        dtPolyRef ref = 0;
        Vec3 p;
        // The agent may have been put somewhere else entirely, so no speed is carried over.
        s.steer = s.desired = s.velocity = Vec3{0, 0, 0};
        if (!nearest(where, placeExtents(), ref, p)) {
            s.placed = false;
            s.hasPath = false;
            if (mesh && !s.warnedOffMesh) {
                std::cerr << "morgla: " << a.gameObject().path()
                          << ": NavMeshAgent: not on the navigation mesh\n";
                s.warnedOffMesh = true;
            }
            return false;
        }
        s.placed = true;
        s.pos = p;
        // A corridor of this one polygon. The old path began elsewhere, so a destination is
        // planned again below.
        s.corridor.reset(ref, &p.x);
        s.hasPath = false;
        writeObject(a);
        if (s.hasDestination) s.pending = true;
        plan(a);
        return true;
    }

    // True if the agent stands on the mesh afterwards. Without a mesh `needsPlacement` is kept, so
    // the agent is placed once there is one.
    bool ensurePlaced(NavMeshAgent& a) {
        NavAgentState& s = *a.state_;
        if (!mesh) return false;
        if (s.needsPlacement) place(a, a.transform().position() - Vec3{0, a.baseOffset, 0});
        return s.placed;
    }

    // Finds the path to the destination from where the agent stands.
    void plan(NavMeshAgent& a) {
        NavAgentState& s = *a.state_;
        // Does nothing unless a destination waits, so it can be called freely. While the agent is
        // off the mesh, `pending` stays set and the search is only postponed.
        if (!s.pending || !s.placed || !mesh) return;
        // Cleared before the search, so a search that fails is not repeated in every update.
        s.pending = false;
        s.hasPath = false;
        Found f;
        if (!findPath(s.corridor.getFirstPoly(), s.pos, s.destination, f)) {
            s.corridor.reset(s.corridor.getFirstPoly(), &s.pos.x);
            return;
        }
        // The reset fixes the agent's position as the start; setCorridor then adds only the target
        // and the polygons.
        s.corridor.reset(f.polys.front(), &s.pos.x);
        s.corridor.setCorridor(&f.end.x, f.polys.data(), static_cast<int>(f.polys.size()));
        s.hasPath = true;
        s.partial = !f.complete;
        // Must follow `hasPath`, which refresh tests, and come before the check below, which reads
        // `left`.
        refresh(a);
        // Already at the nearest reachable point: nothing to walk.
        if (s.partial && s.left <= std::max(a.stoppingDistance, 0.01f)) s.hasPath = false;
    }

    // The corners ahead and the distance left, kept from one change of the path or position to the next.
    void refresh(NavMeshAgent& a) const {
        // To be called after every change of the path or of `pos`, or `ahead` and `left` go stale.
        // From `pos`, corners 3 m and then 4 m further on give left = 7.
        NavAgentState& s = *a.state_;
        s.ahead.clear();
        s.left = 0;
        if (!s.hasPath || !mesh) return;
        float verts[kMaxCorners * 3];
        unsigned char flags[kMaxCorners];
        dtPolyRef polys[kMaxCorners];
        int n = s.corridor.findCorners(verts, flags, polys, kMaxCorners, &mesh->query(), &mesh->filter());
        Vec3 prev = s.pos;
        for (int i = 0; i < n; ++i) {
            Vec3 c{verts[3 * i], verts[3 * i + 1], verts[3 * i + 2]};
            s.ahead.push_back(c);
            s.left += glm::distance(prev, c);
            prev = c;
        }
        // The buffer filled up before the end of the path: the rest is counted as a straight line
        // to the target, so `left` is an estimate until the agent comes nearer.
        if (n == kMaxCorners && !(flags[n - 1] & DT_STRAIGHTPATH_END)) {
            const float* t = s.corridor.getTarget();
            s.left += glm::distance(prev, Vec3{t[0], t[1], t[2]});
        }
    }

    // The mesh changed under the agents: put each back on a valid polygon and find its path again.
    void meshChanged() {
        for (NavMeshAgent* a : agents) {
            NavAgentState& s = *a->state_;
            // Agents off the mesh need nothing here: updateAgent tries to place them again.
            if (!s.placed) continue;
            dtPolyRef ref = s.corridor.getFirstPoly();
            // A ref into a part of the mesh that was rebuilt is no longer valid, even if the
            // ground there looks the same.
            if (!ref || !mesh->mesh().isValidPolyRef(ref)) {
                Vec3 p;
                if (!nearest(s.pos, placeExtents(), ref, p)) {
                    s.placed = false;
                    s.hasPath = false;
                    s.velocity = s.steer = Vec3{0, 0, 0};
                    continue;
                }
                s.pos = p;
                // Also updates `lastWritten`; otherwise the shift would look like a move by hand.
                writeObject(*a);
            }
            // Reset even when the polygon underfoot is still valid, since those further along the
            // path may be gone.
            s.corridor.reset(ref, &s.pos.x);
            s.hasPath = false;
            if (s.hasDestination) {
                s.pending = true;
                plan(*a);
            }
        }
    }

    // The step allowed by the obstacle boxes, from p (ground plane) at height y.
    Vec2 limitByObstacles(Vec2 p, Vec2 step, float y) const {
        const float r = settings.agentRadius, h = settings.agentHeight;
        // Sliding along one box may lead into the next, so the boxes are gone through again, three
        // times at most.
        for (int pass = 0; pass < 3; ++pass) {
            bool hit = false;
            for (const Footprint& b : blockers) {
                // Only boxes that overlap the agent's height count. At y = 0 with a height of 1.8,
                // a box ending at 0.01 is stepped over and one starting at 1.8 is walked under.
                if (b.maxY() <= y + 0.01f || b.minY() >= y + h) continue;
                float after = b.distance(p + step);
                if (after >= r) continue;
                float before = b.distance(p);
                if (before < r - 1e-4f) {
                    // Already inside (the box came to the agent): it may only move out.
                    if (after < before) return {0, 0};
                    continue;
                }
                hit = true;
                // The normal points away from the box, so `into` is the part of the step that
                // heads for it.
                Vec2 n = b.normal(p);
                float len = glm::length(step);
                float into = -glm::dot(step, n);
                // Below half the step's length means an angle under 30 degrees to the side. A step
                // (0.10, 0.03) with normal (0, -1) has into = 0.03, less than 0.052, and becomes
                // (0.10, 0). A steeper one is not turned aside but shortened below.
                if (into < 0.5f * len) step += n * into;  // a glancing touch slides along the box
                if (b.distance(p + step) < r) {
                    // Up to the box and no further.
                    float lo = 0, hi = 1;
                    // `lo` moves only to fractions that keep the distance r, so the result does
                    // not enter the box; 14 halvings find the limit to 1/16384 of the step.
                    for (int i = 0; i < 14; ++i) {
                        float mid = 0.5f * (lo + hi);
                        (b.distance(p + step * mid) >= r ? lo : hi) = mid;
                    }
                    step *= lo;
                }
            }
            if (!hit) break;
        }
        return step;
    }

    // One step of one agent, in a fixed order: place, plan, choose a direction and speed, avoid
    // agents, clip against the boxes, move, write. Each early way out sets the velocity to zero.
    void updateAgent(NavMeshAgent& a, float dt) {
        NavAgentState& s = *a.state_;
        if (!mesh) {
            s.velocity = s.steer = Vec3{0, 0, 0};
            return;
        }
        Transform& t = a.transform();
        // Compared only once something was written. An object moved by more than 1 cm is placed
        // again from its new position and its path is found anew.
        if (!s.placed || (s.written && glm::distance(t.position(), s.lastWritten) > kMovedByHand))
            s.needsPlacement = true;  // moved by hand, or not on the mesh yet
        if (!ensurePlaced(a)) {
            s.velocity = s.steer = Vec3{0, 0, 0};
            return;
        }
        // Serves destinations set while the agent was inactive or off the mesh; otherwise it
        // returns at once.
        plan(a);

        // Stands still without giving up the path, so the agent walks on when the cause is gone.
        auto hold = [&] { s.velocity = s.steer = s.desired = Vec3{0, 0, 0}; };
        if (!s.hasPath || a.speed <= 0 || s.stopped || dt <= 0) return hold();

        // Stop a little inside the stopping distance, so that "remaining <= stopping" holds on arrival.
        const float toStop = s.left - std::max(0.0f, a.stoppingDistance - kStopInside);
        // With stoppingDistance 1 and 5 m left, toStop is 5 - 0.995 = 4.005. The walk thus ends
        // just under the stopping distance, not a rounding error above it.
        if (s.ahead.empty() || toStop <= 1e-3f) {
            // Arrived: the end of a partial path is the nearest reachable point; there is no path on.
            if (s.partial) s.hasPath = false;
            return hold();
        }
        Vec2 dir = flat(s.ahead[0] - s.pos);
        // A corner right under the agent gives no direction on the ground; the one after it does.
        if (glm::length(dir) < 1e-5f && s.ahead.size() > 1) dir = flat(s.ahead[1] - s.pos);
        if (glm::length(dir) < 1e-5f) return hold();
        dir = glm::normalize(dir);
        float want = a.speed;
        // The highest speed from which the agent can still brake in the distance left, v =
        // sqrt(2ad): with acceleration 8 and 1 m to go, 4 m/s. An acceleration of 0 or less means
        // no ramps at all.
        if (a.acceleration > 0) want = std::min(want, std::sqrt(2.0f * a.acceleration * toStop));
        s.desired = Vec3{dir.x, 0, dir.y} * want;

        // A copy, so that `s.desired` keeps the wish before avoidance for the other agents to
        // read.
        Vec3 desired = s.desired;
        if (a.obstacleAvoidance) desired = avoid(a, desired);
        if (a.acceleration > 0)
            s.steer = math::moveTowards(s.steer, desired, a.acceleration * dt);
        else
            s.steer = desired;

        Vec2 step = flat(s.steer) * dt;
        // Keeps a long frame from overshooting: with 0.1 m to go, a step of 0.3 m is scaled to
        // 0.1.
        if (glm::length(step) > toStop) step *= toStop / glm::length(step);
        step = limitByObstacles(flat(s.pos), step, s.pos.y);
        if (glm::length(step) < 1e-4f) return hold();  // held by an obstacle

        Vec3 target = s.pos + Vec3{step.x, 0, step.y};
        Vec3 before = s.pos;
        // The corridor moves its start along the mesh surface and updates its polygons on the way.
        // At an edge it may stop short of `target`, so the position is read back, height included.
        s.corridor.movePosition(&target.x, &mesh->query(), &mesh->filter());
        const float* p = s.corridor.getPos();
        s.pos = {p[0], p[1], p[2]};
        // The velocity reported is the movement that really took place, mesh edges and slopes
        // included.
        s.velocity = (s.pos - before) / dt;
        // Steering goes on from the clipped step, so speed does not build up against a box and
        // burst out when the way clears.
        s.steer = Vec3{step.x, 0, step.y} / dt;
        refresh(a);
        writeObject(a);
        turn(a, flat(s.pos - before), dt);
    }

    // Turns the object towards where it really moved, not where it wanted to go; without movement
    // the heading stays.
    void turn(NavMeshAgent& a, Vec2 moved, float dt) {
        if (glm::length(moved) < 1e-5f) return;
        Transform& t = a.transform();
        Vec3 want = glm::normalize(Vec3{moved.x, 0, moved.y});
        Vec3 f = t.forward();
        f.y = 0;
        // An object looking straight up or down has no heading to turn from, so it takes the new
        // one at once.
        if (glm::length(f) < 1e-4f) {
            f = want;
        } else {
            f = glm::normalize(f);
            // angularSpeed is in degrees a second: 120 with dt = 0.05 allows 6 degrees in this
            // update.
            float maxTurn = a.angularSpeed > 0 ? a.angularSpeed * math::kDeg2Rad * dt : 0.0f;
            f = math::rotateTowards(f, want, maxTurn, 0);
        }
        t.setRotation(math::lookRotation(f));
    }

    // Returns a velocity near `desired` that steers clear of agents close by. Agents later in the
    // list have not moved yet, so their values are from the last update.
    Vec3 avoid(NavMeshAgent& a, Vec3 desired) {
        NavAgentState& s = *a.state_;
        avoidance->reset();
        for (NavMeshAgent* o : agents) {
            if (o == &a || !o->obstacleAvoidance || !o->state_->placed) continue;
            const NavAgentState& os = *o->state_;
            if (glm::distance(flat(os.pos), flat(s.pos)) > kAvoidRange) continue;
            // Agents more than one agent height above or below are taken to be on another floor.
            if (std::abs(os.pos.y - s.pos.y) > settings.agentHeight) continue;
            avoidance->addCircle(&os.pos.x, settings.agentRadius, &os.velocity.x, &os.desired.x);
        }
        // With nobody near, the wish is kept exactly instead of being replaced by a sample close
        // to it.
        if (avoidance->getObstacleCircleCount() == 0) return desired;
        float out[3];
        avoidance->sampleVelocityAdaptive(&s.pos.x, settings.agentRadius, a.speed, &s.steer.x, &desired.x,
                                          out, &avoidParams);
        return {out[0], 0, out[2]};
    }

    // ---- Obstacles -----------------------------------------------------------------------------

    void dropCut(NavObstacleState& s) {
        // Callers run applyCuts afterwards, and meshChanged if that reports a change, as agents
        // may stand on polygons that are replaced.
        if (s.cut && mesh) mesh->removeCut(s.cut);
        s.cut = 0;
    }

    void makeCut(NavObstacleState& s, const Footprint& b) {
        dropCut(s);
        if (!mesh) return;
        const float r = settings.agentRadius, h = settings.agentHeight;
        // Cut every surface on which an agent standing would reach into the box.
        float lo = b.minY() - h, hi = b.maxY();
        // For a box from y = 0 to 2 and a height of 1.8, the cut spans -1.8 to 2: someone standing
        // at -1 would reach 0.8 m into the box.
        Vec3 center{b.c.x, 0.5f * (lo + hi), b.c.z};
        // Widened by the radius because a path is followed by the agent's centre, which must stay
        // that far from the sides.
        Vec3 half{b.hx + r, 0.5f * (hi - lo), b.hz + r};
        // A turn by t about +y takes the x axis to (cos t, -sin t) on the ground, hence the minus
        // sign.
        s.cut = mesh->addCut(center, half, std::atan2(-b.ux.y, b.ux.x));
        s.cutBox = b;
        // A ref of 0 means that no cut was made; updateObstacles then keeps the box among the
        // blockers, so it still holds agents.
        if (!s.cut) std::cerr << "morgla: navigation: too many carving obstacles; one is not cut\n";
    }

    // Sorts each obstacle into one of two ways to keep agents out: a cut that paths lead around,
    // or a blocker that stops an agent without changing its path.
    void updateObstacles(float dt) {
        blockers.clear();
        for (NavMeshObstacle* o : obstacles) {
            NavObstacleState& s = *o->state_;
            Footprint b = footprintOf(*o);
            if (!s.known || b.differs(s.still)) {
                s.known = true;
                s.still = b;
                s.stillTime = 0;
            } else {
                s.stillTime += dt;
            }
            s.box = b;
            if (o->carving) {
                // The small slack lets summed frame times that round to just below 0.5 s count. An
                // obstacle that moved keeps its old cut until it has rested again; meanwhile its
                // box blocks where it is now.
                if (s.stillTime >= kStillTimeToCarve - 1e-6f && (!s.cut || s.cutBox.differs(b)))
                    makeCut(s, b);
            } else if (s.cut) {
                dropCut(s);
            }
            // A cut where the box stands keeps agents out by itself.
            if (!(s.cut && !s.cutBox.differs(b))) blockers.push_back(b);
        }
        // Applied once after all obstacles, so several changes cost the agents one new search, and
        // none if nothing changed.
        if (mesh && mesh->applyCuts()) meshChanged();
    }

    // The refs belong to the mesh just replaced, so they are forgotten, not removed. Obstacles
    // that have rested long enough are cut into the new mesh at the next update.
    void resetCuts() {
        for (NavMeshObstacle* o : obstacles) o->state_->cut = 0;
    }

    // The one place where the mesh is replaced, null included. No polygon ref outlives it: cuts
    // are forgotten and agents count as unplaced, while destinations are kept and planned again.
    void setMesh(std::unique_ptr<nav::NavMesh> m, const NavigationSettings& s) {
        mesh = std::move(m);
        settings = s;
        resetCuts();
        for (NavMeshAgent* a : agents) {
            NavAgentState& st = *a->state_;
            st.placed = false;
            st.hasPath = false;
            st.needsPlacement = true;
            st.warnedOffMesh = false;
            if (st.hasDestination) st.pending = true;
        }
        // Runs after every agent was reset. Placing an agent also finds its path, so both are
        // ready before the next update.
        if (mesh)
            for (NavMeshAgent* a : agents) ensurePlaced(*a);
    }
};

// ---- The system ---------------------------------------------------------------------------------

NavigationSystem::NavigationSystem(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

// Components may outlive the system; with the pointer cleared, their destructors do not reach into
// it.
NavigationSystem::~NavigationSystem() {
    for (NavMeshAgent* a : impl_->agents) a->state_->system = nullptr;
    for (NavMeshObstacle* o : impl_->obstacles) o->state_->system = nullptr;
}

// Takes effect at the next sceneLoaded; the present mesh stays.
void NavigationSystem::setGeometryProvider(NavGeometryProvider provider) {
    impl_->provider = std::move(provider);
    impl_->ownProvider = true;
}

// All input is checked before anything is changed, so after a std::invalid_argument the old mesh
// and its agents are as they were.
void NavigationSystem::buildFromTriangles(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                                          const NavigationSettings& settings) {
    if (indices.size() % 3 != 0)
        throw std::invalid_argument("navigation: the index count " + std::to_string(indices.size()) +
                                    " is not a multiple of 3");
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertices.size())
            throw std::invalid_argument("navigation: index " + std::to_string(i) + " (" +
                                        std::to_string(indices[i]) + ") is outside the " +
                                        std::to_string(vertices.size()) + " vertices");
    for (const Vec3& v : vertices)
        if (!(std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}) <= kNavigationReach))
            throw std::invalid_argument("navigation: the geometry reaches (" + std::to_string(v.x) + ", " +
                                        std::to_string(v.y) + ", " + std::to_string(v.z) + "), beyond the " +
                                        std::to_string(static_cast<int>(kNavigationReach)) +
                                        " m from the origin the mesh covers");
    // The build may give null, which setMesh accepts as "no mesh"; sceneLoaded tests for that.
    impl_->setMesh(nav::NavMesh::build(vertices, indices, settings, &impl_->lastBuild), settings);
}

const NavBuildInfo& NavigationSystem::lastBuild() const {
    return impl_->lastBuild;
}
void NavigationSystem::clearBuildCache() {
    nav::NavMesh::clearMemoryCache();
}

void NavigationSystem::clear() {
    impl_->setMesh(nullptr, impl_->settings);
}

bool NavigationSystem::hasMesh() const {
    return impl_->mesh != nullptr;
}
const NavigationSettings& NavigationSystem::settings() const {
    return impl_->settings;
}
int NavigationSystem::polygonCount() const {
    return impl_->mesh ? impl_->mesh->polygonCount() : 0;
}

// Invalid settings are not reported here: the registered environment check does that, and the
// values come out the same.
void NavigationSystem::sceneLoaded(Scene& scene) {
    NavigationSettings s = NavigationSettings::fromEnvironment(scene.environment());
    const NavGeometryProvider& provider = impl_->ownProvider ? impl_->provider : defaultProvider();
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    if (provider) provider(scene, vertices, indices);
    // A scene without navigation geometry is normal: it gets no mesh and no message, and the last
    // build's figures are cleared.
    if (indices.empty()) {
        impl_->lastBuild = NavBuildInfo{};
        impl_->setMesh(nullptr, s);
        return;
    }
    try {
        buildFromTriangles(vertices, indices, s);
    } catch (const std::invalid_argument& e) {
        // Bad geometry costs the scene its navigation but does not stop it from loading.
        std::cerr << "morgla: scene \"" << scene.name() << "\": " << e.what() << "\n";
        impl_->setMesh(nullptr, s);
        return;
    }
    if (!impl_->mesh)
        std::cerr << "morgla: scene \"" << scene.name()
                  << "\": the navigation geometry has no walkable surface\n";
}

void NavigationSystem::sceneUnloading(Scene&) {
    impl_->setMesh(nullptr, impl_->settings);
}

// Obstacles go first: agents then move against this update's blockers and on a mesh whose cuts are
// up to date.
void NavigationSystem::navigationUpdate(float dt) {
    impl_->updateObstacles(dt);
    for (NavMeshAgent* a : impl_->agents) impl_->updateAgent(*a, dt);
}

std::optional<Vec3> NavigationSystem::samplePosition(Vec3 point, float maxDistance) const {
    // The negated test also turns away a NaN distance.
    if (!impl_->mesh || !(maxDistance >= 0)) return std::nullopt;
    dtPolyRef ref = 0;
    Vec3 p;
    if (!impl_->nearest(point, Vec3{maxDistance, maxDistance, maxDistance}, ref, p)) return std::nullopt;
    // The search box has corners farther off than its half size: with maxDistance 1, a point 0.9
    // away in both x and z is in the box but 1.27 m off.
    if (glm::distance(p, point) > maxDistance) return std::nullopt;
    return p;
}

// Needs no agent and changes none. The result is empty if `from` has no mesh within the placement
// box; if `to` is out of reach, the path ends at the nearest point and `complete` is false.
NavPath NavigationSystem::calculatePath(Vec3 from, Vec3 to) const {
    NavPath out;
    dtPolyRef startRef = 0;
    Vec3 start;
    if (!impl_->nearest(from, impl_->placeExtents(), startRef, start)) return out;
    Impl::Found f;
    if (!impl_->findPath(startRef, start, to, f)) return out;
    std::vector<float> verts(3 * kMaxPath);
    int n = 0;
    impl_->mesh->query().findStraightPath(&start.x, &f.end.x, f.polys.data(),
                                          static_cast<int>(f.polys.size()), verts.data(), nullptr, nullptr,
                                          &n, kMaxPath);
    for (int i = 0; i < n; ++i) out.corners.push_back({verts[3 * i], verts[3 * i + 1], verts[3 * i + 2]});
    out.complete = f.complete;
    return out;
}

static std::unique_ptr<System> makeNavigationSystem(Engine& engine) {
    return std::make_unique<NavigationSystem>(engine);
}
MORGLA_REGISTER_SYSTEM(makeNavigationSystem)

namespace Navigation {
// Null without an engine or without this system; the functions below then answer as if there were
// no mesh.
static NavigationSystem* current() {
    return Engine::exists() ? Engine::current().system<NavigationSystem>() : nullptr;
}
bool available() {
    NavigationSystem* s = current();
    return s && s->hasMesh();
}
std::optional<Vec3> samplePosition(Vec3 point, float maxDistance) {
    NavigationSystem* s = current();
    return s ? s->samplePosition(point, maxDistance) : std::nullopt;
}
NavPath calculatePath(Vec3 from, Vec3 to) {
    NavigationSystem* s = current();
    return s ? s->calculatePath(from, to) : NavPath{};
}
}  // namespace Navigation

// ---- Agents -------------------------------------------------------------------------------------

NavMeshAgent::NavMeshAgent() : state_(std::make_unique<NavAgentState>()) {}
// Needed when the agent is destroyed while still registered; after onDeactivated the pointer is
// null and there is nothing to remove.
NavMeshAgent::~NavMeshAgent() {
    if (state_->system) std::erase(state_->system->impl_->agents, this);
}

// Places the agent at once if there is a mesh, so it can be asked for a path before the first
// update. Without a system it stays inert and only stores its destination.
void NavMeshAgent::onActivated() {
    NavigationSystem* sys = Engine::current().system<NavigationSystem>();
    if (!sys) return;
    state_->system = sys;
    sys->impl_->agents.push_back(this);
    state_->needsPlacement = true;
    state_->placed = false;
    if (state_->hasDestination) state_->pending = true;
    sys->impl_->ensurePlaced(*this);
}

// The destination is kept and marked as pending, so the agent sets out again when it is activated.
void NavMeshAgent::onDeactivated() {
    NavAgentState& s = *state_;
    if (s.system) std::erase(s.system->impl_->agents, this);
    s.system = nullptr;
    s.placed = false;
    s.hasPath = false;
    s.velocity = s.steer = s.desired = Vec3{0, 0, 0};
    if (s.hasDestination) s.pending = true;
}

// The comparison is with the stored destination, not with the last call, so a target drifting 3 cm
// a call is taken up on the fourth, at 12 cm. After resetPath any target is new.
void NavMeshAgent::setDestination(Vec3 target) {
    NavAgentState& s = *state_;
    if (s.hasDestination && glm::distance(target, s.destination) <= kSameDestination) return;
    s.hasDestination = true;
    s.destination = target;
    s.pending = true;
    // Finds the path within the call if the agent can be placed; otherwise it stays pending for a
    // later update.
    if (s.system && s.system->impl_->ensurePlaced(*this)) s.system->impl_->plan(*this);
}

Vec3 NavMeshAgent::destination() const {
    return state_->destination;
}

// The agent stays placed and its corridor is left alone, because plan takes the polygon underfoot
// from it.
void NavMeshAgent::resetPath() {
    NavAgentState& s = *state_;
    s.hasDestination = false;
    s.pending = false;
    s.hasPath = false;
    s.velocity = s.steer = s.desired = Vec3{0, 0, 0};
}

// 0 also stands for "no path" and "not found yet", so an arrival test must look at hasPath and
// pathPending as well.
float NavMeshAgent::remainingDistance() const {
    return state_->hasPath && !state_->pending ? state_->left : 0.0f;
}
bool NavMeshAgent::pathPending() const {
    return state_->pending;
}
// Stays true after arriving at the end of a complete path; a partial path is dropped on arrival.
bool NavMeshAgent::hasPath() const {
    return state_->hasPath && !state_->pending;
}
Vec3 NavMeshAgent::velocity() const {
    const NavAgentState& s = *state_;
    // Shows a stop at once, even before the next update has cleared the stored velocity.
    if (speed <= 0 || s.stopped) return {0, 0, 0};
    return s.velocity;
}
bool NavMeshAgent::isStopped() const {
    return state_->stopped;
}
// Path and destination are kept, so clearing the flag lets the agent walk on from rest.
void NavMeshAgent::setStopped(bool stopped) {
    state_->stopped = stopped;
    if (stopped) state_->velocity = state_->steer = Vec3{0, 0, 0};
}

// `position` is where the feet go. If no mesh is near it, the agent counts as off the mesh, and
// the next update tries to place it from its object's position.
bool NavMeshAgent::warp(Vec3 position) {
    NavAgentState& s = *state_;
    if (!s.system || !s.system->impl_->mesh) return false;
    return s.system->impl_->place(*this, position);
}

bool NavMeshAgent::isOnNavMesh() const {
    return state_->system && state_->system->impl_->mesh && state_->placed;
}

// Starts with the agent's own position; the list ends early if the path has more than kMaxCorners
// corners ahead.
std::vector<Vec3> NavMeshAgent::pathCorners() const {
    std::vector<Vec3> out;
    const NavAgentState& s = *state_;
    if (!s.hasPath || s.pending) return out;
    out.push_back(s.pos);
    out.insert(out.end(), s.ahead.begin(), s.ahead.end());
    return out;
}

MORGLA_REGISTER(NavMeshAgent)

// ---- Obstacles ----------------------------------------------------------------------------------

NavMeshObstacle::NavMeshObstacle() : state_(std::make_unique<NavObstacleState>()) {}
NavMeshObstacle::~NavMeshObstacle() {
    if (state_->system) std::erase(state_->system->impl_->obstacles, this);
}

bool NavMeshObstacle::hasCut() const {
    return state_->cut != 0;
}

void NavMeshObstacle::onActivated() {
    NavigationSystem* sys = Engine::current().system<NavigationSystem>();
    if (!sys) return;
    state_->system = sys;
    // Restarts the timing, so a carving obstacle must rest for the full half second again before
    // it is cut.
    state_->known = false;
    sys->impl_->obstacles.push_back(this);
}

void NavMeshObstacle::onDeactivated() {
    NavObstacleState& s = *state_;
    if (!s.system) return;
    NavigationSystem::Impl& impl = *s.system->impl_;
    std::erase(impl.obstacles, this);
    s.system = nullptr;
    // The cut is taken out here because updateObstacles no longer sees this obstacle; agents get
    // new paths at once if the mesh changed.
    if (s.cut) {
        impl.dropCut(s);
        if (impl.mesh && impl.mesh->applyCuts()) impl.meshChanged();
    }
}

MORGLA_REGISTER(NavMeshObstacle)

}  // namespace morgla
