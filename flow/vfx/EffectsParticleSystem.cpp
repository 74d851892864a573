/*
 * Copies the authored bursts into the engine system before its own waking, then watches playback
 * to remove finished one-shot effects.
 */
#include "flow/vfx/EffectsParticleSystem.h"

#include "engine/scene/GameObject.h"

namespace VFX
{

void EffectsParticleSystem::Awake()
{
    bursts.clear();
    for (const EffectsParticleBurst& burst : emissionBursts)
    {
        bursts.push_back(Engine::ParticleBurst{burst.time, burst.count});
    }
    ParticleSystem::Awake();
}

void EffectsParticleSystem::Update()
{
    ParticleSystem::Update();
    // Latched so that a system waiting to be started is not destroyed as finished.
    _hasPlayed = _hasPlayed || isPlaying();
    if (destroyWhenFinished && _hasPlayed && !isPlaying())
    {
        Engine::Destroy(&gameObject());
    }
}

} // namespace VFX
