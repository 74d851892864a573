#pragma once

#include "engine/content/Fields.h"
#include "engine/ecs/Entity.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Managers
{

// Creates the hero of the game scene and keeps its entity.
class HeroSpawner : public Engine::Behaviour
{
public:
    // The spawner of the game scene, set when it wakes; empty once it is destroyed.
    static inline Engine::Ref<HeroSpawner> instance;

    OUTPOST_FIELDS(HeroSpawner);

    // The hero's entity; the null entity until the hero's conversion hands it over.
    Engine::Entity player() const { return _player; }
    // Called by the hero's conversion with the new hero entity.
    void SetPlayer(Engine::Entity player) { _player = player; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Entity _player = Engine::Entity::Null;
};

} // namespace Managers
