#pragma once

#include "engine/async/CancellationToken.h"
#include "simulation/state/GameEnums.h"

namespace Enemies::SpawnSystem
{

// The HUD's radar as the wave player tells it where a subwave comes from. The radar is built above the
// combat simulation; the wave player reaches it only through this.
class IWaveRadar
{
public:
    // A subwave spawns from `corner`; `seconds` is the time until the next subwave starts.
    virtual void SetWave(EnemySpawnerPosition corner, float seconds) = 0;
    virtual Engine::CancellationToken DestroyCancellationToken() const = 0;

protected:
    ~IWaveRadar() = default;
};

} // namespace Enemies::SpawnSystem
