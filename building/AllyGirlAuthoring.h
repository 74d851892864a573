#pragma once

#include "building/AllyGirlSettingsSO.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

// Makes the ally of her template's root: her agent (whose own turning is off: she turns to her target
// herself), an aim with her range, an empty mailbox and her following distance; she has no health. Her new
// entity becomes the ally shop's `Ally`. Her gun comes from SoldierWeaponAuthoring on the same object.
class AllyGirlAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(AllyGirlAuthoring, OUTPOST_FIELD(_agent, Engine::NotNull()),
                   OUTPOST_FIELD(settingsSo, Engine::NotNull()));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

private:
    Engine::Ref<Engine::NavMeshAgent> _agent;
    Engine::AssetRef<AllyGirlSettingsSO> settingsSo;
};
