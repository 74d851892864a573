#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/ecs/Entity.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "simulation/BonusInfo.h"
#include "simulation/EnemySpawnManager.h"
#include "simulation/state/GameEnums.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Managers
{

// The part of a level's layout that the combat simulation plays: the wave player, the bonus schedule, the
// enemy theme, the review trigger and the base. The level's root behaviour (LevelManager, in the level flow)
// derives from it and adds what only the layers above use (the hero's spawn point, fences, shop zones).
class LevelLayout : public Engine::Behaviour
{
public:
    using BonusInfo = Managers::BonusInfo;

    // The zone number and subwave number at which the store review is asked for.
    int reviewLevel = 1;
    int reviewWave = 7;
    // The level's enemy theme: which templates its enemies are made of.
    SpawnEnemyType enemyType = SpawnEnemyType::zombie;
    std::vector<BonusInfo> bonuses;

    OUTPOST_FIELDS(LevelLayout, OUTPOST_FIELD(reviewLevel), OUTPOST_FIELD(reviewWave), OUTPOST_FIELD(enemyType),
                   OUTPOST_FIELD(bonuses), OUTPOST_FIELD(enemySpawnManager));

    // The level's wave player; nullptr when the level names none.
    Enemies::SpawnSystem::EnemySpawnManager* SpawnManager() const { return enemySpawnManager.Get(); }

    // The base's entity and world position, told by the base's conversion.
    Engine::Entity Base() const { return _base; }
    glm::vec3 BasePos() const { return _basePos; }
    void SetBase(Engine::Entity base, glm::vec3 basePos)
    {
        _base = base;
        _basePos = basePos;
    }

protected:
    Engine::Ref<Enemies::SpawnSystem::EnemySpawnManager> enemySpawnManager;

private:
    Engine::Entity _base = Engine::Entity::Null;
    glm::vec3 _basePos{0.0f};
};

} // namespace Managers
