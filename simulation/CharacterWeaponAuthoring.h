#pragma once

#include "engine/content/Fields.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/scene/Behaviour.h"

namespace Characters
{

// Makes a hand weapon of its object, which must be a direct child of its character: the weapon names the
// character's entity as its owner and holds nothing until the weapon model holder equips it.
class CharacterWeaponAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(CharacterWeaponAuthoring);

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;
};

} // namespace Characters
