/*
 * Answers the advertisement triggers' questions about the running level by walking from the
 * scene's singletons to the value asked for. Nothing is cached, so an answer holds for the moment
 * of the call. Where a manager on the way is absent, the result is an empty optional or an empty
 * list instead of an error.
 */
#include "flow/FlowAdsLink.h"

#include "engine/ecs/EntityManager.h"
#include "engine/ecs/EntityQuery.h"
#include "flow/GameManager.h"
#include "flow/HeroSpawner.h"
#include "flow/LevelManager.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"
#include "simulation/EnemySpawnManager.h"

namespace Managers
{

FlowAdsLink& FlowAdsLink::Instance()
{
    // Built on the first call and shared from then on; the language makes this initialisation
    // happen once even with several threads.
    static FlowAdsLink link;
    return link;
}

// ---- the hero ----

bool FlowAdsLink::HeroReady() const
{
    return HeroSpawner::Ready();
}

std::optional<HeroHealth> FlowAdsLink::HeroHealthIn(const Engine::EntityManager& entities) const
{
    const HeroSpawner* spawner = HeroSpawner::instance.Get();
    // The spawner's entity is tested for existence before its component is read, as the spawner
    // may hold an entity that is not in `entities`.
    if (spawner == nullptr || !entities.Exists(spawner->player()))
    {
        return std::nullopt;
    }
    const auto* health = entities.TryGet<SharedECS::Components::HealthData>(spawner->player());
    // An entity can exist without health data, which also gives no answer.
    if (health == nullptr)
    {
        return std::nullopt;
    }
    return HeroHealth{health->health, health->startHealth};
}

// ---- the level being played ----

int32_t FlowAdsLink::EnemiesIn(Engine::EntityManager& entities) const
{
    // The manager shares one query per selection, so asking every frame makes no new one.
    return entities.CreateQuery<const Enemies::EnemyData>().Count();
}

std::optional<int> FlowAdsLink::CurrentSubwave() const
{
    // A null at one step is passed down to the next, so the single test below covers a missing
    // game, level or spawn manager.
    const GameManager* game = GameManager::instance.Get();
    const LevelManager* level = game != nullptr ? game->Level() : nullptr;
    const Enemies::SpawnSystem::EnemySpawnManager* spawnManager = level != nullptr ? level->SpawnManager() : nullptr;
    if (spawnManager == nullptr)
    {
        // No value means there is no spawn manager to ask, which keeps that case apart from a
        // subwave numbered 0.
        return std::nullopt;
    }
    return spawnManager->currentSubwave();
}

std::vector<IShopZone*> FlowAdsLink::ShopZones() const
{
    const GameManager* game = GameManager::instance.Get();
    const LevelManager* level = game != nullptr ? game->Level() : nullptr;
    std::vector<IShopZone*> zones;
    if (level == nullptr)
    {
        return zones;
    }
    for (const Engine::Ref<ShopZoneController>& zone : level->ShopZones())
    {
        // Empty references are dropped, so the list can be shorter than the level's own and holds
        // no nulls. The pointers do not own the zones, so callers should ask again rather than
        // keep them.
        if (ShopZoneController* live = zone.Get())
        {
            zones.push_back(live);
        }
    }
    return zones;
}

} // namespace Managers
