/*
 * Fades the alpha of one material between 0 and the value read at Start. Start has to run before
 * Show or Hide can fade, because it obtains the material; without one the sparks still switch but
 * no alpha changes. Both go through FadeTo, which keeps a single tween at a time.
 */
#include "flow/LightConeEffectController.h"

void LightConeEffectController::Start()
{
    Engine::MeshRenderer* renderer = meshRenderer.Get();
    if (renderer == nullptr)
    {
        return;
    }
    _instancedMaterial = renderer->material();
    // Read before the startHidden write below; in the other order 0 would be recorded and Show
    // would fade to nothing.
    _initialAlpha = _instancedMaterial->GetFloat(Engine::Material::kAlpha);
    if (startHidden)
    {
        _instancedMaterial->SetFloat(Engine::Material::kAlpha, 0.0f);
    }
}

float LightConeEffectController::alpha() const
{
    return _instancedMaterial ? _instancedMaterial->GetFloat(Engine::Material::kAlpha) : 0.0f;
}

void LightConeEffectController::Show()
{
    if (Engine::ParticleSystem* sparks = sparksParticles.Get())
    {
        sparks->Play();
    }
    FadeTo(_initialAlpha);
}

void LightConeEffectController::Hide()
{
    if (Engine::ParticleSystem* sparks = sparksParticles.Get())
    {
        sparks->Stop();
    }
    FadeTo(0.0f);
}

void LightConeEffectController::FadeTo(float target)
{
    // A Hide that interrupts a Show at alpha 0.5 fades from 0.5, since the new tween's getter
    // reads the material's present value.
    _alphaTween.Kill();
    if (!_instancedMaterial)
    {
        return;
    }
    // Held weakly, so a running fade neither prolongs the material's life nor touches it once it
    // is gone.
    std::weak_ptr<Engine::Material> material = _instancedMaterial;
    _alphaTween = Engine::Tween::To(
                      [material]
                      {
                          const auto live = material.lock();
                          return live ? live->GetFloat(Engine::Material::kAlpha) : 0.0f;
                      },
                      [material](float value)
                      {
                          if (const auto live = material.lock())
                          {
                              live->SetFloat(Engine::Material::kAlpha, value);
                          }
                      },
                      target, showHideDuration)
                      .SetOwner(DestroyCancellationToken());
}
