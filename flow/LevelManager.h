#pragma once

#include "building/SavedFenceAuthoring.h"
#include "building/ShopZoneController.h"
#include "building/StandingBonusZoneController.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/ecs/Entity.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "simulation/EnemySpawnManager.h"
#include "simulation/state/GameEnums.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Managers
{

// The root of a level's layout (the root object of every level template): where other parts of the game
// find the level's wave player, shop zones, bonus schedule, enemy theme, review trigger, base and the hero's
// spawn point.
class LevelManager : public Engine::Behaviour
{
public:
    // One timed bonus offer of the level. Its timing belongs to the wave player, the offer to the bonuses.
    struct BonusInfo
    {
        BonusType type = BonusType::nuke;
        int Wave = 0;       // the subwave number (from 1, across the level) at whose start it is scheduled
        float Delay = 0.0f; // seconds after that start
        int StopWave = 0;
        int StopDelay = 0;          // whole seconds
        bool standingBonus = false; // offered by a ground zone (`bonus`) rather than a button
        Engine::Ref<StandingBonusZoneController> bonus;

        OUTPOST_FIELDS(BonusInfo, OUTPOST_FIELD(type), OUTPOST_FIELD(Wave), OUTPOST_FIELD(Delay),
                       OUTPOST_FIELD(StopWave), OUTPOST_FIELD(StopDelay), OUTPOST_FIELD(standingBonus),
                       OUTPOST_FIELD(bonus));
    };

    // The zone number and subwave number at which the store review is asked for.
    int reviewLevel = 1;
    int reviewWave = 7;
    // The level's enemy theme: which templates its enemies are made of.
    SpawnEnemyType enemyType = SpawnEnemyType::zombie;
    std::vector<BonusInfo> bonuses;

    OUTPOST_FIELDS(LevelManager, OUTPOST_FIELD(reviewLevel), OUTPOST_FIELD(reviewWave), OUTPOST_FIELD(enemyType),
                   OUTPOST_FIELD(bonuses), OUTPOST_FIELD(enemySpawnManager), OUTPOST_FIELD(_playerSpawnPoint),
                   OUTPOST_FIELD(_fences), OUTPOST_FIELD(_shopZones));

    // The level's wave player; nullptr when the level names none.
    Enemies::SpawnSystem::EnemySpawnManager* SpawnManager() const { return enemySpawnManager.Get(); }
    // Where the hero is created and placed; nullptr when the level names none.
    Engine::Transform* PlayerSpawnPoint() const { return _playerSpawnPoint.Get(); }
    const std::vector<Engine::Ref<ShopZoneController>>& ShopZones() const { return _shopZones; }

    // The base's entity and world position, told by the base's conversion.
    Engine::Entity Base() const { return _base; }
    glm::vec3 BasePos() const { return _basePos; }
    void SetBase(Engine::Entity base, glm::vec3 basePos)
    {
        _base = base;
        _basePos = basePos;
    }

    // The number of saved fence sites of the level; set once, before the level's first frame.
    int FencesAmount() const { return _fencesAmount; }

protected:
    void Start() override { _fencesAmount = static_cast<int>(_fences.size()); }

private:
    Engine::Ref<Enemies::SpawnSystem::EnemySpawnManager> enemySpawnManager;
    Engine::Ref<Engine::Transform> _playerSpawnPoint;
    std::vector<Engine::Ref<SavedFenceAuthoring>> _fences;
    std::vector<Engine::Ref<ShopZoneController>> _shopZones;

    Engine::Entity _base = Engine::Entity::Null;
    glm::vec3 _basePos{0.0f};
    int _fencesAmount = 0;
};

} // namespace Managers
