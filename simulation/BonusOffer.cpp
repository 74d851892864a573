/*
 * Holds a level's bonus offer back for its delay, then routes it to a ground zone or to the shared
 * buttons. OnHandedOn is raised only after the receiver has been called, so a dropped offer never
 * reaches its listeners.
 */
#include "simulation/BonusOffer.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"

#include <string>

namespace Enemies::SpawnSystem
{

void BonusOffer::Schedule(const BonusInfo& entry, float time, Engine::CancellationToken levelLifetime)
{
    // Entry and time are captured by value, because the call runs after Schedule has returned and
    // the caller's reference may have ended.
    Engine::Tween::DelayedCall(entry.Delay, [entry, time] { HandOn(entry, time); })
        .SetUpdate(true)
        .SetOwner(levelLifetime);
}

void BonusOffer::HandOn(const BonusInfo& entry, float time)
{
    if (entry.standingBonus)
    {
        if (entry.bonus.Get() == nullptr)
        {
            Engine::Log::Error(Engine::Format("Bonus offer: the standing {0} bonus of subwave {1} names no bonus "
                                              "zone (bonus); the offer is dropped",
                                              {Engine::EnumName(entry.type), std::to_string(entry.Wave)}));
            return;
        }
        // The countdown is not used for a zone.
        entry.bonus->Activate();
        OnHandedOn.Invoke(entry, time);
        return;
    }
    // Read at hand-on rather than when scheduled, so buttons that wake during the delay still get
    // the offer.
    Managers::IBonusButtons* bonusButtons = buttons.Get();
    if (bonusButtons == nullptr)
    {
        Engine::Log::Error(Engine::Format("Bonus offer: the {0} bonus of subwave {1} finds no BonusManager; the "
                                          "offer is dropped",
                                          {Engine::EnumName(entry.type), std::to_string(entry.Wave)}));
        return;
    }
    bonusButtons->Show(entry, time);
    OnHandedOn.Invoke(entry, time);
}

} // namespace Enemies::SpawnSystem
