#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/scene/Behaviour.h"
#include "simulation/state/CharacterSettingsSO.h"

class EnemySettingsSO;

namespace SharedECS::Components
{

// Makes a character of its object: the hero (any character settings) or an enemy (enemy settings), with
// its movement rules, mailbox, health, aim and movement at upgrade level 0. Upgrades come later, through
// command buffers.
class CharacterAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(CharacterAuthoring, OUTPOST_FIELD(_settings, Engine::NotNull()));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

private:
    void AddEnemyComponents(Engine::Entity entity, Engine::EntityManager& dstManager,
                            Engine::GameObjectConversionSystem& conversionSystem, const EnemySettingsSO& enemy) const;
    void InitializeHealthBar(int health) const;

    Engine::AssetRef<CharacterSettingsSO> _settings;
};

} // namespace SharedECS::Components
