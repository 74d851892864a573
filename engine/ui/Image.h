#pragma once

#include "engine/core/EnumNames.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace Engine
{

// How a filled image shows its fill amount; None draws the whole image.
enum class FillMethod
{
    None,
    Horizontal, // from the left edge
    Vertical,   // from the bottom edge
    Radial360,  // clockwise from the top, a full turn at 1
};

} // namespace Engine

OUTPOST_ENUM_NAMES(Engine::FillMethod, "None", "Horizontal", "Vertical", "Radial360");

namespace Engine
{

// A rectangle of colour (a picture comes with the renderer). The fill amount is a value for the renderer: it
// does not change what the image covers for pointers.
//
// Content authors the graphic's colour and raycast target, the fill method and the fill amount.
class Image : public Graphic
{
public:
    OUTPOST_DERIVED_FIELDS(Image, Graphic, OUTPOST_FIELD(_fillMethod), OUTPOST_FIELD(_fillAmount, Between(0, 1)));

    float fillAmount() const { return _fillAmount; }
    // Clamped to [0, 1]. A value other than the current one is passed on to OnFillAmountChanged.
    void SetFillAmount(float amount)
    {
        const float clamped = std::clamp(amount, 0.0f, 1.0f);
        if (clamped == _fillAmount)
        {
            return;
        }
        _fillAmount = clamped;
        OnFillAmountChanged();
    }
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }

protected:
    // Called after SetFillAmount changed the fill amount, so an image that shows its fill by other means
    // than the renderer (a bar in the world) need not look at it every frame. Not called for the authored
    // value a load writes.
    virtual void OnFillAmountChanged() {}

private:
    float _fillAmount = 1.0f;
    FillMethod _fillMethod = FillMethod::None;
};

} // namespace Engine
