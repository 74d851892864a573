#pragma once

#include "engine/core/MathUtil.h"
#include "engine/tween/TweenCore.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <optional>

namespace Engine::Detail
{

inline float Interpolate(float a, float b, float t)
{
    return a + (b - a) * t;
}
inline glm::vec3 Interpolate(glm::vec3 a, glm::vec3 b, float t)
{
    return a + (b - a) * t;
}
inline glm::vec4 Interpolate(glm::vec4 a, glm::vec4 b, float t)
{
    return a + (b - a) * t;
}
// Rotations take the short way round; eased shares past 1 (out-back) overshoot along the same arc.
inline glm::quat Interpolate(glm::quat a, glm::quat b, float t)
{
    return Math::Slerp(a, b, t);
}

// A tween of one value through a setter. The start is either given (Tween::Value) or read through the getter
// when the tween starts playing (Tween::To and the transform tweens), so a tween created now starts from
// whatever the value is at its first step.
template <typename T>
class ValueTween final : public TweenCore
{
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, std::optional<T> start)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end), _start(start.value_or(T{})),
          _readStart(!start.has_value())
    {
    }

protected:
    void Startup() override
    {
        if (_readStart && _getter)
        {
            _start = _getter();
        }
    }

    void Render(double /*previous*/, double playhead) override
    {
        const float progress = duration > 0.0 ? static_cast<float>(playhead / duration) : 1.0f;
        _setter(Interpolate(_start, _end, ApplyEase(ease, progress)));
    }

    void ShowStart() override { _setter(_start); }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _end;
    T _start;
    bool _readStart;
};

} // namespace Engine::Detail
