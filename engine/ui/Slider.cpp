/*
 * Keeps a bounded value, its fill rectangle and its listeners in step. Every new value goes
 * through Set, which clamps, stores, updates the fill and then notifies, in that order. Pointer
 * input turns a screen x into a fraction of the slider's width and takes the same path through
 * SetNormalizedValue and SetValue. Changing a bound or the fill rectangle refreshes the fill
 * directly, since the value itself may not move.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine
{

void Slider::SetValue(float value)
{
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value)
{
    Set(value, false);
}

void Slider::Set(float value, bool notify)
{
    if (std::isnan(value))
    {
        Log::Error("Slider on \"" + gameObject().name() + "\": the value NaN is ignored; it stays " +
                   std::to_string(_value));
        return;
    }
    const float clamped = std::clamp(value, _minValue, _maxValue);
    if (clamped == _value)
    {
        return;
    }
    // Stored before the listeners run, so a handler that reads value() sees the new value.
    _value = clamped;
    UpdateFill();
    if (notify)
    {
        onValueChanged.Invoke(_value);
    }
}

void Slider::SetMinValue(float minValue)
{
    // Written as a negation so that NaN, which fails every ordered comparison, is rejected too;
    // equal bounds pass.
    if (!(minValue <= _maxValue))
    {
        Log::Error("Slider on \"" + gameObject().name() + "\": minimum " + std::to_string(minValue) +
                   " would lie above the maximum " + std::to_string(_maxValue) + "; ignored");
        return;
    }
    _minValue = minValue;
    // Set returns early when the value still fits, yet its fraction has changed: 5 in 0 to 10
    // fills 0.5, but 0 once the minimum is 5.
    UpdateFill();
    Set(_value, true);
}

void Slider::SetMaxValue(float maxValue)
{
    if (!(maxValue >= _minValue))
    {
        Log::Error("Slider on \"" + gameObject().name() + "\": maximum " + std::to_string(maxValue) +
                   " would lie below the minimum " + std::to_string(_minValue) + "; ignored");
        return;
    }
    _maxValue = maxValue;
    UpdateFill();
    Set(_value, true);
}

float Slider::normalizedValue() const
{
    const float range = _maxValue - _minValue;
    return range > 0.0f ? (_value - _minValue) / range : 0.0f;
}

void Slider::SetNormalizedValue(float fraction)
{
    SetValue(_minValue + std::clamp(fraction, 0.0f, 1.0f) * (_maxValue - _minValue));
}

void Slider::SetFillRect(RectTransform* fill)
{
    _fillRect = fill;
    UpdateFill();
}

void Slider::OnPointerDown(const PointerEventData& eventData)
{
    SetFromPointer(eventData.position);
}

void Slider::OnDrag(const PointerEventData& eventData)
{
    SetFromPointer(eventData.position);
}

void Slider::SetFromPointer(glm::vec2 screenPosition)
{
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (!IsInteractable() || rect == nullptr)
    {
        return;
    }
    const Rect area = rect->ScreenRect();
    if (area.width() <= 0.0f)
    {
        return;
    }
    // For a rectangle from x 100 to 300, a pointer at 150 gives 0.25; positions outside clamp to 0
    // or 1.
    SetNormalizedValue((screenPosition.x - area.min.x) / area.width());
}

void Slider::UpdateFill()
{
    RectTransform* fill = _fillRect.Get();
    if (fill == nullptr)
    {
        return;
    }
    fill->SetAnchors({0.0f, fill->anchorMin().y}, {normalizedValue(), fill->anchorMax().y});
}

} // namespace Engine
