#pragma once

#include "engine/content/Fields.h"

namespace VFX
{

// One authored burst of an EffectsParticleSystem: `count` particles at once, `time` seconds into a cycle.
struct EffectsParticleBurst
{
    float time = 0.0f;
    int count = 0;

    OUTPOST_FIELDS(EffectsParticleBurst, OUTPOST_FIELD(time, Engine::AtLeast(0)),
                   OUTPOST_FIELD(count, Engine::AtLeast(0)));
};

} // namespace VFX
