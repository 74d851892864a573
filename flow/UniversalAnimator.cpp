/*
 * Animates one object's scale in and out and swings a second transform, always aiming at multiples
 * of the scales captured on waking, so an interrupted animation cannot shift the size later ones
 * return to. Show/hide and pulsing keep separate tweens, and each start kills its own predecessor
 * first.
 */
#include "flow/UniversalAnimator.h"

namespace Helpers::Animation
{

void UniversalAnimator::Awake()
{
    SaveInitialScales();
    if (hiddenByDefault)
    {
        // Zeroing has to follow the capture above: read afterwards, the stored scale would be 0
        // and Show would grow to nothing.
        transform().SetLocalScale(glm::vec3(0.0f));
        _isShown = false;
    }
}

void UniversalAnimator::SaveInitialScales()
{
    _initialMainTransformScale = transform().localScale();
    if (const Engine::Transform* pulse = pulseTransform.Get())
    {
        _initialPulseTransformScale = pulse->localScale();
    }
}

void UniversalAnimator::Show()
{
    _showHideTween.Kill();
    _showHideTween = Engine::Tween::Scale(transform(), _initialMainTransformScale, showHideDuration).SetEase(showEase);
    _isShown = true;
}

void UniversalAnimator::Hide()
{
    _showHideTween.Kill();
    _showHideTween = Engine::Tween::Scale(transform(), glm::vec3(0.0f), showHideDuration).SetEase(hideEase);
    _isShown = false;
}

void UniversalAnimator::StartPulsing()
{
    _pulseTween.Kill();
    Engine::Transform* pulse = pulseTransform.Get();
    if (pulse == nullptr)
    {
        return;
    }
    // One full swing takes twice halfPulseDuration, 0.6 s at the default 0.3, and repeats until
    // killed.
    _pulseTween = Engine::Tween::Scale(*pulse, _initialPulseTransformScale * pulseMaxScaleMultiplier, halfPulseDuration)
                      .SetEase(pulseEase)
                      .SetLoops(-1, Engine::LoopType::Yoyo);
}

void UniversalAnimator::StopPulsing()
{
    _pulseTween.Kill();
    Engine::Transform* pulse = pulseTransform.Get();
    if (pulse == nullptr)
    {
        return;
    }
    _pulseTween = Engine::Tween::Scale(*pulse, _initialPulseTransformScale, halfPulseDuration).SetEase(pulseEase);
}

} // namespace Helpers::Animation
