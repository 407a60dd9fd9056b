/*
 * Carries out the core's commands on the engine's objects and answers its questions about them:
 * movement goes to the NavMeshAgent, clips to the Animation on the holder, speech to the
 * MorglaSounds on the voice object, and mode questions to the settings store. Components are
 * looked up at each use, so the only state that changes between calls is the name of the last clip
 * asked for.
 */
#include "game/enemies/EnemyAgentBody.h"

#include "engine/animation.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "game/days/gameSettings.h"
#include "game/enemies/MorglaSounds.h"
#include "game/need.h"

namespace morgla {

namespace {
constexpr float kCrossFade = 0.3f;
}

// The owner and the three Refs are bound as references, not copied, so the behaviour must outlive
// this body.
AgentBody::AgentBody(Behaviour& owner, const Ref<NavMeshAgent>& agent, const Ref<GameObject>& animationHolder,
                     const Ref<GameObject>& voice, int outOfPlay)
    : owner_(owner), agent_(agent), animationHolder_(animationHolder), voice_(voice), outOfPlay_(outOfPlay) {}

NavMeshAgent& AgentBody::agent() const {
    // An empty Ref ends in an error that names the owner's path in the scene.
    if (!agent_) throw NullReferenceError("no NavMeshAgent on " + owner_.gameObject().path());
    return *agent_;
}

float AgentBody::stepTime() const {
    return Time::fixedDeltaTime();
}
Vec3 AgentBody::position() const {
    return owner_.transform().position();
}
Vec3 AgentBody::forward() const {
    return owner_.transform().forward();
}
bool AgentBody::moving() const {
    return agent().velocity() != Vec3{0, 0, 0};
}
bool AgentBody::arrived() const {
    const NavMeshAgent& a = agent();
    return !a.pathPending() && a.remainingDistance() <= a.stoppingDistance &&
           (!a.hasPath() || a.velocity() == Vec3{0, 0, 0});
}
int AgentBody::random(int a, int b) {
    return Random::range(a, b);
}
bool AgentBody::practiceOrOutOfPlay() const {
    // Both settings are read at every call, so a changed mode takes hold at the next step.
    return Settings::getInt(GameSettings::kDiffData) == GameSettings::Practice ||
           Settings::getInt(GameSettings::kMorglaKrumloBoth) == outOfPlay_;
}
bool AgentBody::nightmare() const {
    return GameSettings::nightmare();
}
GameObject* AgentBody::findObject(const std::string& name) const {
    return find(name);
}

void AgentBody::setSpeed(float metresPerSecond) {
    agent().speed = metresPerSecond;
}
void AgentBody::setStoppingDistance(float metres) {
    agent().stoppingDistance = metres;
}
void AgentBody::setDestination(Vec3 point) {
    agent().setDestination(point);
}
void AgentBody::clip(const std::string& name) {
    // Asked every step while walking: a clip that already plays goes on, so only a change fades.
    Animation& anim = need<Animation>(animationHolder_);
    // The name alone is not enough: a clip that has ended must start again even if it was the last
    // one asked for.
    if (name == lastClip_ && anim.isPlaying(name)) return;
    lastClip_ = name;
    anim.crossFade(name, kCrossFade);
}
void AgentBody::clipRate(const std::string& name, float rate) {
    if (AnimationState* s = need<Animation>(animationHolder_).state(name)) s->speed = rate;
}
void AgentBody::stopClip(const std::string& name) {
    need<Animation>(animationHolder_).stop(name);
    // Forgetting the name makes the next clip() call for it fade in again, whatever isPlaying()
    // reports.
    if (lastClip_ == name) lastClip_.clear();
}
void AgentBody::setRotation(Quat rotation) {
    owner_.transform().setRotation(rotation);
}
void AgentBody::setActive(GameObject* object, bool on) {
    if (object) object->setActive(on);
}
std::vector<GameObject*> AgentBody::destroyTagged(const std::string& tag) {
    std::vector<GameObject*> spent = findAllWithTag(tag);
    // The list goes back after destroy() was called on each entry, so callers receive objects
    // already given up.
    for (GameObject* o : spent) destroy(o);
    return spent;
}
void AgentBody::startRoutine(Routine routine) {
    owner_.startRoutine(std::move(routine));
}
void AgentBody::talk() {
    need<MorglaSounds>(voice_).startMorglaSound();
}
void AgentBody::laugh() {
    need<MorglaSounds>(voice_).morglaSkrattar();
}

}  // namespace morgla
