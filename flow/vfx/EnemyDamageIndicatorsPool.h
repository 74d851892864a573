#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace VFX::EnemyDamageIndicator
{

class EnemyDamageIndicatorController;

// The idle damage numbers, inactive under this object, handed out first in, first out and made on demand
// when none is idle.
class EnemyDamageIndicatorsPool : public Engine::Behaviour
{
public:
    int prewarmCapacity = 20;
    bool shouldPrewarm = true;
    Engine::TemplateRef indicatorPrefab; // its root carries an EnemyDamageIndicatorController

    OUTPOST_FIELDS(EnemyDamageIndicatorsPool, OUTPOST_FIELD(prewarmCapacity, Engine::AtLeast(0)),
                   OUTPOST_FIELD(shouldPrewarm), OUTPOST_FIELD(indicatorPrefab, Engine::NotNull()));

    // An idle indicator (still inactive and under the pool), or a new one; nullptr, logged, when none can
    // be made.
    EnemyDamageIndicatorController* GetIndicator();
    // Takes an indicator back: under the pool at its origin, reset and inactive, at the end of the queue.
    // One already idle here is not queued twice.
    void ReturnIndicatorToPool(EnemyDamageIndicatorController& indicator);

    int idleCount() const { return static_cast<int>(_pool.size()); }
    bool IsIdle(const EnemyDamageIndicatorController& indicator) const;

protected:
    void Start() override;

private:
    EnemyDamageIndicatorController* CreateIndicator();
    void DropDestroyed();

    std::vector<Engine::Ref<EnemyDamageIndicatorController>> _pool;
    bool _prefabFailed = false; // the template could not be made once; not retried, not logged again
};

} // namespace VFX::EnemyDamageIndicator
