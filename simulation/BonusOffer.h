#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "simulation/BonusInfo.h"

namespace Enemies::SpawnSystem
{

// One timed offer of a level's bonus schedule, from the subwave start that schedules it to the moment it is
// handed to the player: to its standing zone on the ground, or to the bonus buttons with a countdown.
class BonusOffer
{
public:
    using BonusInfo = Managers::BonusInfo;

    BonusOffer() = delete;

    // Hands `entry` on once entry.Delay seconds of real time have passed, so pauses (start screen, upgrade
    // cards) do not hold it back. `time` is the countdown the bonus buttons show. The offer belongs to its
    // level, not to the wave player: it is dropped when `levelLifetime` is cancelled first (the scene reloaded
    // for a restart or the next level), so it never reaches the objects of a level that is gone.
    static void Schedule(const BonusInfo& entry, float time, Engine::CancellationToken levelLifetime);

    // Raised as each offer is handed on, with the entry and its countdown.
    static inline Engine::Event<const BonusInfo&, float> OnHandedOn;

    // Where button offers go: the game scene's bonus buttons set it when they wake. Without them a button
    // offer is dropped (logged).
    static inline Engine::Ref<Managers::IBonusButtons> buttons;

private:
    static void HandOn(const BonusInfo& entry, float time);
};

} // namespace Enemies::SpawnSystem
