#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// The looks of a shop zone's building (on the building's root, beside its health): with the remote value
// "Buildings" on, its entity gets ShopZoneVendingModels naming the looks and the solid body; with it off the
// looks, the solid body, the repair site and the building's entity are disabled, and its object hides once
// everything has woken.
class ShopZoneVendingModelAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    // The normal look cannot start below the damaged one.
    OUTPOST_FIELDS(ShopZoneVendingModelAuthoring, OUTPOST_FIELD(_destroyed), OUTPOST_FIELD(_damaged),
                   OUTPOST_FIELD(_normal), OUTPOST_FIELD(_full), OUTPOST_FIELD(_collider), OUTPOST_FIELD(_buildTrigger),
                   OUTPOST_FIELD(_damagedPercent, Engine::Between(0, 1)),
                   OUTPOST_FIELD(_normalPercent, Engine::Between(0, 1)));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

protected:
    // After every Awake, so the building's conversion (which wakes last) has run on its objects.
    void Start() override;

private:
    Engine::Ref<Engine::GameObject> _destroyed;
    Engine::Ref<Engine::GameObject> _damaged;
    Engine::Ref<Engine::GameObject> _normal;
    Engine::Ref<Engine::GameObject> _full;
    Engine::Ref<Engine::GameObject> _collider;
    Engine::Ref<Engine::GameObject> _buildTrigger;
    float _damagedPercent = 0.3f;
    float _normalPercent = 0.7f;
};
