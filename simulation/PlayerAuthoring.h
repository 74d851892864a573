#pragma once

#include "engine/content/Fields.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/scene/Behaviour.h"

// Sits on the hero template and hands the new hero entity to the scene's hero spawner. It adds no
// component: the hero's character components come from CharacterAuthoring and MonoBridgeDataAuthoring.
class PlayerAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(PlayerAuthoring);

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;
};
