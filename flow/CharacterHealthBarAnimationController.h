#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

// Moves a health bar's two fills to a new value: the front (green) one over `tweenDuration`, the back (white)
// one three times slower, so a hit leaves a trail. Each new value replaces the moves in progress, which start
// again from where the fills stand. Values are shares of the bar's maximum; the moves run on real time.
class CharacterHealthBarAnimationController : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(CharacterHealthBarAnimationController, OUTPOST_FIELD(whiteFill), OUTPOST_FIELD(greenFill),
                   OUTPOST_FIELD(tweenDuration, Engine::AtLeast(0)), OUTPOST_FIELD(defaultEase));

    // The back fill, absent on a bar without a trail.
    Engine::Ref<Engine::Image> whiteFill;
    Engine::Ref<Engine::Image> greenFill;
    float tweenDuration = 0.3f;
    Engine::Ease defaultEase = Engine::Ease::OutCubic;

    // Moves the fills to `value` (0 empty, 1 full).
    virtual void SetValue(float value);

protected:
    Engine::Tween _whiteFillTween;
    Engine::Tween _greenFillTween;
};
