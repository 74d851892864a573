#include "engine/tween/Ease.h"

// tweeny's headers use the fixed-width integer types without including <cstdint>.
#include <cstdint>
#include <tweeny/tweeny.h>

namespace Engine
{

float ApplyEase(Ease ease, float progress)
{
    // The curves come from tweeny, run on a 0..1 range; tweeny's own timeline (integer durations) is not
    // used, the tween manager keeps the time.
    using E = tweeny::easing;
    // The ends are exact whatever the float arithmetic of a curve gives there (back-in lands at 1 +- 1 ulp).
    if (!(progress > 0.0f))
    {
        return 0.0f;
    }
    if (progress >= 1.0f)
    {
        return 1.0f;
    }
    const float p = progress;
    switch (ease)
    {
    case Ease::Linear:
        return E::linear.run(p, 0.0f, 1.0f);
    case Ease::InQuad:
        return E::quadraticIn.run(p, 0.0f, 1.0f);
    case Ease::OutQuad:
        return E::quadraticOut.run(p, 0.0f, 1.0f);
    case Ease::InOutQuad:
        return E::quadraticInOut.run(p, 0.0f, 1.0f);
    case Ease::InCubic:
        return E::cubicIn.run(p, 0.0f, 1.0f);
    case Ease::OutCubic:
        return E::cubicOut.run(p, 0.0f, 1.0f);
    case Ease::InOutCubic:
        return E::cubicInOut.run(p, 0.0f, 1.0f);
    case Ease::InBack:
        return E::backIn.run(p, 0.0f, 1.0f);
    case Ease::OutBack:
        return E::backOut.run(p, 0.0f, 1.0f);
    case Ease::InOutSine:
        return E::sinusoidalInOut.run(p, 0.0f, 1.0f);
    }
    return p;
}

} // namespace Engine
