/*
 * Fades the hero's bar through the alpha of one canvas group, which LateUpdate copies to the bar's
 * meshes. SetValue fades it in and schedules Hide, which fades it out; both fades share
 * _alphaTween, so a new one replaces the last.
 */
#include "flow/PlayerHealthBarAnimationController.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiTween.h"

void PlayerHealthBarAnimationController::Start()
{
    if (Engine::CanvasGroup* group = _group.Get())
    {
        group->SetAlpha(0.0f);
    }
}

void PlayerHealthBarAnimationController::SetValue(float value)
{
    CharacterHealthBarAnimationController::SetValue(value);
    // Without these kills a hide left from the previous change would cut the new one short: with
    // changes at 0 s and 1.5 s the bar now hides at 3.5 s, not at 2 s.
    _alphaTween.Kill();
    _hideTween.Kill();
    if (Engine::CanvasGroup* group = _group.Get())
    {
        _alphaTween = Engine::UiTween::Fade(*group, 1.0f, kFadeSeconds).SetUpdate(true);
    }
    _hideTween = Engine::Tween::DelayedCall(kHideDelaySeconds, [this] { Hide(); })
                     .SetUpdate(true)
                     .SetOwner(DestroyCancellationToken());
}

void PlayerHealthBarAnimationController::Hide()
{
    _alphaTween.Kill();
    if (Engine::CanvasGroup* group = _group.Get())
    {
        _alphaTween = Engine::UiTween::Fade(*group, 0.0f, kFadeSeconds).SetUpdate(true);
    }
}

void PlayerHealthBarAnimationController::PlayHealEffect(bool play)
{
    Engine::ParticleSystem* effect = _healingEffect.Get();
    if (effect == nullptr)
    {
        return;
    }
    // The isPlaying checks let callers repeat the same value without restarting or stopping the
    // effect again.
    if (play && !effect->isPlaying())
    {
        effect->Play(true);
    }
    else if (!play && effect->isPlaying())
    {
        effect->Stop(true);
    }
}

void PlayerHealthBarAnimationController::LateUpdate()
{
    const Engine::CanvasGroup* group = _group.Get();
    if (group == nullptr)
    {
        return;
    }
    for (Engine::MeshRenderer* model : group->gameObject().GetComponentsInChildren<Engine::MeshRenderer>(true))
    {
        model->material()->SetFloat(Engine::Material::kAlpha, group->alpha());
    }
}
