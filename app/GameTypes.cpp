/*
 * Fills the component and asset type registries that Application passes in from its constructor,
 * handing each to the simulation and flow registration functions, so the types are known before
 * Start loads the content.
 */
#include "app/GameTypes.h"

#include "app/PlaceableTypes.h"
#include "engine/content/ComponentTypeRegistry.h"
#include "flow/AnimationTypes.h"
#include "flow/FlowTypes.h"
#include "flow/HeroFlowTypes.h"
#include "flow/LevelFlowTypes.h"
#include "flow/ReviveTypes.h"
#include "flow/UpgradeTypes.h"
#include "flow/vfx/EffectsTypes.h"
#include "simulation/BulletTypes.h"
#include "simulation/EnemyTargetTypes.h"
#include "simulation/SimulationTypes.h"
#include "simulation/WaveTypes.h"
#include "simulation/WeaponTypes.h"
#include "simulation/state/SettingsAssets.h"

void RegisterGameTypes(Engine::ComponentTypeRegistry& registry)
{
    RegisterSimulationTypes(registry);
    RegisterFlowTypes(registry);
    RegisterLevelFlowTypes(registry);
    RegisterWaveTypes(registry);
    RegisterHeroFlowTypes(registry);
    RegisterEffectsTypes(registry);
    RegisterBulletTypes(registry);
    RegisterWeaponTypes(registry);
    RegisterEnemyTargetTypes(registry);
    RegisterAnimationTypes(registry);
    RegisterReviveTypes(registry);
    RegisterUpgradeTypes(registry);
    // The string is the name content uses, not the class name: "Analytics" stands for
    // SceneAnalytics, so changing it breaks content that names it.
    registry.Register<SceneAnalytics>("Analytics");
    registry.Register<SceneCamera>("Camera");
}

// Application runs this before RegisterGameTypes, each under its own option, so a test can take
// the assets without the components.
void RegisterGameAssets(Engine::AssetTypeRegistry& registry)
{
    RegisterSettingsAssets(registry);
    RegisterLevelFlowAssets(registry);
    RegisterWaveAssets(registry);
    RegisterAnimationAssets(registry);
    RegisterUpgradeAssets(registry);
}
