#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

// Makes a hired engineer of its template's root: full health, searching for work with no building, its
// navigation agent and an empty mailbox; a health bar among its objects shows the full health.
class EngineerDataAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(EngineerDataAuthoring, OUTPOST_FIELD(_health, Engine::Above(0)),
                   OUTPOST_FIELD(_agent, Engine::NotNull()));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

private:
    int _health = 0;
    Engine::Ref<Engine::NavMeshAgent> _agent;
};
