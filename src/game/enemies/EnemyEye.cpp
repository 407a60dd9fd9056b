#include "game/enemies/EnemyEye.h"

#include "engine/settings.h"
#include "game/days/gameSettings.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/enemies/enemySight.h"
#include "game/need.h"
#include "game/player/playerCrawl.h"

namespace morgla {

void EnemyEye::awake() {
    EyeRules<EnemyAIMorgla>::create(*this);
}

void EnemyEye::update() {
    EyeRules<EnemyAIMorgla>::update(*this, need<EnemyAIMorgla>(morgla),
                                    need<playerCrawl>(playerCrouch).PlayerHukarSig,
                                    Settings::getInt(GameSettings::kDiffData));
}

MORGLA_REGISTER(EnemyEye)

}  // namespace morgla
