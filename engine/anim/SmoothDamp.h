#pragma once

namespace Engine
{

// Moves `current` towards `target` like a critically damped spring that takes about `smoothTime` seconds to
// get there: fast at first, slowing as it nears, never overshooting. `velocity` carries the motion from one
// call to the next (keep one per smoothed value, starting at 0). A non-positive smoothTime jumps to the target
// and stops; a non-positive deltaTime leaves everything as it is.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

} // namespace Engine
