/*
 * Turns the stun and freeze states into what is seen. SetElectro drops repeated values by means of
 * a stored flag, while Freeze passes every call on; both act on the same animation's pause.
 */
#include "simulation/EffectsController.h"

#include "engine/scene/GameObject.h"

namespace Enemies
{

// If SetElectro(true) came before this call, the sparks are left on.
void EffectsController::Awake()
{
    // The spark effect shows only during a stun.
    if (_electroEffect && !_isElectroActive)
    {
        _electroEffect->gameObject().SetActive(false);
    }
}

void EffectsController::SetElectro(bool b)
{
    if (b == _isElectroActive)
    {
        return;
    }
    _isElectroActive = b;
    if (_animation)
    {
        _animation->Pause(b);
    }
    if (_electroEffect)
    {
        _electroEffect->gameObject().SetActive(b);
    }
}

void EffectsController::Freeze(bool b)
{
    if (FreezeEffectController* freeze = freezeEffectController.Get())
    {
        if (b)
        {
            freeze->Freeze();
        }
        else
        {
            freeze->Unfreeze();
        }
    }
    if (_animation)
    {
        _animation->Pause(b);
    }
}

} // namespace Enemies
