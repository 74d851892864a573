/*
 * Registers each settings class with the content registry through one explicit list, with a
 * Register call per concrete type. A new settings type therefore needs both its header and its own
 * entry here before content can name it.
 */
#include "simulation/state/SettingsAssets.h"

#include "engine/content/AssetTypeRegistry.h"
#include "simulation/state/CharacterSettingsSO.h"
#include "simulation/state/DebugSO.h"
#include "simulation/state/DollarsSO.h"
#include "simulation/state/EnemySettingsSO.h"
#include "simulation/state/HeroContainerSO.h"
#include "simulation/state/IntSO.h"
#include "simulation/state/LarvaeSettingsSO.h"
#include "simulation/state/MachineGunSettingsSO.h"
#include "simulation/state/MeleeWeaponSettingsSO.h"
#include "simulation/state/MoneySO.h"
#include "simulation/state/PlayerSettingsSO.h"
#include "simulation/state/ShooterEnemySettingsSO.h"
#include "simulation/state/Vector2SO.h"

void RegisterSettingsAssets(Engine::AssetTypeRegistry& registry)
{
    registry.Register<CharacterSettingsSO>();
    registry.Register<PlayerSettingsSO>();
    // ShooterEnemySettingsSO derives from this class yet has an entry of its own further down,
    // because each call names exactly one type and the base entry does not stand for its
    // subclasses.
    registry.Register<EnemySettingsSO>();
    registry.Register<MachineGunSettingsSO>();
    registry.Register<MeleeWeaponSettingsSO>();
    registry.Register<Vector2SO>();
    registry.Register<HeroContainerSO>();
    registry.Register<IntSO>();
    registry.Register<MoneySO>();
    registry.Register<DollarsSO>();
    registry.Register<DebugSO>();

    // The settings of the enemies with abilities of their own.
    registry.Register<Enemies::Specials::Shooter::ShooterEnemySettingsSO>();
    registry.Register<Enemies::Specials::Larvae::LarvaeSettingsSO>();
}
