#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "flow/vfx/SwordSlashEffectWavePositionController.h"

namespace VFX
{

// The sword slash of a character: a particle wave played in front of it. PlayEffect is meant for authored
// events (the attack moment of a sword swing); no game code calls it.
class SwordSlashEffectController : public Engine::Behaviour
{
public:
    Engine::Ref<SwordSlashEffectWavePositionController> wavePositionController;
    Engine::Ref<Engine::ParticleSystem> mainWaveParticleSystem;

    OUTPOST_FIELDS(SwordSlashEffectController, OUTPOST_FIELD(wavePositionController, Engine::NotNull()),
                   OUTPOST_FIELD(mainWaveParticleSystem, Engine::NotNull()));

    // Places the wave in front of the character as it faces now and plays it with its children.
    void PlayEffect();
};

} // namespace VFX
