#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "simulation/state/GameEnums.h"

// The base of every shop a zone sells. The zone calls OnUpgrade each time one of its levels is bought, while
// the zone's saved level still has its old value; `type` keys that level and the shop's built flag in the
// save record.
class BaseShopController : public Engine::Behaviour
{
public:
    UpgradeMode type = UpgradeMode::player;

    OUTPOST_FIELDS(BaseShopController, OUTPOST_FIELD(type));

    virtual void OnUpgrade() = 0;
};
