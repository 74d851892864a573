/*
 * Builds each tween from a getter and a setter over one widget property, then passes it through
 * Owned, which ties it to the target's destroy token. The lambdas outlive the call that makes
 * them, so each captures a local pointer by value. Callers get the tween back for further setup.
 */
#include "engine/ui/UiTween.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace Engine
{

namespace
{

// The raw pointers in the getters and setters are safe: the tween dies before its target is freed, whether the
// target alone or its whole object is destroyed.
Tween Owned(Tween tween, const Behaviour& target)
{
    tween.SetOwner(target.DestroyCancellationToken());
    return tween;
}

} // namespace

Tween UiTween::Fade(CanvasGroup& group, float endAlpha, float durationSeconds)
{
    CanvasGroup* g = &group;
    return Owned(Tween::To([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, endAlpha, durationSeconds),
                 group);
}

Tween UiTween::Fade(Graphic& graphic, float endAlpha, float durationSeconds)
{
    Graphic* g = &graphic;
    return Owned(Tween::To([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, endAlpha, durationSeconds),
                 graphic);
}

Tween UiTween::Color(Graphic& graphic, glm::vec4 end, float durationSeconds)
{
    // The end colour carries alpha as well, so this and a Fade running on the same graphic would
    // both write it.
    Graphic* g = &graphic;
    return Owned(Tween::To([g] { return g->color(); }, [g](glm::vec4 c) { g->SetColor(c); }, end, durationSeconds),
                 graphic);
}

Tween UiTween::Fill(Image& image, float endAmount, float durationSeconds)
{
    Image* i = &image;
    return Owned(
        Tween::To([i] { return i->fillAmount(); }, [i](float f) { i->SetFillAmount(f); }, endAmount, durationSeconds),
        image);
}

Tween UiTween::Value(Slider& slider, float end, float durationSeconds)
{
    Slider* s = &slider;
    // SetValue clamps each step: on a slider from 0 to 1, a tween to 1.5 holds at 1 once it gets
    // there.
    return Owned(Tween::To([s] { return s->value(); }, [s](float v) { s->SetValue(v); }, end, durationSeconds), slider);
}

Tween UiTween::AnchoredMove(RectTransform& rect, glm::vec2 end, float durationSeconds)
{
    RectTransform* r = &rect;
    // The position is padded to a vec3 with z 0 for the tween, and the setter drops z again.
    return Owned(Tween::To([r] { return glm::vec3(r->anchoredPosition(), 0.0f); },
                           [r](glm::vec3 p) { r->SetAnchoredPosition(glm::vec2(p)); }, glm::vec3(end, 0.0f),
                           durationSeconds),
                 rect);
}

} // namespace Engine
