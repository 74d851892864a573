#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "flow/LevelUpIndicatorTextController.h"

#include <string>

// The level-up pop-up: a text that rises from below while it grows from nothing (`duration`), stays for
// `delay`, then rises on while it shrinks away (`duration`); all on game time. A new Show restarts it from
// below.
class LevelUpIndicatorController final : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(LevelUpIndicatorController, OUTPOST_FIELD(targetTransform, Engine::NotNull()),
                   OUTPOST_FIELD(textController), OUTPOST_FIELD(duration, Engine::AtLeast(0)),
                   OUTPOST_FIELD(delay, Engine::AtLeast(0)), OUTPOST_FIELD(verticalOffset));

    Engine::Ref<Engine::Transform> targetTransform;
    Engine::Ref<LevelUpIndicatorTextController> textController;
    float duration = 0.3f;
    float delay = 0.2f;
    float verticalOffset = 0.4f;

    void Show(const std::string& text);

private:
    void Leave();

    Engine::Tween _positionTween;
    Engine::Tween _scaleTween;
    Engine::Tween _sequence;
};
