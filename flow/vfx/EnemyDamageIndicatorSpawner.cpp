#include "flow/vfx/EnemyDamageIndicatorSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "flow/vfx/EnemyDamageIndicatorController.h"

#include <utility>

namespace VFX::EnemyDamageIndicator
{

void EnemyDamageIndicatorSpawner::Update()
{
    _timeSinceLastDamage += Engine::Time::deltaTime();
}

void EnemyDamageIndicatorSpawner::ShowDamage(int amount)
{
    // Only a number still collecting for this character takes further hits. The first hit (the timer starts
    // at 0, inside the window) and a hit after the number went back to the pool, or on to another
    // character, make a fresh number that shows, follows and rises.
    if (CanStackDamage() && HasCollectingIndicator())
    {
        _currentIndicator->AddDamage(amount);
    }
    else if (EnemyDamageIndicatorController* indicator = SpawnIndicator())
    {
        indicator->ShowDamage(amount);
    }
    _timeSinceLastDamage = 0.0f;
}

bool EnemyDamageIndicatorSpawner::HasCollectingIndicator() const
{
    const EnemyDamageIndicatorController* indicator = _currentIndicator.Get();
    return indicator != nullptr && indicator->IsCollectingFor(transform());
}

EnemyDamageIndicatorController* EnemyDamageIndicatorSpawner::SpawnIndicator()
{
    EnemyDamageIndicatorsPool* source = pool.Get();
    if (source == nullptr)
    {
        if (!std::exchange(_reportedMissingPool, true))
        {
            Engine::Log::Error(
                Engine::Format("EnemyDamageIndicatorSpawner on \"{0}\": no indicator pool; its hits show no numbers",
                               {gameObject().name()}));
        }
        return nullptr;
    }
    EnemyDamageIndicatorController* indicator = source->GetIndicator();
    if (indicator == nullptr)
    {
        return nullptr;
    }
    // Drawn in x, y, z order from the box of `spawnRange` centred `additionalSpawnHeight` above the character.
    const glm::vec3 half = spawnRange * 0.5f;
    const float x = Engine::GlobalRandom::Range(-half.x, half.x);
    const float y = Engine::GlobalRandom::Range(-half.y, half.y);
    const float z = Engine::GlobalRandom::Range(-half.z, half.z);
    Engine::Transform& placed = indicator->transform();
    placed.SetParent(nullptr, true);
    placed.SetPosition(transform().position() + glm::vec3(x, additionalSpawnHeight + y, z));
    indicator->gameObject().SetActive(true);
    indicator->Initialize(lifetime, transform(), source);
    _currentIndicator = Engine::Ref<EnemyDamageIndicatorController>(indicator);
    return indicator;
}

} // namespace VFX::EnemyDamageIndicator
