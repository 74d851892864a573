#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace Engine
{

class RectTransform;

// A value between a minimum and a maximum, shown by a fill rectangle that grows from the left, and set by the
// player dragging across the slider's own rectangle from left (minimum) to right (maximum) while it is
// interactable.
//
// The value always lies in [minValue, maxValue]. onValueChanged is raised once for each change of the value,
// with the new value, and not at all when a set leaves it where it was.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler
{
public:
    Event<float> onValueChanged;

    float value() const { return _value; }
    // Clamped into the range; NaN is logged and ignored.
    void SetValue(float value);
    // The same without raising onValueChanged.
    void SetValueWithoutNotify(float value);

    float minValue() const { return _minValue; }
    float maxValue() const { return _maxValue; }
    // A range whose minimum would lie above its maximum is logged and ignored. The value is clamped into the
    // new range (raising onValueChanged when that moves it).
    void SetMinValue(float minValue);
    void SetMaxValue(float maxValue);

    // The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    // The rectangle whose right anchor follows the value: its horizontal anchors become [0, normalizedValue].
    RectTransform* fillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* fill);

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

private:
    void Set(float value, bool notify);
    void SetFromPointer(glm::vec2 screenPosition);
    void UpdateFill();

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    float _value = 0.0f;
    Ref<RectTransform> _fillRect;
};

} // namespace Engine
