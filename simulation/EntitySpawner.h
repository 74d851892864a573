#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/ecs/Entity.h"
#include "engine/ecs/EntityCommandBuffer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

#include <unordered_map>
#include <unordered_set>

namespace Engine
{
class GameObjectConversionSystem;
class EntityManager;
class Template;
} // namespace Engine

// The game scene's factory of entities made from templates. It converts each scene-object template into an
// entity template once and keeps it for the scene's life, and offers the spawn operations systems use to
// instantiate bullets and coins through command buffers (nothing changes before playback).
//
// Conversion is main-thread only. The static spawn operations may be called from jobs; the coin ones reach
// the coin template and the random generator through `instance`.
class EntitySpawner final : public Engine::Behaviour
{
public:
    // The scene's spawner, set when it wakes; empty once it is destroyed.
    static inline Engine::Ref<EntitySpawner> instance;

    OUTPOST_FIELDS(EntitySpawner, OUTPOST_FIELD(_collectible, Engine::NotNull()));

    // The entity template made from `original` (it carries Prefab), converted on the first request and
    // cached for this spawner's life. The null entity for no template, for one that fails to load or
    // convert, and for a cached entity template that has since been destroyed: that is logged once and is
    // not converted again, so nothing is spawned from it for the rest of the scene.
    Engine::Entity GetConverted(const Engine::TemplateRef& original);
    Engine::Entity GetConverted(const Engine::Template& original);
    // For conversions that reference templates (a bullet's effects, an enemy's bullet): the entity template
    // through the scene's spawner, so its cache knows it; without a spawner (a template converted outside
    // the game scene) the conversion's own cache is asked, which gives the same entity. The null entity for
    // no template.
    static Engine::Entity ConvertReferenced(const Engine::TemplateRef& original,
                                            Engine::GameObjectConversionSystem& conversionSystem);

    // Instantiates a bullet at `pos`, facing along `velocity` (up +Y), with that linear velocity and no
    // spin. A zero or vertical velocity still gives a finite rotation. A null template spawns nothing.
    static void SpawnBullet(Engine::Entity prefab, Engine::EntityCommandBuffer& ecb, glm::vec3 pos, glm::vec3 velocity);
    // The same through a parallel writer, every command under the sort key `index`.
    static void SpawnBulletParallel(Engine::Entity prefab, Engine::EntityCommandBuffer::ParallelWriter ecb, int index,
                                    glm::vec3 pos, glm::vec3 velocity);
    // Instantiates any template at `pos`. A null template spawns nothing.
    static void Spawn(Engine::Entity prefab, Engine::EntityCommandBuffer& ecb, glm::vec3 pos);

    // A coin dropped by a dead enemy at `pos`, thrown with a random velocity: x and z in [-3, 3), y in
    // [1, 3), spinning at twice that vector. Advances the shared random generator: main thread only.
    static void SpawnCollectibleFromEnemy(Engine::EntityCommandBuffer& ecb, glm::vec3 pos);
    // A coin paid into a shop zone: it starts at `pos` and flies into `shopPos`, moved only by the coin
    // system (its body is kinematic with its velocity zeroed every step, so it does not fall).
    static void SpawnCollectibleToShop(Engine::EntityCommandBuffer& ecb, glm::vec3 pos, glm::vec3 shopPos,
                                       Engine::EntityManager& manager);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The spawner for a static operation; nullptr, with a logged error, outside the game scene.
    static EntitySpawner* RequireInstance(const char* operation);
    // The coin's entity template; the null entity when there is none.
    Engine::Entity CollectibleTemplate();
    // Logs a destroyed cached entity template once and answers the null entity.
    Engine::Entity ReportStale(const Engine::Template& original, Engine::Entity cached);

    Engine::TemplateRef _collectible;
    // Keyed by the template's identity (the library loads each template once).
    std::unordered_map<const Engine::Template*, Engine::Entity> _entities;
    // Destroyed entity templates already reported, so a drop per kill does not repeat the error.
    std::unordered_set<const Engine::Template*> _reportedStale;
    Engine::Random _rnd;
};
