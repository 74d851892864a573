#pragma once

#include "engine/content/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "flow/vfx/EffectsParticleBurst.h"

#include <vector>

namespace VFX
{

// A ParticleSystem that content can place: the engine system's settings under their own names, the bursts
// as `emissionBursts`. With `destroyWhenFinished` a one-shot effect (an impact, an explosion) removes its
// object once it has played out, so effects made at every hit do not pile up in the scene.
class EffectsParticleSystem : public Engine::ParticleSystem
{
public:
    std::vector<EffectsParticleBurst> emissionBursts;
    bool destroyWhenFinished = false;

    OUTPOST_FIELDS(EffectsParticleSystem, OUTPOST_FIELD(duration, Engine::Above(0)), OUTPOST_FIELD(looping),
                   OUTPOST_FIELD(playOnAwake), OUTPOST_FIELD(startLifetime, Engine::Above(0)),
                   OUTPOST_FIELD(startSpeed), OUTPOST_FIELD(startSize, Engine::AtLeast(0)), OUTPOST_FIELD(startColor),
                   OUTPOST_FIELD(gravityModifier), OUTPOST_FIELD(maxParticles, Engine::AtLeast(0)),
                   OUTPOST_FIELD(useUnscaledTime), OUTPOST_FIELD(rateOverTime, Engine::AtLeast(0)),
                   OUTPOST_FIELD(shapeAngle, Engine::Between(0, 89)), OUTPOST_FIELD(shapeRadius, Engine::AtLeast(0)),
                   OUTPOST_FIELD(emissionBursts), OUTPOST_FIELD(destroyWhenFinished));

protected:
    void Awake() override;
    void Update() override;

private:
    bool _hasPlayed = false;
};

} // namespace VFX
