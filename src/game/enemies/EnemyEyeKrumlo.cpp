#include "game/enemies/EnemyEyeKrumlo.h"

#include "engine/settings.h"
#include "game/days/gameSettings.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/enemySight.h"
#include "game/need.h"
#include "game/player/playerCrawl.h"

namespace morgla {

void EnemyEyeKrumlo::awake() {
    EyeRules<EnemyAIKrumlo>::create(*this);
}

void EnemyEyeKrumlo::update() {
    EyeRules<EnemyAIKrumlo>::update(*this, need<EnemyAIKrumlo>(krumlo),
                                    need<playerCrawl>(playerCrouch).PlayerHukarSig,
                                    Settings::getInt(GameSettings::kDiffData));
}

MORGLA_REGISTER(EnemyEyeKrumlo)

}  // namespace morgla
