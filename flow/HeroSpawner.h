#pragma once

#include "engine/async/Task.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/ecs/Entity.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "simulation/state/HeroContainerSO.h"

namespace Engine
{
class EntityManager;
}

namespace Managers
{

// Creates the hero of the game scene, chosen in the save record, at the level's spawn point, and keeps its
// entity. The hero's conversion hands the new entity back through SetPlayer; once the level exists the hero
// is placed, the camera follows it, the hero counts as ready (`initialized`), game time stops behind the
// start screen and the upgrades of an interrupted attempt are applied again.
//
// `initialized` is the hero-ready gate that systems of every part of the game test before touching `player`.
class HeroSpawner : public Engine::Behaviour
{
public:
    // The spawner of the game scene, set when it wakes; empty once it is destroyed. The hero's conversion may
    // set it first when the hero converts before the spawner woke.
    static inline Engine::Ref<HeroSpawner> instance;

    OUTPOST_FIELDS(HeroSpawner, OUTPOST_FIELD(_heroes, Engine::NotNull()));

    // True once the hero is placed and followed by the camera; false again while the hero is being replaced.
    bool initialized() const { return _initialized; }
    // The gate itself: a spawner exists and its hero is ready. Without a spawner nothing counts as ready.
    static bool Ready()
    {
        const HeroSpawner* spawner = instance.Get();
        return spawner != nullptr && spawner->initialized();
    }
    // The hero's entity; the null entity until the first hero hands itself over. It keeps the old value after
    // the hero is removed, until the new one arrives.
    Engine::Entity player() const { return _player; }
    // The transform of the hero's animation controller object (the radar reads the hero's position here).
    Engine::Transform* playerTransform() const { return _playerTransform.Get(); }

    // Called by the hero's conversion with the new hero entity: keeps it and starts placing it.
    void SetPlayer(Engine::Entity player);
    // Called by the hero shop when the selected hero changes: the old hero goes, the newly selected one is
    // created, and is placed like the first (time stops again, upgrades are restored again).
    void ChangePlayer();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Creates the selected hero's game template at the level's spawn point.
    void SpawnSelected();
    // Destroys the current hero: its hand weapons, child entities, model and entity.
    void RemoveSpawned();
    // Places `hero` once the level exists, then makes it the ready hero. Does nothing when another hero has
    // been handed over in the meantime or `hero` no longer exists.
    Engine::Task<> SetPlayerData(Engine::Entity hero);
    void PlacePlayer(Engine::EntityManager& entities, Engine::Entity hero) const;
    void FollowPlayer();

    Engine::AssetRef<HeroContainerSO> _heroes;
    bool _initialized = false;
    Engine::Entity _player = Engine::Entity::Null;
    Engine::Ref<Engine::Transform> _playerTransform;
};

} // namespace Managers
