#include "engine/anim/SmoothDamp.h"

namespace Engine
{

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    if (deltaTime <= 0.0f)
    {
        return current;
    }
    if (smoothTime <= 0.0f)
    {
        velocity = 0.0f;
        return target;
    }
    // The spring's exact step, exp(-omega·dt), by its usual polynomial approximation, which stays stable
    // for any step length.
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // A long step can carry the approximation past the target: stop there instead.
    if ((target - current > 0.0f) == (output > target))
    {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

} // namespace Engine
