#include "building/MagnetBonus.h"

#include "building/DefaultWorld.h"
#include "engine/tween/Tween.h"
#include "simulation/CollectiblesSystem.h"

namespace UI
{

namespace
{

// The pending end of the running magnet; a newer grant replaces it.
Engine::Tween& PendingEnd()
{
    static Engine::Tween pending;
    return pending;
}

void SetMagnet(bool on)
{
    if (auto* coins = DefaultWorldSystem<SharedECS::Systems::CollectiblesSystem>())
    {
        coins->IsBonusMagnet = on;
    }
}

} // namespace

void MagnetBonus::OnRvWatched()
{
    BaseBonus::OnRvWatched();
    SetMagnet(true);
    PendingEnd().Kill();
    // Owned by no object: the magnet outlives the button (EndMagnet drops it when a level starts).
    PendingEnd() = Engine::Tween::DelayedCall(_bonusTimer, [] { SetMagnet(false); }).SetUpdate(true);
}

void MagnetBonus::EndMagnet()
{
    PendingEnd().Kill();
    SetMagnet(false);
}

} // namespace UI
