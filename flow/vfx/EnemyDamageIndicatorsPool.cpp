/*
 * Lends out damage indicators from a queue of inactive ones and queues them again on return. Start
 * fills the queue, GetIndicator takes from its front, and ReturnIndicatorToPool appends. A failed
 * creation sets _prefabFailed, which ends prewarming and blocks later creation, though indicators
 * already queued can still be handed out.
 */
#include "flow/vfx/EnemyDamageIndicatorsPool.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "flow/vfx/EnemyDamageIndicatorController.h"

#include <algorithm>

namespace VFX::EnemyDamageIndicator
{

void EnemyDamageIndicatorsPool::Start()
{
    if (!shouldPrewarm)
    {
        return;
    }
    for (int i = 0; i < prewarmCapacity && !_prefabFailed; ++i)
    {
        CreateIndicator();
    }
}

EnemyDamageIndicatorController* EnemyDamageIndicatorsPool::GetIndicator()
{
    // Destroyed entries go first; otherwise a queue holding just dead references would look
    // non-empty and yield nullptr where a new indicator could be made.
    DropDestroyed();
    // A successful CreateIndicator queues its result, so the front taken below is the new one.
    if (_pool.empty() && CreateIndicator() == nullptr)
    {
        return nullptr;
    }
    EnemyDamageIndicatorController* indicator = _pool.front().Get();
    _pool.erase(_pool.begin());
    return indicator;
}

void EnemyDamageIndicatorsPool::ReturnIndicatorToPool(EnemyDamageIndicatorController& indicator)
{
    // A second entry for the same indicator would let two callers hold it at once.
    if (IsIdle(indicator))
    {
        Engine::Log::Warning(Engine::Format("EnemyDamageIndicatorsPool on \"{0}\": \"{1}\" is already idle here",
                                            {gameObject().name(), indicator.gameObject().name()}));
        return;
    }
    Engine::Transform& moved = indicator.transform();
    moved.SetParent(&transform(), true);
    moved.SetLocalPosition(glm::vec3(0.0f));
    indicator.ResetIndicator();
    indicator.gameObject().SetActive(false);
    _pool.emplace_back(&indicator);
}

bool EnemyDamageIndicatorsPool::IsIdle(const EnemyDamageIndicatorController& indicator) const
{
    return std::any_of(_pool.begin(), _pool.end(), [&indicator](const auto& idle) { return idle.Get() == &indicator; });
}

EnemyDamageIndicatorController* EnemyDamageIndicatorsPool::CreateIndicator()
{
    if (_prefabFailed)
    {
        return nullptr;
    }
    Engine::GameObject* made = Engine::Instantiate(indicatorPrefab, &transform());
    EnemyDamageIndicatorController* indicator =
        made != nullptr ? made->GetComponent<EnemyDamageIndicatorController>() : nullptr;
    if (indicator == nullptr)
    {
        _prefabFailed = true;
        Engine::Log::Error(Engine::Format("EnemyDamageIndicatorsPool on \"{0}\": template \"{1}\" gives no "
                                          "EnemyDamageIndicatorController; no damage numbers are shown",
                                          {gameObject().name(), indicatorPrefab.Path()}));
        // An object that was made but lacks the controller must not linger under the pool.
        Engine::Destroy(made);
        return nullptr;
    }
    made->SetActive(false);
    _pool.emplace_back(indicator);
    return indicator;
}

void EnemyDamageIndicatorsPool::DropDestroyed()
{
    std::erase_if(_pool, [](const auto& idle) { return !idle; });
}

} // namespace VFX::EnemyDamageIndicator
