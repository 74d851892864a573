#pragma once

#include "engine/content/Fields.h"
#include "flow/UniversalAnimator.h"

#include <glm/vec2.hpp>

// The pedestal's outer circle: a UniversalAnimator that, while rotating, swings about its local z axis to a
// random angle in `minMaxZRotation`, alternately positive and negative, each swing taking a random time in
// `minMaxRotationDuration` seconds (game time).
class CharacterPedestalOuterCircleController final : public Helpers::Animation::UniversalAnimator
{
public:
    OUTPOST_DERIVED_FIELDS(CharacterPedestalOuterCircleController, Helpers::Animation::UniversalAnimator,
                           OUTPOST_FIELD(minMaxZRotation), OUTPOST_FIELD(minMaxRotationDuration));

    glm::vec2 minMaxZRotation{5.0f, 20.0f};
    glm::vec2 minMaxRotationDuration{0.8f, 1.6f};

    void StartRotation();
    // Stops the swings where the circle stands.
    void StopRotation();

    // The swings begun so far since the last StartRotation.
    int swings() const { return _pass; }

private:
    void Swing();

    Engine::Tween _rotationTween;
    Engine::Tween _nextSwing;
    int _pass = 0;
};
