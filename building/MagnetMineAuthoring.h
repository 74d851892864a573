#pragma once

#include "building/MagnetMineBonus.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

// Makes the magnet mine's entity (MagnetMineData from its bonus), tells the bonus its entity, and disables
// it: the mine is not live until granted.
class MagnetMineAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(MagnetMineAuthoring, OUTPOST_FIELD(_bonus, Engine::NotNull()));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

private:
    Engine::Ref<MagnetMineBonus> _bonus;
};
