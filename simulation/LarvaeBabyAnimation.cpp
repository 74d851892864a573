/*
 * Plays the run clip at the settings' speed, holds it at 0 while paused, and destroys the baby's
 * object on death.
 */
#include "simulation/LarvaeBabyAnimation.h"

#include "engine/scene/GameObject.h"

namespace Enemies::Specials::Larvae
{

void LarvaeBabyAnimation::Start()
{
    if (_animator && _settings)
    {
        _animator->SetSpeed(_run, _settings->runAnimationSpeed);
    }
}

void LarvaeBabyAnimation::Pause(bool b)
{
    if (_animator && _settings)
    {
        _animator->SetSpeed(_run, b ? 0.0f : _settings->runAnimationSpeed);
    }
}

void LarvaeBabyAnimation::Death()
{
    if (_dead)
    {
        return;
    }
    // Set first, so a repeated call returns above without asking for another destroy.
    _dead = true;
    Engine::Destroy(&gameObject());
}

} // namespace Enemies::Specials::Larvae
