#pragma once

namespace Engine
{

// The world's clock as systems read it. Outside the fixed-step group it follows the scaled frame time
// handed to the world each frame; inside that group it is the fixed clock, whose delta is the step.
struct WorldTime
{
    // Seconds since the world started; keeps running across scene reloads.
    double ElapsedTime = 0.0;
    // Seconds of the current frame (or fixed step).
    float DeltaTime = 0.0f;
};

} // namespace Engine
