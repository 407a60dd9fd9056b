// The body an enemy's core drives in the game: its path-finding agent, the clips on its
// animation holder, its voice, the settings store and the engine's random source.
#pragma once

#include "engine/navigation.h"
#include "engine/scene.h"
#include "game/enemies/EnemyCore.h"

namespace morgla {

class AgentBody final : public EnemyBody {
  public:
    // `outOfPlay` is the "morglakrumloboth" value that leaves this enemy out of play. The
    // references are the behaviour's own fields, read at each use.
    AgentBody(Behaviour& owner, const Ref<NavMeshAgent>& agent, const Ref<GameObject>& animationHolder,
              const Ref<GameObject>& voice, int outOfPlay);

    float stepTime() const override;
    Vec3 position() const override;
    Vec3 forward() const override;
    bool moving() const override;
    bool arrived() const override;
    int random(int a, int b) override;
    bool practiceOrOutOfPlay() const override;
    bool nightmare() const override;
    GameObject* findObject(const std::string& name) const override;

    void setSpeed(float metresPerSecond) override;
    void setStoppingDistance(float metres) override;
    void setDestination(Vec3 point) override;
    void clip(const std::string& name) override;
    void clipRate(const std::string& name, float rate) override;
    void stopClip(const std::string& name) override;
    void setRotation(Quat rotation) override;
    void setActive(GameObject* object, bool on) override;
    std::vector<GameObject*> destroyTagged(const std::string& tag) override;
    void startRoutine(Routine routine) override;
    void talk() override;
    void laugh() override;

  private:
    NavMeshAgent& agent() const;
    Behaviour& owner_;
    const Ref<NavMeshAgent>& agent_;
    const Ref<GameObject>& animationHolder_;
    const Ref<GameObject>& voice_;
    int outOfPlay_;
    std::string lastClip_;
};

}  // namespace morgla
