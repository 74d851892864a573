/*
 * Moves its own object, whose transform is fetched on the first call and kept, to a spot relative
 * to another transform.
 */
#include "flow/vfx/SwordSlashEffectWavePositionController.h"

namespace VFX
{

void SwordSlashEffectWavePositionController::UpdatePosition(Engine::Transform& relativeTransform)
{
    if (!_thisTransform)
    {
        _thisTransform = Engine::Ref<Engine::Transform>(transform());
    }
    Engine::Transform& wave = *_thisTransform;
    wave.SetParent(nullptr, true);
    wave.SetPosition(relativeTransform.position() + relativeTransform.forward() * forwardOffset +
                     relativeTransform.up() * height);
    // Multiplied on the right, the quarter turn is about the already rotated up axis.
    wave.SetRotation(relativeTransform.localRotation() * _localRotation);
}

} // namespace VFX
