#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "flow/vfx/EnemyDamageIndicatorColorAnimator.h"
#include "flow/vfx/EnemyDamageIndicatorPositionAnimator.h"
#include "flow/vfx/EnemyDamageIndicatorScaleAnimator.h"
#include "flow/vfx/EnemyDamageIndicatorTargetFollower.h"
#include "flow/vfx/EnemyDamageIndicatorTextAnimator.h"

namespace Engine
{
class Transform;
}

namespace VFX::EnemyDamageIndicator
{

class EnemyDamageIndicatorsPool;

// The root of one floating damage number: it holds the total shown and drives its parts (follow, rise,
// scale, count, colour). It comes from a pool, serves one character until it hides, and goes back.
class EnemyDamageIndicatorController : public Engine::Behaviour
{
public:
    Engine::Ref<EnemyDamageIndicatorTargetFollower> targetFollower;
    Engine::Ref<EnemyDamageIndicatorPositionAnimator> positionAnimator;
    Engine::Ref<EnemyDamageIndicatorScaleAnimator> scaleAnimator;
    Engine::Ref<EnemyDamageIndicatorTextAnimator> textAnimator;
    Engine::Ref<EnemyDamageIndicatorColorAnimator> colorAnimator;

    OUTPOST_FIELDS(EnemyDamageIndicatorController, OUTPOST_FIELD(targetFollower, Engine::NotNull()),
                   OUTPOST_FIELD(positionAnimator, Engine::NotNull()), OUTPOST_FIELD(scaleAnimator, Engine::NotNull()),
                   OUTPOST_FIELD(textAnimator, Engine::NotNull()), OUTPOST_FIELD(colorAnimator, Engine::NotNull()));

    // Prepares the indicator to serve `target` for numbers that stay `lifetime` seconds after their latest
    // hit; with a pool it goes back there when it hides, without one it destroys itself.
    void Initialize(float lifetime, Engine::Transform& target, EnemyDamageIndicatorsPool* pool);
    // A fresh number: shows `amount`, follows the target and rises.
    void ShowDamage(int amount);
    // A further hit on the number on show.
    void AddDamage(int amount);
    // Back to the idle state (the pool calls it on return).
    void ResetIndicator();
    // When it has hidden: back to its pool, or destroyed when it has none.
    void TryReturnToPool();

    int currentDamage() const { return _currentDamage; }
    // Whether it is out of the pool collecting hits for `target`: initialised for it and not reset since.
    bool IsCollectingFor(const Engine::Transform& target) const;

protected:
    void OnDestroy() override;

private:
    // All five parts are there (logged once when not).
    bool HasParts();
    void UpdateText();

    Engine::Ref<EnemyDamageIndicatorsPool> _pool;
    int _currentDamage = 0;
    Engine::Ref<Engine::Transform> _collectingFor;
    Engine::Ref<EnemyDamageIndicatorScaleAnimator> _hideSource; // where TryReturnToPool is subscribed
    Engine::Event<>::ListenerId _hideListener = 0;
    bool _reportedMissingParts = false;
};

} // namespace VFX::EnemyDamageIndicator
