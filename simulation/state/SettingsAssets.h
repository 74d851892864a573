#pragma once

namespace Engine
{
class AssetTypeRegistry;
}

// Makes the settings assets and currencies of the game state loadable from content: CharacterSettingsSO,
// PlayerSettingsSO, EnemySettingsSO, MachineGunSettingsSO, MeleeWeaponSettingsSO, Vector2SO,
// HeroContainerSO, IntSO, MoneySO, DollarsSO and DebugSO, each under its class name. Call once per registry.
void RegisterSettingsAssets(Engine::AssetTypeRegistry& registry);
