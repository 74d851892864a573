#pragma once

#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

namespace Engine
{

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;

// Tweens of UI values, each from the value at its start to `end`. Each is owned by its target's object, so it
// dies with it and never touches a destroyed widget; configure ease, clock and callbacks on the result as for
// any tween.
class UiTween
{
public:
    static Tween Fade(CanvasGroup& group, float endAlpha, float durationSeconds);
    // The alpha of the graphic's colour.
    static Tween Fade(Graphic& graphic, float endAlpha, float durationSeconds);
    static Tween Color(Graphic& graphic, glm::vec4 end, float durationSeconds);
    static Tween Fill(Image& image, float endAmount, float durationSeconds);
    // Goes through Slider::SetValue, so onValueChanged follows every step.
    static Tween Value(Slider& slider, float end, float durationSeconds);
    static Tween AnchoredMove(RectTransform& rect, glm::vec2 end, float durationSeconds);
};

} // namespace Engine
