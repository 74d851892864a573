/*
 * Registers the upgrade card behaviour and the two settings asset types under fixed strings equal
 * to their class names without the namespace, each into the registry passed in.
 */
#include "flow/UpgradeTypes.h"

#include "engine/content/AssetTypeRegistry.h"
#include "engine/content/ComponentTypeRegistry.h"
#include "flow/UpgradeCard.h"
#include "flow/UpgradeSettingsSO.h"
#include "flow/UpgradesContainerSO.h"

void RegisterUpgradeTypes(Engine::ComponentTypeRegistry& registry)
{
    registry.Register<UpgradeCard>("UpgradeCard");
}

void RegisterUpgradeAssets(Engine::AssetTypeRegistry& registry)
{
    registry.Register<Scriptables::UpgradeSettingsSO>("UpgradeSettingsSO");
    registry.Register<Scriptables::UpgradesContainerSO>("UpgradesContainerSO");
}
