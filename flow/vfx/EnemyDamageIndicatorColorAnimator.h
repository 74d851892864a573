#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

#include <glm/vec4.hpp>

#include <vector>

namespace VFX::EnemyDamageIndicator
{

// The colour of a damage number: each hit takes it a step (`tPerHit`) from the label's authored colour
// towards a target colour picked at random for the indicator's life.
class EnemyDamageIndicatorColorAnimator : public Engine::Behaviour
{
public:
    Engine::Ref<Engine::WorldText> tmp;
    std::vector<glm::vec4> targetColors;
    float tPerHit = 0.0f;
    float tweeningDuration = 0.2f;

    OUTPOST_FIELDS(EnemyDamageIndicatorColorAnimator, OUTPOST_FIELD(tmp, Engine::NotNull()),
                   OUTPOST_FIELD(targetColors, Engine::NonEmpty()), OUTPOST_FIELD(tPerHit, Engine::Required()),
                   OUTPOST_FIELD(tweeningDuration, Engine::AtLeast(0)));

    void IncreaseSaturation();
    void ResetColor();

    float currentT() const { return _currentT; }
    glm::vec4 currentTargetColor() const { return _currentTargetColor; }
    glm::vec4 defaultColor() const { return _defaultColor; }
    // The colour the label is heading for: the blend at the current step.
    glm::vec4 BlendedColor() const;

protected:
    void Awake() override;
    void OnDestroy() override { _colorTween.Kill(); }

private:
    void UpdateColor();

    glm::vec4 _currentTargetColor{1.0f};
    glm::vec4 _defaultColor{1.0f};
    Engine::Tween _colorTween;
    float _currentT = 0.0f;
};

} // namespace VFX::EnemyDamageIndicator
