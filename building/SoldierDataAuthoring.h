#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

// Makes a hired soldier of its template's root: full health, walking with no post yet, its navigation agent,
// an aim with its range and no target, an empty mailbox; and a health bar among its objects shows the full
// health. Its gun comes from SoldierWeaponAuthoring on the same object.
class SoldierDataAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    // A soldier born without health would die on its first frame; one without an agent could never walk.
    OUTPOST_FIELDS(SoldierDataAuthoring, OUTPOST_FIELD(_health, Engine::Above(0)),
                   OUTPOST_FIELD(_aimDistance, Engine::AtLeast(0)), OUTPOST_FIELD(_agent, Engine::NotNull()));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

private:
    int _health = 0;
    float _aimDistance = 0.0f;
    Engine::Ref<Engine::NavMeshAgent> _agent;
};
