#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <vector>

// The model sets of a building: children converted to entities (`_damagedEntities`, `_builtEntities`) and
// children that stay scene objects (`_damagedGO`, `_builtGO`), the damage share and the built look's effects.
class EngineeringBuildModelsAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(EngineeringBuildModelsAuthoring, OUTPOST_FIELD(_damagedEntities), OUTPOST_FIELD(_builtEntities),
                   OUTPOST_FIELD(_damagedGO), OUTPOST_FIELD(_builtGO),
                   OUTPOST_FIELD(_maxDamagedPercent, Engine::Between(0, 1)), OUTPOST_FIELD(_spawnEffect));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

private:
    std::vector<Engine::Ref<Engine::GameObject>> _damagedEntities;
    std::vector<Engine::Ref<Engine::GameObject>> _builtEntities;
    std::vector<Engine::Ref<Engine::GameObject>> _damagedGO;
    std::vector<Engine::Ref<Engine::GameObject>> _builtGO;
    float _maxDamagedPercent = 0.0f;
    std::vector<Engine::Ref<Engine::ParticleSystem>> _spawnEffect;
    // Filled by the conversion, element by element from the two entity lists.
    std::vector<Engine::Entity> damaged;
    std::vector<Engine::Entity> built;
};
