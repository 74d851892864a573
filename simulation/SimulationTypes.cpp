/*
 * Tells the content loader which classes of the simulation it can work with, split by kind:
 * behaviours and conversions that sit on scene objects go into the component registry, shared
 * settings and catalogues into the asset registry. Both functions only add to the registry passed
 * in and keep no state here. Registration is by C++ type, so each class needs its full definition
 * from the headers included here.
 */
#include "simulation/SimulationTypes.h"

#include "engine/content/AssetTypeRegistry.h"
#include "engine/content/ComponentTypeRegistry.h"
#include "simulation/BulletDataAuthoring.h"
#include "simulation/CharacterAuthoring.h"
#include "simulation/CharacterWeaponAuthoring.h"
#include "simulation/CollectiblesDataAuthoring.h"
#include "simulation/EffectsController.h"
#include "simulation/EnemyCounter.h"
#include "simulation/EnemyPrefabListSO.h"
#include "simulation/EnemyPrefabsCatalog.h"
#include "simulation/EnemySpawnData.h"
#include "simulation/EnemySpawnManager.h"
#include "simulation/EnemySpawner.h"
#include "simulation/EnemySpawnersManagers.h"
#include "simulation/EnemyTargetAuthoring.h"
#include "simulation/EntitySpawner.h"
#include "simulation/MonoBridgeDataAuthoring.h"
#include "simulation/NonWeaponBullet.h"
#include "simulation/NukeAuthoring.h"
#include "simulation/PlainAuthoring.h"
#include "simulation/PlayerAuthoring.h"
#include "simulation/PlayerBaseAuthoring.h"
#include "simulation/TagAuthoring.h"
#include "simulation/TimedEnemySpawner.h"
#include "simulation/WeaponController.h"
#include "simulation/WeaponModelChanger.h"

void RegisterSimulationTypes(Engine::ComponentTypeRegistry& registry)
{
    // The conversions of characters, the base, hand weapons, the coin and plain values.
    registry.Register<SharedECS::Components::CharacterAuthoring>();
    registry.Register<Controllers::PlayerBaseAuthoring>();
    registry.Register<PlayerAuthoring>();
    registry.Register<SharedECS::Components::MonoBridgeDataAuthoring>();
    registry.Register<Characters::CharacterWeaponAuthoring>();
    registry.Register<SharedECS::Components::CollectiblesDataAuthoring>();
    registry.Register<SharedECS::Components::DamageDataAuthoring>();
    registry.Register<SharedECS::Components::LifeTimeDataAuthoring>();
    registry.Register<SharedECS::Components::IgnoreDamageAuthoring>();

    // The tag conversions.
    registry.Register<Tags::StopAndShootTagAuthoring>();
    registry.Register<Tags::TargetForRoboArmAuthoring>();
    // At global scope a bare Tags:: means the global namespace Tags, whose tags only enemies'
    // attacks read. The tags for every kind of character need SharedECS::Tags written out, so
    // shortening one of these names would look it up in the wrong namespace.
    registry.Register<SharedECS::Tags::CopyTransformFromGOAuthoring>();
    registry.Register<SharedECS::Tags::DontDestroyOnZeroHealthTagAuthoring>();
    registry.Register<SharedECS::Tags::LookAtVelocityTagAuthoring>();
    registry.Register<SharedECS::Tags::ObstacleTagAuthoring>();
    registry.Register<Tags::ShootInTriggerTagAuthoring>();
    registry.Register<SharedECS::Tags::FreezeVerticalRotationAuthoring>();
    registry.Register<SharedECS::Tags::IgnoreDamageFromPlayerAuthoring>();

    // Bullet templates.
    registry.Register<SharedECS::Components::BulletDataAuthoring>();
    registry.Register<SharedECS::Components::NonWeaponBullet>();

    // What enemies attack and how.
    registry.Register<Enemies::TargetForEnemyAuthoring>();
    registry.Register<Enemies::JumpIgnoreAuthoring>();
    registry.Register<Enemies::Components::EnemyAttackByTimerInTriggerAuthoring>();
    registry.Register<Enemies::Components::OverrideBulletTargetAuthoring>();
    registry.Register<Enemies::Components::EnemyWeaponDataAuthoring>();

    // The weapons: one weapon model, and the hero's two hands.
    registry.Register<WeaponController>();
    registry.Register<WeaponModelChanger>();

    // Scene behaviours of the simulation.
    registry.Register<EntitySpawner>();
    registry.Register<Enemies::EffectsController>();

    // The wave player and the spawners.
    registry.Register<Enemies::SpawnSystem::EnemySpawnManager>();
    registry.Register<EnemyCounter>();
    registry.Register<Enemies::SpawnSystem::EnemySpawnersManagers>();
    // The qualified name includes the namespace, so moving either spawner class to another
    // namespace changes the name under which content finds it.
    registry.RegisterQualified<Enemies::SpawnSystem::EnemySpawner>();
    // The class behind this name is declared in TimedEnemySpawner.h, not EnemySpawner.h; the
    // leading :: marks it as the global one.
    registry.RegisterQualified<::EnemySpawner>();

    // The nuke's blast.
    registry.Register<NukeAuthoring>();
}

// A feature with both a behaviour and an asset is registered in two places: the nuke has
// NukeSettingsSO here and NukeAuthoring in RegisterSimulationTypes. A caller that wants the whole
// simulation therefore has to call both functions, each with its own registry.
void RegisterSimulationAssets(Engine::AssetTypeRegistry& registry)
{
    registry.Register<Enemies::SpawnSystem::EnemyPrefabsCatalog>();
    registry.Register<Enemies::SpawnSystem::EnemyPrefabListSO>();
    registry.Register<Enemies::SpawnSystem::Data::EnemySpawnData>();

    // The nuke's blast.
    registry.Register<NukeSettingsSO>();
}
