#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "simulation/BonusInfo.h"

// A bonus zone on the ground that the hero stands in; a level's bonus schedule may offer one
// (LevelManager::BonusInfo::bonus). For now only the type exists; the zone arrives with the standing bonuses.
class StandingBonusZoneController final : public Engine::Behaviour, public Managers::IStandingBonusZone
{
public:
    OUTPOST_FIELDS(StandingBonusZoneController);

    // The wave player's standing offer; the zone's stand-and-reward arrives with the standing bonuses.
    void Activate() override {}
    Engine::CancellationToken DestroyCancellationToken() const override
    {
        return Engine::Behaviour::DestroyCancellationToken();
    }
};
