/*
 * Fades a frost amount on one character's material and plays the particle effects that go with it.
 * Freeze and Unfreeze both go through TweenTo, which drives the material property towards 1 or 0
 * through the getter and setter. The material is fetched on first need, so these calls also work
 * before Start has run.
 */
#include "simulation/FreezeEffectController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Enemies
{

void FreezeEffectController::Start()
{
    EnsureMaterial();
}

void FreezeEffectController::OnDestroy()
{
    // The tween goes first: its setter calls EnsureMaterial, which would fetch the material again
    // after the reset.
    _freezeAmountTween.Kill();
    _material.reset();
}

Engine::Material* FreezeEffectController::EnsureMaterial()
{
    if (_material == nullptr)
    {
        Engine::MeshRenderer* renderer = mainRenderer.Get();
        if (renderer == nullptr)
        {
            return nullptr;
        }
        // The renderer's own copy: the frost of one character must not reach the others that share its material.
        _material = renderer->material();
        if (!_material->HasProperty(kFreezeAmountProperty))
        {
            // Gives the getter a defined starting value of 0, unfrosted.
            _material->SetFloat(kFreezeAmountProperty, 0.0f);
        }
    }
    return _material.get();
}

void FreezeEffectController::SetFreezeAmount(float value)
{
    if (Engine::Material* material = EnsureMaterial())
    {
        material->SetFloat(kFreezeAmountProperty, value);
    }
}

float FreezeEffectController::GetFreezeAmount() const
{
    return _material != nullptr ? _material->GetFloat(kFreezeAmountProperty) : 0.0f;
}

void FreezeEffectController::TweenTo(float end)
{
    if (EnsureMaterial() == nullptr)
    {
        Engine::Log::Error(Engine::Format(
            "FreezeEffectController on \"{0}\": no main renderer; the frost does not show", {gameObject().name()}));
        return;
    }
    // Only one tween may write the amount. The new one starts from the current value, so
    // unfreezing at 0.4 fades from 0.4 to 0 without a jump.
    _freezeAmountTween.Kill();
    Engine::Ref<FreezeEffectController> self(this);
    _freezeAmountTween = Engine::Tween::To([self] { return self ? self->GetFreezeAmount() : 0.0f; },
                                           [self](float value)
                                           {
                                               if (self)
                                               {
                                                   self->SetFreezeAmount(value);
                                               }
                                           },
                                           end, FREEZE_DURATION)
                             .SetOwner(DestroyCancellationToken());
}

void FreezeEffectController::Freeze()
{
    // The particles do not depend on the material: without a main renderer the fade is skipped,
    // but they still play.
    TweenTo(1.0f);
    if (steamEffect)
    {
        steamEffect->Play();
    }
    if (frostExplosionEffect)
    {
        frostExplosionEffect->Play();
    }
}

void FreezeEffectController::Unfreeze()
{
    TweenTo(0.0f);
    if (steamEffect)
    {
        steamEffect->Stop();
        steamEffect->Clear();
    }
}

} // namespace Enemies
