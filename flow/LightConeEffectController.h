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

// A cone of light with sparks: Show fades the cone's "_Alpha" back to the alpha it started with and plays the
// sparks, Hide fades it to 0 and stops them. The cone draws with its own copy of its material.
class LightConeEffectController final : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(LightConeEffectController, OUTPOST_FIELD(sparksParticles),
                   OUTPOST_FIELD(meshRenderer, Engine::NotNull()), OUTPOST_FIELD(startHidden),
                   OUTPOST_FIELD(showHideDuration, Engine::AtLeast(0)));

    Engine::Ref<Engine::ParticleSystem> sparksParticles;
    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    bool startHidden = false;
    float showHideDuration = 0.3f;

    void Show();
    void Hide();
    float alpha() const;

protected:
    void Start() override;

private:
    void FadeTo(float alpha);

    float _initialAlpha = 1.0f;
    Engine::Tween _alphaTween;
    std::shared_ptr<Engine::Material> _instancedMaterial;
};
