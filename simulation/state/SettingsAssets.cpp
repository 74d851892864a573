/*
 * Ties the type names written in content files to the C++ classes that load them. The strings are
 * part of the content format: after renaming one here, asset files that still carry the old name
 * have an unknown type. Derived classes such as PlayerSettingsSO and MoneySO need entries of their
 * own beside their bases.
 */
#include "simulation/state/SettingsAssets.h"

#include "engine/content/AssetTypeRegistry.h"
#include "simulation/state/CharacterSettingsSO.h"
#include "simulation/state/DollarsSO.h"
#include "simulation/state/EnemySettingsSO.h"
#include "simulation/state/HeroContainerSO.h"
#include "simulation/state/IntSO.h"
#include "simulation/state/MachineGunSettingsSO.h"
#include "simulation/state/MeleeWeaponSettingsSO.h"
#include "simulation/state/MoneySO.h"
#include "simulation/state/PlayerSettingsSO.h"
#include "simulation/state/Vector2SO.h"

void RegisterSettingsAssets(Engine::AssetTypeRegistry& registry)
{
    registry.Register<CharacterSettingsSO>("CharacterSettingsSO");
    registry.Register<PlayerSettingsSO>("PlayerSettingsSO");
    registry.Register<EnemySettingsSO>("EnemySettingsSO");
    registry.Register<MachineGunSettingsSO>("MachineGunSettingsSO");
    registry.Register<MeleeWeaponSettingsSO>("MeleeWeaponSettingsSO");
    registry.Register<Vector2SO>("Vector2SO");
    registry.Register<HeroContainerSO>("HeroContainerSO");
    registry.Register<IntSO>("IntSO");
    registry.Register<MoneySO>("MoneySO");
    registry.Register<DollarsSO>("DollarsSO");
}
