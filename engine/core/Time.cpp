/*
 * Advances the frame clock's static state once per frame and restores its start-up values.
 */
#include "engine/core/Time.h"

namespace Engine
{

void Time::BeginFrame(float unscaledDeltaSeconds)
{
    if (unscaledDeltaSeconds < 0.0f)
    {
        unscaledDeltaSeconds = 0.0f;
    }
    _unscaledDeltaTime = unscaledDeltaSeconds;
    _deltaTime = unscaledDeltaSeconds * _timeScale;
    // Adds the scaled delta, so a time scale of 0 freezes game time while unscaled time runs on.
    _time += _deltaTime;
    _unscaledTime += _unscaledDeltaTime;
    ++_frameCount;
}

void Time::Reset()
{
    _deltaTime = 0.0f;
    _unscaledDeltaTime = 0.0f;
    _timeScale = 1.0f;
    _fixedDeltaTime = 1.0f / 50.0f;
    _time = 0.0;
    _unscaledTime = 0.0;
    _frameCount = 0;
}

} // namespace Engine
