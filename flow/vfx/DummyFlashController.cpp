/*
 * Flashes the dummy by writing two silhouette properties on the renderer's own material and
 * tweening the strength back to 0. The material is fetched in Start, or by an earlier Flash, and
 * cached; both Flash and the tween work on that cached copy until OnDestroy drops it.
 */
#include "flow/vfx/DummyFlashController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace VFX::TestScene
{

namespace
{

constexpr const char* kSilhouetteStrength = "_Silhouette_Strength";
constexpr const char* kSilhouetteColor = "_Silhouette_Color";

} // namespace

void DummyFlashController::Start()
{
    instancedMaterial();
}

void DummyFlashController::OnDestroy()
{
    _silhouetteStrengthTween.Kill();
    // The copy belongs to the renderer too, which frees it with itself; this controller lets go of it.
    _instancedMaterial.reset();
}

// A missing renderer is not remembered: each call logs again and retries, so one assigned later is
// picked up.
Engine::Material* DummyFlashController::instancedMaterial()
{
    if (_instancedMaterial)
    {
        return _instancedMaterial.get();
    }
    _silhouetteStrengthProperty = kSilhouetteStrength;
    _silhouetteColorProperty = kSilhouetteColor;
    if (!meshRenderer)
    {
        Engine::Log::Error(
            Engine::Format("DummyFlashController on \"{0}\": no mesh renderer to flash", {gameObject().name()}));
        return nullptr;
    }
    _instancedMaterial = meshRenderer->material();
    return _instancedMaterial.get();
}

void DummyFlashController::Flash()
{
    Engine::Material* material = instancedMaterial();
    if (material == nullptr)
    {
        return;
    }
    material->SetColor(_silhouetteColorProperty, flashColor);
    material->SetFloat(_silhouetteStrengthProperty, flashStrength);
    // A hit during a fade restarts it: the old tween goes first, so two never pull on the strength
    // at once. With flashDuration 0.1 the new fade lasts 0.05.
    _silhouetteStrengthTween.Kill();
    // The tween holds the material, so it never writes into a freed one.
    std::shared_ptr<Engine::Material> held = _instancedMaterial;
    _silhouetteStrengthTween =
        Engine::Tween::To([held, name = _silhouetteStrengthProperty] { return held->GetFloat(name); },
                          [held, name = _silhouetteStrengthProperty](float strength)
                          { held->SetFloat(name, strength); },
                          0.0f, flashDuration * 0.5f)
            .SetOwner(DestroyCancellationToken());
}

} // namespace VFX::TestScene
