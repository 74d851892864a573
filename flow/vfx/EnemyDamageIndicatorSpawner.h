#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "flow/vfx/EnemyDamageIndicatorsPool.h"

#include <glm/vec3.hpp>

namespace VFX::EnemyDamageIndicator
{

class EnemyDamageIndicatorController;

// Shows the hits a character takes as floating numbers: a hit pops up a number in a box over the character;
// hits that follow within `stackableDuration` add to that number instead of making new ones.
class EnemyDamageIndicatorSpawner : public Engine::Behaviour
{
public:
    Engine::Ref<EnemyDamageIndicatorsPool> pool;
    float lifetime = 0.6f;          // seconds a number stays after its latest hit
    float stackableDuration = 0.4f; // hits closer together than this share a number
    glm::vec3 spawnRange{1.5f, 0.1f, 1.5f};
    float additionalSpawnHeight = 1.5f; // height of the spawn box's centre above the character

    OUTPOST_FIELDS(EnemyDamageIndicatorSpawner, OUTPOST_FIELD(pool, Engine::NotNull()),
                   OUTPOST_FIELD(lifetime, Engine::AtLeast(0)), OUTPOST_FIELD(stackableDuration, Engine::AtLeast(0)),
                   OUTPOST_FIELD(spawnRange), OUTPOST_FIELD(additionalSpawnHeight));

    // One hit of `amount` on the character.
    void ShowDamage(int amount);
    bool CanStackDamage() const { return _timeSinceLastDamage <= stackableDuration; }

    // The number that collected the latest hit (it may have hidden since), or nullptr.
    EnemyDamageIndicatorController* currentIndicator() const { return _currentIndicator.Get(); }

protected:
    void Update() override;

private:
    // The current number is out of the pool and still serving this character.
    bool HasCollectingIndicator() const;
    EnemyDamageIndicatorController* SpawnIndicator();

    Engine::Ref<EnemyDamageIndicatorController> _currentIndicator;
    float _timeSinceLastDamage = 0.0f;
    bool _reportedMissingPool = false;
};

} // namespace VFX::EnemyDamageIndicator
