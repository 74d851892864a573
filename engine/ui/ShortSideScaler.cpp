/*
 * Sizes an element by the ratio of short sides, dividing out the canvas factor that layout
 * multiplies back in.
 */
#include "engine/ui/ShortSideScaler.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace Engine
{

float ShortSideScaler::ScaleFor(glm::vec2 screenPixels, const Canvas& canvas)
{
    const glm::vec2 reference = canvas.referenceResolution();
    const float factor =
        Canvas::ScaleFactor(screenPixels, reference, canvas.screenMatchMode(), canvas.matchWidthOrHeight());
    // Written as a negation so that NaN, like zero, returns here instead of reaching the division.
    if (!(factor > 0.0f))
    {
        return 1.0f;
    }
    const float shortSide = std::min(screenPixels.x, screenPixels.y);
    const float referenceShortSide = std::min(reference.x, reference.y);
    // A 1920×1080 screen, 1080×1920 reference and factor 0.5625 give 1080 / 1080 / 0.5625, about
    // 1.78.
    return shortSide / referenceShortSide / factor;
}

void ShortSideScaler::Apply()
{
    const Canvas* canvas = Canvas::RootOf(gameObject());
    if (canvas == nullptr)
    {
        return;
    }
    const float scale = ScaleFor(Input::screenSize(), *canvas);
    // Overwrites x and y rather than multiplying them, so repeated calls don't compound; z is
    // kept.
    transform().SetLocalScale(glm::vec3(scale, scale, transform().localScale().z));
}

void ShortSideScaler::OnEnable()
{
    Apply();
}

void ShortSideScaler::LateUpdate()
{
    Apply();
}

} // namespace Engine
