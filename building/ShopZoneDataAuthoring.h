#pragma once

#include "building/BasePlayerInTrigger.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// Makes a zone of its object's entity (ShopZoneData). `health` names the zone's building object, which must
// be converted with the zone; null for a zone without a building.
class ShopZoneDataAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    Engine::Ref<Engine::GameObject> health;
    Engine::Ref<Engine::GameObject> canvas;
    Engine::Ref<BasePlayerInTrigger> uiController;
    float startWaitTime = 0.0f;
    float timer = 0.0f;

    OUTPOST_FIELDS(ShopZoneDataAuthoring, OUTPOST_FIELD(health), OUTPOST_FIELD(canvas),
                   OUTPOST_FIELD(uiController, Engine::NotNull()), OUTPOST_FIELD(startWaitTime, Engine::AtLeast(0)),
                   OUTPOST_FIELD(timer, Engine::AtLeast(0)));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;
};
