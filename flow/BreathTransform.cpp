/*
 * Runs one yoyo scale tween, started from OnEnable or Start according to _onEnable, and puts the
 * remembered scale back before each restart.
 */
#include "flow/BreathTransform.h"

#include "engine/scene/Transform.h"

void BreathTransform::OnEnable()
{
    if (_onEnable)
    {
        StartPulse();
    }
}

void BreathTransform::Start()
{
    if (!_onEnable)
    {
        StartPulse();
    }
}

void BreathTransform::OnDisable()
{
    if (!_onEnable)
    {
        return;
    }
    // The tween goes first, since completing it may itself write the scale.
    StopPulse();
    transform().SetLocalScale(_initialScale);
}

void BreathTransform::StopPulse()
{
    _scaleTween.Complete();
    _scaleTween.Kill();
    _scaleTween = {};
}

void BreathTransform::StartPulse()
{
    StopPulse();
    if (_initialScale == glm::vec3(0.0f))
    {
        _initialScale = transform().localScale();
    }
    transform().SetLocalScale(_initialScale);
    // An initial scale of 2 at 120 percent swells to 2.4.
    _scaleTween = Engine::Tween::Scale(transform(), _initialScale * _scalePercent / 100.0f, _scaleDuration)
                      .SetLoops(_repeats, Engine::LoopType::Yoyo)
                      .SetUpdate(true)
                      .SetEase(_easeType);
}
