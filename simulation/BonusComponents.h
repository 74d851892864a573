#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/scene/Ref.h"

namespace SharedECS::Components
{

// On the hero while the heal bonus runs: the bar rises from the health it had to full over `time` seconds.
struct HealBonusData
{
    float time = 0.0f;            // seconds the healing lasts
    float timer = 0.0f;           // seconds healed so far
    float healthToRestore = 0.0f; // health missing when the healing began
};

// The bonus behind a magnet mine, as the mine's system tells it that the mine has gone off. The standing
// bonuses are built above the combat simulation; the mine reaches its bonus only through this.
class IMagnetMineBonus
{
public:
    virtual void OnBonusFinished() = 0;
    virtual Engine::CancellationToken DestroyCancellationToken() const = 0;

protected:
    ~IMagnetMineBonus() = default;
};

// A magnet mine. While its entity is enabled every enemy runs at it; when its life runs out it blows up
// everything within `radius`, disables itself and is ready for the next offer.
struct MagnetMineData
{
    float startLifeTime = 0.0f;
    float lifeTime = 0.0f; // seconds left
    float radius = 0.0f;
    Engine::Ref<IMagnetMineBonus> bonus;
};

// The blast ring of a nuke: it grows from its start radius by TargetRadius / Duration a second and hurts every
// enemy inside it every frame until it reaches TargetRadius.
struct NukeData
{
    float Radius = 0.0f;
    float TargetRadius = 0.0f;
    float Duration = 0.0f;
};

} // namespace SharedECS::Components
