#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/scene/Behaviour.h"
#include "simulation/state/ShooterEnemySettingsSO.h"

namespace Enemies::Specials::Shooter
{

// Makes a shooting enemy of its object: its ranges, launch angle and converted bullet template from its
// shooter settings. With StopAndShootTag it stops and shoots from a distance; with ShootInTriggerTag it
// shoots what it touches.
class ShooterEnemyAuthoring final : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(ShooterEnemyAuthoring, OUTPOST_FIELD(_settings, Engine::NotNull()));

    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

private:
    Engine::AssetRef<ShooterEnemySettingsSO> _settings;
};

} // namespace Enemies::Specials::Shooter
