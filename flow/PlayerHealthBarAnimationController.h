#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "flow/CharacterHealthBarAnimationController.h"

// The hero's bar: hidden until its health changes, then faded in, and faded out again 2 s of real time after
// the last change (each change restarts the 2 s). It also plays the healing effect while a heal bonus runs.
// The bar stands in the world, so the group's alpha is passed on to the bar's models every frame (their
// "_Alpha", which transparent materials draw with).
class PlayerHealthBarAnimationController final : public CharacterHealthBarAnimationController
{
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kHideDelaySeconds = 2.0f;

    OUTPOST_DERIVED_FIELDS(PlayerHealthBarAnimationController, CharacterHealthBarAnimationController,
                           OUTPOST_FIELD(_healingEffect), OUTPOST_FIELD(_group, Engine::NotNull()));

    void SetValue(float value) override;
    void Hide();
    // Plays (true) or stops (false, letting live particles finish) the healing effect.
    void PlayHealEffect(bool play);

    float alpha() const { return _group ? _group->alpha() : 0.0f; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Engine::Ref<Engine::ParticleSystem> _healingEffect;
    Engine::Ref<Engine::CanvasGroup> _group;
    Engine::Tween _alphaTween;
    Engine::Tween _hideTween;
};
