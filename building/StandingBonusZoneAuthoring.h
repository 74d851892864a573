#pragma once

#include "building/StandingBonusZoneController.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// Makes a standing bonus zone's entity: a zone without a building, served by its controller at once, and
// disabled, so it is not served until the schedule offers it.
class StandingBonusZoneAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(StandingBonusZoneAuthoring, OUTPOST_FIELD(_canvas),
                   OUTPOST_FIELD(_zoneController, Engine::NotNull()));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

private:
    Engine::Ref<Engine::GameObject> _canvas;
    Engine::Ref<StandingBonusZoneController> _zoneController;
};
