#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "simulation/BaseAnimation.h"
#include "simulation/BaseHealthBarController.h"

// Links a shop zone's building to its scene side: the damage it takes reaches its health bar and its death
// reaches its controller; the bar starts at the building's maximum health (that of the EngineerBuildingAuthoring
// on the same object). With the remote value "Buildings" off the bar is hidden.
class ShopZoneBuildingAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(ShopZoneBuildingAuthoring, OUTPOST_FIELD(_controller, Engine::NotNull()),
                   OUTPOST_FIELD(_healthBar, Engine::NotNull()));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

protected:
    void Awake() override;

private:
    Engine::Ref<BaseAnimation> _controller;
    Engine::Ref<BaseHealthBarController> _healthBar;
};
