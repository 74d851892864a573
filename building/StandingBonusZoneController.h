#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

// A bonus zone on the ground that the hero stands in; a level's bonus schedule may offer one
// (LevelManager::BonusInfo::bonus). For now only the type exists; the zone arrives with the standing bonuses.
class StandingBonusZoneController final : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(StandingBonusZoneController);
};
