// The character body's move: the world's own sweep of an upright capsule.
//
// A move is made in three parts, as a walking person does: up by the step offset (only when the
// body stood on something and moves sideways) together with any upward part of the motion; then
// across, sliding along what it hits; then down by what the step raised it plus any downward part
// of the motion. The body is grounded when that last part was blocked. Before all of it the body is
// pushed out of anything that has come to overlap it (a door leaf that swung into it, the floor
// after it grew taller).
#include <algorithm>
#include <cmath>

#include "engine/physics_internal.h"

namespace morgla::physics_detail {

namespace {

constexpr float kGap = 0.01f;  // distance the capsule keeps from surfaces
constexpr int kSlides = 4;     // surfaces a move may slide along

Vec3 vec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

struct Mover {
    PhysicsWorld& world;
    Unit* unit;
    ColliderProxy* self;
    const btConvexShape* shape;
    float cosSlope;  // surfaces whose normal has less of "up" are walls
    btVector3 pos;

    btTransform at(const btVector3& p) const { return btTransform(btQuaternion::getIdentity(), p); }

    SweepHit cast(const btVector3& delta) {
        return world.sweep(shape, at(pos), at(pos + delta), unit, self, true);
    }

    // How far to stop short of a hit so that the gap to its surface is kGap.
    static float backOff(const btVector3& dir, const btVector3& normal) {
        return kGap / std::max(0.1f, -dir.dot(normal));
    }

    // Moves straight along `delta` until something blocks; returns the distance covered.
    float straight(const btVector3& delta, SweepHit* blocked = nullptr) {
        float length = delta.length();
        if (length < 1e-7f) return 0;
        SweepHit h = cast(delta);
        if (blocked) *blocked = h;
        if (!h.hit) {
            pos += delta;
            return length;
        }
        btVector3 dir = delta / length;
        float travel = std::max(0.0f, h.fraction * length - backOff(dir, h.normal));
        pos += dir * travel;
        return travel;
    }

    // Moves along `delta`, sliding along what it hits.
    void slide(btVector3 delta) {
        const btVector3 wanted = delta;
        for (int i = 0; i < kSlides; ++i) {
            float length = delta.length();
            if (length < 1e-6f) return;
            SweepHit h;
            float travel = straight(delta, &h);
            if (!h.hit) return;
            // How far the capsule stood from the surface, along its normal, when it set out.
            float gap = h.fraction * length * std::max(0.0f, -(delta / length).dot(h.normal));
            btVector3 n = h.normal;
            if (n.y() < cosSlope) {  // too steep to climb: a wall
                n.setY(0);
                if (n.length2() < 1e-8f) return;
                n.normalize();
            }
            // Touching already (along a wall, past the edge of a door jamb): there the sweep's
            // normal is unsure and every further sweep would stop at its start again, so the
            // capsule steps back out to the gap first.
            if (gap < 0.5f * kGap) straight(n * (kGap - gap));
            delta = delta * (1 - travel / length);  // what is left of it, all of it sliding
            delta -= n * delta.dot(n);
            if (delta.dot(wanted) <= 0) return;  // no going back against the wanted motion
        }
    }

    // Whether the surface just beyond a touch on a rounded edge is level enough to stand on: the
    // tread behind the edge of a step is, the face of a steep ramp is not.
    bool levelBeyond(const SweepHit& h) const {
        btVector3 away(-h.normal.x(), 0, -h.normal.z());
        if (away.length2() < 1e-8f) return true;
        btVector3 from = h.point + away.normalized() * 0.01f + btVector3(0, 0.05f, 0);
        btVector3 n;
        return world.rayAgainst(h.proxy, from, from - btVector3(0, 0.1f, 0), n) && n.y() >= cosSlope;
    }

    // Pushes the capsule out of what overlaps it, deepest first.
    void depenetrate() {
        struct Deepest : btCollisionWorld::ContactResultCallback {
            const PhysicsWorld& w;
            const btCollisionObject* me;
            const ColliderProxy* self;
            float depth = 0;
            btVector3 push{0, 0, 0};
            Deepest(const PhysicsWorld& world, const btCollisionObject* m, const ColliderProxy* s)
                : w(world), me(m), self(s) {}
            bool needsCollision(btBroadphaseProxy* p) const override {
                Unit* u = w.unitOf(static_cast<const btCollisionObject*>(p->m_clientObject));
                return u && u->kind != UnitKind::Trigger &&
                       static_cast<const btCollisionObject*>(p->m_clientObject) != me &&
                       !w.clearOf(self, me->getWorldTransform(), u);
            }
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                                     const btCollisionObjectWrapper* b, int, int) override {
                if (cp.getDistance() >= -1e-4f || cp.getDistance() >= depth) return 0;
                bool meFirst = a->getCollisionObject() == me;
                if (w.ignored(self, w.proxyOfShape(meFirst ? b : a))) return 0;
                depth = cp.getDistance();
                push = meFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
                return 0;
            }
        };
        for (int i = 0; i < 4; ++i) {
            world.updateUnitPose(unit, at(pos));
            Deepest d(world, unit->body.get(), self);
            world.bullet().contactTest(unit->body.get(), d);
            if (d.depth >= 0) return;
            pos += d.push * (-d.depth + 0.001f);
        }
    }
};

}  // namespace

void PhysicsWorld::move(CharacterBody& body, Vec3 motion) {
    ColliderProxy* p = body.proxy_;
    if (!p || !p->unit || !p->unit->body) return;
    sync();
    Unit* u = p->unit;
    const btVector3 start = u->body->getWorldTransform().getOrigin();
    float slope = std::clamp(body.slopeLimit(), 0.0f, 90.0f) * math::kDeg2Rad;
    Mover m{*this, u, p, static_cast<const btConvexShape*>(p->shape.get()), std::cos(slope) - 1e-4f, start};
    m.depenetrate();

    const btVector3 up(0, 1, 0);
    btVector3 across(motion.x, 0, motion.z);
    float rise = std::max(motion.y, 0.0f), fall = std::max(-motion.y, 0.0f);
    float step = body.grounded_ && across.length2() > 1e-12f ? std::max(0.0f, body.stepOffset()) : 0.0f;

    float raised = rise + step > 0 ? m.straight(up * (rise + step)) : 0.0f;
    float stepped = std::min(step, raised);
    m.slide(across);

    bool grounded = false;
    float down = stepped + fall;
    if (down > 0) {
        float probe = down + kGap;  // a little further, so a body resting on the floor finds it
        SweepHit h;
        float travel = m.straight(-up * probe, &h);
        if (h.hit) {
            grounded = true;
            float left = down - travel;
            // What it landed on holds it when the surface is level enough, or when the touch is no
            // higher above its bottom than a step (the edge of a stair tread under the round bottom).
            auto* capsule = static_cast<const btCapsuleShape*>(m.shape);
            float bottom = m.pos.y() - capsule->getHalfHeight() - capsule->getRadius();
            bool holds =
                h.normal.y() >= m.cosSlope ||
                (h.point.y() - bottom <= std::max(0.0f, body.stepOffset()) + 1e-3f && m.levelBeyond(h));
            if (!holds && left > 1e-4f) {
                // Too steep to stand on: slide down along it with the rest of the fall.
                btVector3 rest = -up * left;
                m.slide(rest - h.normal * rest.dot(h.normal));
            }
        } else {
            m.pos += up * (probe - down);  // the probe's extra length was not part of the move
        }
    }

    btVector3 delta = m.pos - start;
    Transform& tr = body.transform();
    if (delta.length2() > 0) tr.setPosition(tr.position() + vec(delta));
    updateUnitPose(u, btTransform(btQuaternion::getIdentity(), m.pos));
    u->poseVersion = tr.poseVersion();
    p->objectVersion = u->poseVersion;
    body.grounded_ = grounded;
    float dt = engine_.deltaTime();
    body.velocity_ = dt > 0 ? vec(delta) / dt : Vec3{0, 0, 0};
}

}  // namespace morgla::physics_detail
