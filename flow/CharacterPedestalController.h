#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "flow/CharacterPedestalOuterCircleController.h"
#include "flow/LightConeEffectController.h"
#include "flow/UniversalAnimator.h"

// A character's pedestal: a light cone with sparks, an inner circle and a swinging, pulsing outer circle.
// Show brings the cone and the outer circle at once and the inner circle 0.1 s later; Hide takes the cone and
// the inner circle at once and the outer circle 0.1 s later.
class CharacterPedestalController final : public Engine::Behaviour
{
public:
    static constexpr float kStaggerSeconds = 0.1f;

    OUTPOST_FIELDS(CharacterPedestalController, OUTPOST_FIELD(lightConeEffectController, Engine::NotNull()),
                   OUTPOST_FIELD(innerCircleController, Engine::NotNull()),
                   OUTPOST_FIELD(outerCircleController, Engine::NotNull()));

    Engine::Ref<LightConeEffectController> lightConeEffectController;
    Engine::Ref<Helpers::Animation::UniversalAnimator> innerCircleController;
    Engine::Ref<CharacterPedestalOuterCircleController> outerCircleController;

    void Show();
    void Hide();

private:
    Engine::Tween _staggered;
};
