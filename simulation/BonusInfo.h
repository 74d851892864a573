#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Ref.h"
#include "simulation/state/GameEnums.h"

namespace Managers
{

// A zone on the ground that a level's bonus schedule can open. The standing bonus zones are built above the
// combat simulation; the wave player reaches them only through this.
class IStandingBonusZone
{
public:
    // Opens the zone for the hero to stand in. A standing offer has no countdown.
    virtual void Activate() = 0;
    // The zone's object lifetime, so a level's entry can hold the zone weakly.
    virtual Engine::CancellationToken DestroyCancellationToken() const = 0;

protected:
    ~IStandingBonusZone() = default;
};

// One timed bonus offer of the level (LevelManager::BonusInfo). Its timing belongs to the wave player, the
// offer to the bonuses.
struct BonusInfo
{
    BonusType type = BonusType::nuke;
    int Wave = 0;       // the subwave number (from 1, across the level) at whose start it is scheduled
    float Delay = 0.0f; // seconds after that start
    int StopWave = 0;
    int StopDelay = 0;          // whole seconds
    bool standingBonus = false; // offered by a ground zone (`bonus`) rather than a button
    Engine::Ref<IStandingBonusZone> bonus;

    OUTPOST_FIELDS(BonusInfo, OUTPOST_FIELD(type), OUTPOST_FIELD(Wave), OUTPOST_FIELD(Delay), OUTPOST_FIELD(StopWave),
                   OUTPOST_FIELD(StopDelay), OUTPOST_FIELD(standingBonus), OUTPOST_FIELD(bonus));
};

// The bonus buttons of the game scene, as the wave player hands them its timed offers. Built above the combat
// simulation, like the zones.
class IBonusButtons
{
public:
    // Shows the button of `entry`'s bonus, counting down from `time` seconds.
    virtual void Show(const BonusInfo& entry, float time) = 0;
    virtual Engine::CancellationToken DestroyCancellationToken() const = 0;

protected:
    ~IBonusButtons() = default;
};

} // namespace Managers
