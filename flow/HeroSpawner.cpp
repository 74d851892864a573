#include "flow/HeroSpawner.h"

#include "engine/async/Awaitables.h"
#include "engine/content/Instantiate.h"
#include "engine/conversion/ConversionWorld.h"
#include "engine/conversion/SceneTransform.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "engine/scene/GameObject.h"
#include "flow/CameraManager.h"
#include "flow/GameManager.h"
#include "flow/HeroLookup.h"
#include "flow/LevelManager.h"
#include "flow/UpgradeManager.h"
#include "simulation/BaseAnimation.h"
#include "simulation/BaseWeaponModel.h"
#include "simulation/MonoBridgeComponents.h"

#include <vector>

namespace Managers
{

namespace
{

// The entity world heroes convert into; nullptr outside a running game.
Engine::EntityManager* HeroWorld()
{
    Engine::ConversionWorld* target = Engine::ConversionWorld::Default();
    return target != nullptr ? &target->world().Entities() : nullptr;
}

// Where the level wants the hero; nullptr while there is no level (or it has no spawn point).
Engine::Transform* LevelSpawnPoint()
{
    GameManager* game = GameManager::instance.Get();
    LevelManager* level = game != nullptr ? game->Level() : nullptr;
    return level != nullptr ? level->PlayerSpawnPoint() : nullptr;
}

bool LevelExists()
{
    GameManager* game = GameManager::instance.Get();
    return game != nullptr && game->Level() != nullptr;
}

// The object of the hero's animation controller, which carries the visible hero. A hero authored without one
// is followed by its own object.
Engine::Transform* AnimationTransformOf(Engine::EntityManager& entities, Engine::Entity hero)
{
    const auto* animation = entities.TryGet<SharedECS::Components::AnimationMonoData>(hero);
    if (animation != nullptr && animation->anim)
    {
        return &animation->anim->transform();
    }
    const auto* sceneObject = entities.TryGet<Engine::SceneTransform>(hero);
    return sceneObject != nullptr ? sceneObject->Value.Get() : nullptr;
}

} // namespace

void HeroSpawner::Awake()
{
    instance = this;
}

void HeroSpawner::Start()
{
    SpawnSelected();
}

void HeroSpawner::OnDestroy()
{
    if (instance.Get() == this)
    {
        instance = nullptr;
    }
}

// ---- the hero arrives ----

void HeroSpawner::SetPlayer(Engine::Entity player)
{
    // 1.-2. The animation controller is known here when the hero's bridge converts before the hand-over (it is
    //       authored first); otherwise SetPlayerData looks again before the camera needs it.
    _player = player;
    Engine::EntityManager* entities = HeroWorld();
    _playerTransform = entities != nullptr ? AnimationTransformOf(*entities, player) : nullptr;
    // 3.
    StartTask("HeroSpawner.SetPlayerData", SetPlayerData(player));
}

Engine::Task<> HeroSpawner::SetPlayerData(Engine::Entity hero)
{
    // 1. The hero is placed at the first check that finds the level, never earlier.
    co_await Engine::WaitUntil(&LevelExists);

    // A hero handed over later (the shop changed it) is placed by its own sequence; a hero destroyed in the
    // meantime has nothing left to place.
    if (hero != _player)
    {
        co_return;
    }
    Engine::EntityManager* entities = HeroWorld();
    if (entities == nullptr || !entities->Exists(hero))
    {
        Engine::Log::Error(Engine::Format("HeroSpawner: the hero entity {0} no longer exists; it is not placed",
                                          {Engine::ToString(hero)}));
        co_return;
    }

    // 2.-6.
    PlacePlayer(*entities, hero);
    FollowPlayer();
    _initialized = true;
    Engine::Time::SetTimeScale(0.0f); // game time stands still behind the start screen
    if (UpgradeManager* upgrades = UpgradeManager::instance.Get())
    {
        upgrades->RestoreUpgrades();
    }
    else
    {
        Engine::Log::Error("HeroSpawner: there is no UpgradeManager; the upgrades of this attempt are not restored");
    }
}

void HeroSpawner::PlacePlayer(Engine::EntityManager& entities, Engine::Entity hero) const
{
    const Engine::Transform* spawnPoint = LevelSpawnPoint();
    if (spawnPoint == nullptr)
    {
        Engine::Log::Error("HeroSpawner: the level has no hero spawn point; the hero stays where it was created");
        return;
    }
    entities.Add(hero, Engine::Translation{spawnPoint->position()});
    entities.Add(hero, Engine::Rotation{spawnPoint->rotation()});
}

void HeroSpawner::FollowPlayer()
{
    if (!_playerTransform)
    {
        if (Engine::EntityManager* entities = HeroWorld())
        {
            _playerTransform = AnimationTransformOf(*entities, _player);
        }
    }
    CameraManager* camera = CameraManager::instance.Get();
    if (camera == nullptr)
    {
        Engine::Log::Error("HeroSpawner: there is no CameraManager; the camera does not follow the hero");
        return;
    }
    camera->SetPlayerFollow(_playerTransform.Get());
}

// ---- creating and replacing the hero ----

void HeroSpawner::SpawnSelected()
{
    // 1. A type the catalogue lacks falls back to its first hero (logged by the lookup).
    const HeroContainerSO::HeroContainer* hero = HeroLookup::Selected(_heroes.Get());
    if (hero == nullptr)
    {
        return;
    }
    // 2. Without a level yet the hero starts at the origin; SetPlayerData moves it once the level exists.
    const Engine::Transform* spawnPoint = LevelSpawnPoint();
    const glm::vec3 position = spawnPoint != nullptr ? spawnPoint->position() : glm::vec3(0.0f);
    const glm::quat rotation = spawnPoint != nullptr ? spawnPoint->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (Engine::Instantiate(hero->gamePrefab, position, rotation) == nullptr)
    {
        Engine::Log::Error(Engine::Format("HeroSpawner: the hero \"{0}\" could not be created from \"{1}\"",
                                          {hero->name, hero->gamePrefab.Path()}));
    }
}

void HeroSpawner::ChangePlayer()
{
    _initialized = false;
    RemoveSpawned();
    SpawnSelected();
}

void HeroSpawner::RemoveSpawned()
{
    if (_player == Engine::Entity::Null)
    {
        return;
    }
    Engine::EntityManager* entities = HeroWorld();
    if (entities == nullptr || !entities->Exists(_player))
    {
        Engine::Log::Warning(Engine::Format("HeroSpawner: the old hero entity {0} no longer exists; nothing to remove",
                                            {Engine::ToString(_player)}));
        return;
    }
    const auto* bridge = entities->TryGet<SharedECS::Components::MonoBridgeData>(_player);
    BaseWeaponModel* weaponHolder = bridge != nullptr ? bridge->weapon.Get() : nullptr;

    // The hand weapons are child entities of the hero, so the child list below takes them too. The list is
    // copied first: destroying an entity changes the buffers around it.
    std::vector<Engine::Entity> children;
    if (const auto* childBuffer = entities->TryGet<Engine::Buffer<Engine::Child>>(_player))
    {
        for (const Engine::Child& child : *childBuffer)
        {
            children.push_back(child.Value);
        }
    }
    for (const Engine::Entity child : children)
    {
        if (entities->Exists(child))
        {
            entities->Destroy(child);
        }
    }

    // The scene side: the weapon model holder's object, and the hero's own object when it is another one.
    if (weaponHolder != nullptr)
    {
        Engine::Destroy(&weaponHolder->gameObject());
    }
    if (const auto* sceneObject = entities->TryGet<Engine::SceneTransform>(_player); sceneObject && sceneObject->Value)
    {
        Engine::Destroy(&sceneObject->Value->gameObject());
    }
    entities->Destroy(_player);
}

} // namespace Managers
