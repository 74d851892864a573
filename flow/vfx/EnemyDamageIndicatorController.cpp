/*
 * Turns hits into one running total and passes each change on to the animators. Initialize must
 * come first, since it gives the parts their lifetime and target; ShowDamage then starts a number
 * and AddDamage raises it. When the scale animator reports that it has hidden, the indicator goes
 * back to its pool or is destroyed. Each entry point that uses the parts checks first that all are
 * present.
 */
#include "flow/vfx/EnemyDamageIndicatorController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "flow/vfx/EnemyDamageIndicatorsPool.h"

#include <utility>

namespace VFX::EnemyDamageIndicator
{

void EnemyDamageIndicatorController::Initialize(float lifetime, Engine::Transform& target,
                                                EnemyDamageIndicatorsPool* pool)
{
    if (!HasParts())
    {
        return;
    }
    scaleAnimator->Initialize(lifetime);
    positionAnimator->Initialize(lifetime);
    targetFollower->Initialize(target);
    _pool = Engine::Ref<EnemyDamageIndicatorsPool>(pool);
    _collectingFor = Engine::Ref<Engine::Transform>(target);
    // One subscription for the indicator's whole life: a reused indicator keeps the one it has.
    if (_hideListener == 0)
    {
        // Remembered separately so that OnDestroy unsubscribes from the animator actually listened
        // to, even if the public reference has changed.
        _hideSource = scaleAnimator;
        _hideListener = scaleAnimator->OnHide.Add([this] { TryReturnToPool(); });
    }
}

void EnemyDamageIndicatorController::ShowDamage(int amount)
{
    if (!HasParts())
    {
        return;
    }
    // Replaces the total, while AddDamage sums: a hit of 10 followed by one of 5 shows 15.
    _currentDamage = amount;
    targetFollower->StartFollowingTarget();
    positionAnimator->MoveVertically();
    scaleAnimator->Show();
    UpdateText();
}

void EnemyDamageIndicatorController::AddDamage(int amount)
{
    if (!HasParts())
    {
        return;
    }
    _currentDamage += amount;
    scaleAnimator->OnDamageAdded();
    UpdateText();
}

void EnemyDamageIndicatorController::ResetIndicator()
{
    _currentDamage = 0;
    // Cleared even when parts are missing, so that the spawner stops stacking hits on this
    // indicator.
    _collectingFor = Engine::Ref<Engine::Transform>();
    if (!HasParts())
    {
        return;
    }
    targetFollower->StopFollowingTarget();
    textAnimator->ResetDamageValue();
    colorAnimator->ResetColor();
    positionAnimator->ResetPosition();
}

void EnemyDamageIndicatorController::TryReturnToPool()
{
    if (EnemyDamageIndicatorsPool* pool = _pool.Get())
    {
        pool->ReturnIndicatorToPool(*this);
        return;
    }
    Engine::Destroy(&gameObject());
}

bool EnemyDamageIndicatorController::IsCollectingFor(const Engine::Transform& target) const
{
    // A cleared or expired reference yields null, which never equals the address of a live target.
    return _collectingFor.Get() == &target;
}

void EnemyDamageIndicatorController::OnDestroy()
{
    if (EnemyDamageIndicatorScaleAnimator* source = _hideSource.Get())
    {
        source->OnHide.Remove(_hideListener);
    }
    _hideListener = 0;
}

bool EnemyDamageIndicatorController::HasParts()
{
    if (targetFollower && positionAnimator && scaleAnimator && textAnimator && colorAnimator)
    {
        return true;
    }
    // The exchange sets the flag and returns its old value, so only the first failure logs.
    if (!std::exchange(_reportedMissingParts, true))
    {
        Engine::Log::Error(Engine::Format("EnemyDamageIndicatorController on \"{0}\": a part (follower, position, "
                                          "scale, text or colour animator) is missing; the number is not shown",
                                          {gameObject().name()}));
    }
    return false;
}

void EnemyDamageIndicatorController::UpdateText()
{
    textAnimator->SetNewDamageValue(_currentDamage);
    // Runs for the first hit too, so a fresh number is already one colour step along.
    colorAnimator->IncreaseSaturation();
}

} // namespace VFX::EnemyDamageIndicator
