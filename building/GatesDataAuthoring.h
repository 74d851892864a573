#pragma once

#include "building/EngineerBuildingAuthoring.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// A gate's leaf. Its closed rotation is the leaf's world rotation as authored, its open one that turned by
// `_endRotY` degrees about its own up axis; the gate building gives the speed and the opening distance. The
// leaf then writes its own rotation from those world values, so it must stand under an unrotated parent.
class GatesDataAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(GatesDataAuthoring, OUTPOST_FIELD(_building, Engine::NotNull()),
                   OUTPOST_FIELD(_objectWithHealth, Engine::NotNull()), OUTPOST_FIELD(_endRotY));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

private:
    Engine::Ref<EngineerBuildingAuthoring> _building;
    Engine::Ref<Engine::GameObject> _objectWithHealth;
    float _endRotY = 0.0f;
};
