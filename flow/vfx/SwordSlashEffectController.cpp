/*
 * Moves the wave to the caster's present place and facing, then starts its particles. If either
 * reference is unset, it logs an error and does neither.
 */
#include "flow/vfx/SwordSlashEffectController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace VFX
{

void SwordSlashEffectController::PlayEffect()
{
    if (!wavePositionController || !mainWaveParticleSystem)
    {
        Engine::Log::Error(
            Engine::Format("SwordSlashEffectController on \"{0}\": no wave to play", {gameObject().name()}));
        return;
    }
    wavePositionController->UpdatePosition(transform());
    mainWaveParticleSystem->Play(true);
}

} // namespace VFX
