// Rooms seen from a camera: the camera's room, and every room a chain of open openings leads to
// from it, each through the part of the screen its openings leave. No window needed.
#include <algorithm>
#include <unordered_map>

#include "engine/render_internal.h"

namespace morgla {

namespace {

constexpr float kInside = 0.03f;  // how far a mesh's bounds may stick out of a room's box
constexpr int kMaxChain = 24;     // openings in a row; far more than a house has

bool emptyRect(const Vec4& r) {
    return r.x >= r.z || r.y >= r.w;
}
Vec4 intersect(const Vec4& a, const Vec4& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}
bool holds(const Vec4& outer, const Vec4& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.z >= inner.z && outer.w >= inner.w;
}
float distanceToBox(Vec3 p, Vec3 lo, Vec3 hi) {
    return glm::length(glm::max(glm::max(lo - p, p - hi), Vec3(0)));
}

}  // namespace

void RoomVisibility::update(const Mat4& viewProj, Vec3 eye) {
    viewProj_ = viewProj;
    eye_ = eye;
    const RenderRegistry& reg = RenderRegistry::instance();
    roomObjects_.clear();
    boxes_.clear();
    portals_.clear();
    std::unordered_map<const GameObject*, int> index;
    auto roomIndex = [&](GameObject* o) {
        auto [it, added] = index.emplace(o, int(roomObjects_.size()));
        if (added) roomObjects_.push_back(o);
        return it->second;
    };
    for (ViewRoom* r : reg.rooms) {
        const Transform& t = r->transform();
        Vec3 c = t.position() + r->center, h = glm::abs(r->size) * 0.5f;
        boxes_.push_back({c - h, c + h, 8 * h.x * h.y * h.z, roomIndex(&r->gameObject())});
    }
    std::stable_sort(boxes_.begin(), boxes_.end(),
                     [](const Box& a, const Box& b) { return a.volume < b.volume; });
    for (ViewPortal* p : reg.portals) {
        auto a = index.find(&p->gameObject());
        auto b = index.find(p->to.get());
        if (a == index.end() || b == index.end() || a->second == b->second) continue;  // leads to no room
        Vec3 c = p->transform().position() + p->center, h = glm::abs(p->size) * 0.5f;
        portals_.push_back({a->second, b->second, c - h, c + h, p->isOpen()});
    }

    const size_t n = roomObjects_.size();
    rooms_.assign(n, Room{});
    behindLeaves_.assign(n, Room{});
    reach_.assign(n * n, 0);
    for (size_t i = 0; i < n; ++i) reach_[i * n + i] = 1;
    for (const Portal& p : portals_)
        if (p.open) reach_[size_t(p.a) * n + size_t(p.b)] = reach_[size_t(p.b) * n + size_t(p.a)] = 1;

    cameraRoom_ = roomOfPoint(eye);
    if (cameraRoom_ < 0) return;

    flood(false, rooms_);
    flood(true, behindLeaves_);
}

// From the camera's room outwards: a room is seen through an open opening of a seen room where the
// opening shows inside that room's outline; a room seen along several chains takes the outline
// round all of them. `throughShut`: every opening counts as open (what shut doors would let see).
void RoomVisibility::flood(bool throughShut, std::vector<Room>& rooms) const {
    rooms.assign(roomObjects_.size(), Room{});
    struct Step {
        int room;
        Vec4 rect;
        int depth;
    };
    std::vector<Step> todo{{cameraRoom_, {-1, -1, 1, 1}, 0}};
    rooms[size_t(cameraRoom_)].seen = true;
    rooms[size_t(cameraRoom_)].rect = {-1, -1, 1, 1};
    while (!todo.empty()) {
        Step s = todo.back();
        todo.pop_back();
        if (s.depth >= kMaxChain) continue;
        for (const Portal& p : portals_) {
            if ((!p.open && !throughShut) || (p.a != s.room && p.b != s.room)) continue;
            int other = p.a == s.room ? p.b : p.a;
            Vec4 r;
            if (!project(p, r)) continue;
            r = intersect(r, s.rect);
            if (emptyRect(r)) continue;
            Room& o = rooms[size_t(other)];
            if (o.seen && holds(o.rect, r)) continue;
            o.rect = o.seen ? Vec4(std::min(o.rect.x, r.x), std::min(o.rect.y, r.y), std::max(o.rect.z, r.z),
                                   std::max(o.rect.w, r.w))
                            : r;
            o.seen = true;
            todo.push_back({other, r, s.depth + 1});
        }
    }
    // Each seen room's outline as four planes of the view: x0 <= x / w <= x1, y0 <= y / w <= y1.
    Vec4 rows[4];
    for (int i = 0; i < 4; ++i)
        rows[i] = Vec4(viewProj_[0][i], viewProj_[1][i], viewProj_[2][i], viewProj_[3][i]);
    for (Room& r : rooms) {
        if (!r.seen) continue;
        r.planes[0] = rows[0] - r.rect.x * rows[3];
        r.planes[1] = r.rect.z * rows[3] - rows[0];
        r.planes[2] = rows[1] - r.rect.y * rows[3];
        r.planes[3] = r.rect.w * rows[3] - rows[1];
        for (Vec4& pl : r.planes) pl /= std::max(glm::length(Vec3(pl)), 1e-12f);
    }
}

// The screen rectangle an opening covers; false when none of it lies in front of the camera. A
// flat opening is cut at the near plane, so that the part in front counts; one the camera stands
// in covers the whole screen.
bool RoomVisibility::project(const Portal& p, Vec4& rect) const {
    if (distanceToBox(eye_, p.lo, p.hi) < 0.5f) {
        rect = {-1, -1, 1, 1};
        return true;
    }
    // The corners in clip space: the four of the flat side, round its edge, or all eight.
    Vec3 s = p.hi - p.lo;
    int flat = s.x <= 1e-6f ? 0 : s.y <= 1e-6f ? 1 : s.z <= 1e-6f ? 2 : -1;
    std::vector<Vec4> corners;
    if (flat >= 0) {
        const int u = (flat + 1) % 3, v = (flat + 2) % 3;
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (auto& k : uv) {
            Vec3 c = p.lo;
            c[u] += k[0] * s[u];
            c[v] += k[1] * s[v];
            corners.push_back(viewProj_ * Vec4(c, 1));
        }
        // Cut at w = near: keep what lies in front (the edges crossing it end on it).
        constexpr float kNear = 1e-3f;
        std::vector<Vec4> cut;
        for (size_t i = 0; i < corners.size(); ++i) {
            const Vec4 &q0 = corners[i], &q1 = corners[(i + 1) % corners.size()];
            if (q0.w >= kNear) cut.push_back(q0);
            if ((q0.w >= kNear) != (q1.w >= kNear))
                cut.push_back(glm::mix(q0, q1, (kNear - q0.w) / (q1.w - q0.w)));
        }
        corners.swap(cut);
    } else {
        for (int k = 0; k < 8; ++k)
            corners.push_back(viewProj_ * Vec4(k & 1 ? p.hi.x : p.lo.x, k & 2 ? p.hi.y : p.lo.y,
                                               k & 4 ? p.hi.z : p.lo.z, 1));
        int behind = 0;
        for (const Vec4& q : corners) behind += q.w <= 1e-3f;
        if (behind == 8) return false;
        if (behind > 0) {
            rect = {-1, -1, 1, 1};
            return true;
        }
    }
    if (corners.empty()) return false;
    Vec4 r{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vec4& q : corners) {
        Vec2 ndc = Vec2(q) / q.w;
        r.x = std::min(r.x, ndc.x), r.y = std::min(r.y, ndc.y);
        r.z = std::max(r.z, ndc.x), r.w = std::max(r.w, ndc.y);
    }
    rect = intersect(r, {-1, -1, 1, 1});
    return !emptyRect(rect);
}

int RoomVisibility::roomOfPoint(Vec3 p) const {
    for (const Box& b : boxes_)
        if (glm::all(glm::greaterThanEqual(p, b.lo)) && glm::all(glm::lessThanEqual(p, b.hi))) return b.room;
    return -1;
}

int RoomVisibility::roomOfBox(Vec3 lo, Vec3 hi) const {
    for (const Box& b : boxes_)
        if (glm::all(glm::greaterThanEqual(lo, b.lo - kInside)) &&
            glm::all(glm::lessThanEqual(hi, b.hi + kInside)))
            return b.room;
    return -1;
}

bool RoomVisibility::roomSeen(int room) const {
    return room < 0 || !active() || rooms_[size_t(room)].seen;
}

namespace {

bool inOutline(const Vec4 (&planes)[4], Vec3 centre, float radius) {
    for (const Vec4& pl : planes)
        if (glm::dot(Vec3(pl), centre) + pl.w < -radius) return false;
    return true;
}

}  // namespace

bool RoomVisibility::sphereSeen(int room, Vec3 centre, float radius) const {
    if (room < 0 || !active()) return true;
    const Room& r = rooms_[size_t(room)];
    return r.seen && inOutline(r.planes, centre, radius);
}

bool RoomVisibility::straddlerSeen(Vec3 lo, Vec3 hi, Vec3 centre, float radius) const {
    if (!active()) return true;
    bool touches = false;
    for (const Box& b : boxes_) {
        if (glm::any(glm::greaterThan(lo, b.hi + kInside)) || glm::any(glm::lessThan(hi, b.lo - kInside)))
            continue;
        touches = true;
        // A door leaf rarely fills its doorway: what lies across the walls behind it shows round
        // its edges, so these count the rooms a shut door hides too.
        const Room& r = behindLeaves_[size_t(b.room)];
        if (r.seen && inOutline(r.planes, centre, radius)) return true;
    }
    return !touches;
}

bool RoomVisibility::lightReaches(int lightRoom, int room) const {
    if (lightRoom < 0 || room < 0) return true;
    return reach_[size_t(lightRoom) * roomObjects_.size() + size_t(room)] != 0;
}

bool RoomVisibility::lightMatters(int lightRoom) const {
    if (lightRoom < 0 || !active()) return true;
    for (size_t i = 0; i < rooms_.size(); ++i)
        if (rooms_[i].seen && lightReaches(lightRoom, int(i))) return true;
    return false;
}

}  // namespace morgla
