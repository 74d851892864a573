/*
 * Turns templates into entity templates and records the commands that spawn bullets and coins from
 * them. A request goes from a template reference through the library to the loaded template, whose
 * address is the key of the cache; a miss is converted and remembered. The static spawn operations
 * only write to the caller's command buffer, and the coin ones first find the scene's spawner for
 * its coin template and random generator. Awake has to run before coins can be spawned, because it
 * publishes the spawner and seeds that generator.
 */
#include "simulation/EntitySpawner.h"

#include "engine/content/TemplateLibrary.h"
#include "engine/conversion/ConversionWorld.h"
#include "engine/conversion/GameObjectConversionSystem.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "simulation/Components.h"

namespace
{

using SharedECS::Components::CollectiblesData;

// The index the coin generator is seeded from is drawn from 1..9999, so coin scatter differs between runs.
constexpr int32_t kFirstSeedIndex = 1;
constexpr int32_t kSeedIndexEnd = 10000;

// The box a dropped coin's velocity is drawn from, upper bounds excluded.
constexpr glm::vec3 kCoinVelocityMin{-3.0f, 1.0f, -3.0f};
constexpr glm::vec3 kCoinVelocityMax{3.0f, 3.0f, 3.0f};

// Faces the flight direction with +Y up; LookRotation keeps zero and vertical velocities finite.
glm::quat BulletRotation(glm::vec3 velocity)
{
    return Engine::Math::LookRotation(velocity, glm::vec3(0.0f, 1.0f, 0.0f));
}

} // namespace

// ---- life ----

void EntitySpawner::Awake()
{
    // Published before the conversion below, so that a ConvertReferenced call made during that
    // conversion finds this spawner and fills its cache.
    instance = this;
    _rnd = Engine::Random::CreateFromIndex(
        static_cast<uint32_t>(Engine::GlobalRandom::Range(kFirstSeedIndex, kSeedIndexEnd)));
    // Converted now, so the first coin drop does not pay for a conversion.
    GetConverted(_collectible);
}

void EntitySpawner::OnDestroy()
{
    // The cached entity templates stay: they go with the scene's other entities.
    if (instance.Get() == this)
    {
        // Cleared only while it still points here: if another spawner has woken since, the
        // reference is that one's and must survive this destruction.
        instance = nullptr;
    }
}

// ---- conversion ----

Engine::Entity EntitySpawner::ConvertReferenced(const Engine::TemplateRef& original,
                                                Engine::GameObjectConversionSystem& conversionSystem)
{
    if (!original)
    {
        return Engine::Entity::Null;
    }
    if (EntitySpawner* spawner = instance.Get())
    {
        // Asking the conversion system directly here would leave the template out of the spawner's
        // cache.
        return spawner->GetConverted(original);
    }
    return conversionSystem.GetPrimaryEntity(original);
}

Engine::Entity EntitySpawner::GetConverted(const Engine::TemplateRef& original)
{
    if (!original)
    {
        return Engine::Entity::Null;
    }
    Engine::ConversionWorld* target = Engine::ConversionWorld::Default();
    if (target == nullptr)
    {
        Engine::Log::Error("EntitySpawner: no conversion world is set; template \"" + original.Path() +
                           "\" is not converted");
        return Engine::Entity::Null;
    }
    // A template that fails to load has its errors logged by the library.
    const Engine::TemplateResult loaded = target->library().Load(original);
    // The loaded template is passed on by reference and its address becomes the cache key, so both
    // overloads share one entry per template.
    return loaded ? GetConverted(*loaded.loaded) : Engine::Entity::Null;
}

Engine::Entity EntitySpawner::GetConverted(const Engine::Template& original)
{
    Engine::ConversionWorld* target = Engine::ConversionWorld::Default();
    if (target == nullptr)
    {
        Engine::Log::Error("EntitySpawner: no conversion world is set; " + original.File() + " is not converted");
        return Engine::Entity::Null;
    }
    if (const auto cached = _entities.find(&original); cached != _entities.end())
    {
        // Existence is checked on each hit, because the map keeps the entity's handle even after
        // the entity is destroyed.
        return target->world().Entities().Exists(cached->second) ? cached->second
                                                                 : ReportStale(original, cached->second);
    }
    // Converting may come back into this method through ConvertReferenced and add entries to the
    // map, so the lookup above is finished with before this call.
    const Engine::Entity converted = target->GetConverted(original);
    if (converted != Engine::Entity::Null)
    {
        // Only successes are remembered. A failed conversion leaves no entry and is tried again on
        // the next request.
        _entities.emplace(&original, converted);
    }
    return converted;
}

Engine::Entity EntitySpawner::ReportStale(const Engine::Template& original, Engine::Entity cached)
{
    // Entity templates live as long as the scene; one destroyed earlier is a fault elsewhere. Converting it
    // again would hide that fault and hand out a second set of templates, so the cache stays as it is.
    if (_reportedStale.insert(&original).second)
    {
        // Reached once per template: insert reports true only when the key was not yet in the set.
        Engine::Log::Error(Engine::Format("EntitySpawner: the entity template {0} made from {1} no longer exists; "
                                          "nothing is spawned from it",
                                          {Engine::ToString(cached), original.File()}));
    }
    return Engine::Entity::Null;
}

// ---- spawning ----

void EntitySpawner::SpawnBullet(Engine::Entity prefab, Engine::EntityCommandBuffer& ecb, glm::vec3 pos,
                                glm::vec3 velocity)
{
    if (prefab == Engine::Entity::Null)
    {
        return;
    }
    // The instance does not exist until playback, so its components are set through the same
    // buffer and not through an entity manager.
    const Engine::Entity bullet = ecb.Instantiate(prefab);
    ecb.Set(bullet, Engine::Translation{pos});
    ecb.Set(bullet, Engine::Rotation{BulletRotation(velocity)});
    ecb.Set(bullet, Engine::PhysicsVelocity{velocity, glm::vec3(0.0f)});
}

// Records the same four commands as SpawnBullet; anything a bullet is to receive at spawn has to
// be added to both.
void EntitySpawner::SpawnBulletParallel(Engine::Entity prefab, Engine::EntityCommandBuffer::ParallelWriter ecb,
                                        int index, glm::vec3 pos, glm::vec3 velocity)
{
    if (prefab == Engine::Entity::Null)
    {
        return;
    }
    const Engine::Entity bullet = ecb.Instantiate(index, prefab);
    ecb.Set(index, bullet, Engine::Translation{pos});
    ecb.Set(index, bullet, Engine::Rotation{BulletRotation(velocity)});
    ecb.Set(index, bullet, Engine::PhysicsVelocity{velocity, glm::vec3(0.0f)});
}

void EntitySpawner::Spawn(Engine::Entity prefab, Engine::EntityCommandBuffer& ecb, glm::vec3 pos)
{
    if (prefab == Engine::Entity::Null)
    {
        return;
    }
    // Only the position is overridden; rotation, velocity and the rest stay as the template has
    // them.
    const Engine::Entity spawned = ecb.Instantiate(prefab);
    ecb.Set(spawned, Engine::Translation{pos});
}

void EntitySpawner::SpawnCollectibleFromEnemy(Engine::EntityCommandBuffer& ecb, glm::vec3 pos)
{
    EntitySpawner* spawner = RequireInstance("SpawnCollectibleFromEnemy");
    // A missing spawner also ends up as the null entity, so the one check below covers both cases
    // and spawner can be used freely after it.
    const Engine::Entity coinTemplate = spawner != nullptr ? spawner->CollectibleTemplate() : Engine::Entity::Null;
    if (coinTemplate == Engine::Entity::Null)
    {
        return;
    }
    const Engine::Entity coin = ecb.Instantiate(coinTemplate);
    ecb.Set(coin, Engine::Translation{pos});
    // Drawn after the checks, so a coin that is not spawned does not advance the generator. A draw
    // of (1.5, 2, -1) gives that linear velocity and an angular velocity of (3, 4, -2).
    const glm::vec3 velocity = spawner->_rnd.NextFloat3(kCoinVelocityMin, kCoinVelocityMax);
    ecb.Set(coin, Engine::PhysicsVelocity{velocity, 2.0f * velocity});
}

void EntitySpawner::SpawnCollectibleToShop(Engine::EntityCommandBuffer& ecb, glm::vec3 pos, glm::vec3 shopPos,
                                           Engine::EntityManager& manager)
{
    EntitySpawner* spawner = RequireInstance("SpawnCollectibleToShop");
    const Engine::Entity coinTemplate = spawner != nullptr ? spawner->CollectibleTemplate() : Engine::Entity::Null;
    if (coinTemplate == Engine::Entity::Null)
    {
        return;
    }
    // Read from the template, since the new coin has no data to read before playback. Checking
    // here, ahead of Instantiate, keeps a half-configured coin out of the buffer.
    const CollectiblesData* authored = manager.TryGet<CollectiblesData>(coinTemplate);
    if (authored == nullptr)
    {
        Engine::Log::Error("EntitySpawner: the coin template " + manager.Describe(coinTemplate) +
                           " has no CollectiblesData; no coin flies to the shop");
        return;
    }
    // Setting a component replaces it whole, so the template's values are copied and only the
    // state and destination changed; a fresh CollectiblesData would lose the other authored
    // fields.
    CollectiblesData flying = *authored;
    flying.state = CollectibleState::toShop;
    flying.shopPos = shopPos;

    const Engine::Entity coin = ecb.Instantiate(coinTemplate);
    ecb.Set(coin, Engine::Translation{pos});
    ecb.Set(coin, flying);
    ecb.Add(coin, Engine::PhysicsMassOverride{true, true});
}

EntitySpawner* EntitySpawner::RequireInstance(const char* operation)
{
    EntitySpawner* spawner = instance.Get();
    if (spawner == nullptr)
    {
        // Logged on each failing call, unlike the stale template report.
        Engine::Log::Error(std::string("EntitySpawner::") + operation +
                           ": there is no spawner in the scene; nothing is spawned");
    }
    return spawner;
}

Engine::Entity EntitySpawner::CollectibleTemplate()
{
    // Usually a cache hit after Awake; if that conversion failed, each call tries it again.
    return GetConverted(_collectible);
}
