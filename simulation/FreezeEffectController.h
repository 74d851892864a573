#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <string_view>

namespace Enemies
{

// The frozen look of a character: its main renderer's frost amount ("_FreezeAmount" of the renderer's own
// material) tweens up with steam and a burst of frost, and back down while the steam stops.
class FreezeEffectController final : public Engine::Behaviour
{
public:
    // Seconds of game time the frost takes to come or go.
    static constexpr float FREEZE_DURATION = 0.25f;
    // The material's frost amount: 0 none, 1 frozen through.
    static constexpr std::string_view kFreezeAmountProperty = "_FreezeAmount";

    Engine::Ref<Engine::ParticleSystem> frostExplosionEffect;
    Engine::Ref<Engine::ParticleSystem> steamEffect;
    Engine::Ref<Engine::MeshRenderer> mainRenderer;

    OUTPOST_FIELDS(FreezeEffectController, OUTPOST_FIELD(frostExplosionEffect), OUTPOST_FIELD(steamEffect),
                   OUTPOST_FIELD(mainRenderer, Engine::NotNull()));

    // Turns the frost towards 1 from wherever it stands, with steam and the frost burst.
    void Freeze();
    // Turns the frost back towards 0 from wherever it stands; the steam stops and its particles go, the frost
    // burst is left to finish.
    void Unfreeze();

    void SetFreezeAmount(float value);
    float GetFreezeAmount() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void TweenTo(float end);
    // The renderer's own material, made before the first frame or on the first call.
    Engine::Material* EnsureMaterial();

    std::shared_ptr<Engine::Material> _material;
    Engine::Tween _freezeAmountTween;
};

} // namespace Enemies
