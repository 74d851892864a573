#include "app/GameSystems.h"

#include "building/AgroFenceDamageSystem.h"
#include "building/AgroFenceHitSystem.h"
#include "building/AgroFenceModelSystem.h"
#include "building/AllyGirlAimSystem.h"
#include "building/AllyGirlMovementSystem.h"
#include "building/CarDamageSystem.h"
#include "building/CarHitSystem.h"
#include "building/CarMoveSystem.h"
#include "building/EngineerAnimationSystem.h"
#include "building/EngineerBuildingSystem.h"
#include "building/EngineerSystem.h"
#include "building/EngineeringBuildingModelSystem.h"
#include "building/FenceSaveSystem.h"
#include "building/FenceTurretShootSystem.h"
#include "building/FenceTurretVisualSystem.h"
#include "building/GatesSystem.h"
#include "building/MineActivationSystem.h"
#include "building/MineHitSystem.h"
#include "building/ShopZoneSystem.h"
#include "building/ShopZoneVendingModelSystem.h"
#include "building/SoldierAimSystem.h"
#include "building/SoldierAnimationSystem.h"
#include "building/SoldierDeathSystem.h"
#include "building/SoldierSystem.h"
#include "building/WheelRotateSystem.h"
#include "engine/conversion/CopyTransformToGameObject.h"
#include "engine/ecs/World.h"
#include "engine/physics/BuildPhysicsWorldSystem.h"
#include "engine/physics/ExportPhysicsWorldSystem.h"
#include "engine/physics/StatefulEventsSystem.h"
#include "engine/physics/StepPhysicsWorldSystem.h"
#include "flow/GameManager.h"
#include "flow/HeroSpawner.h"
#include "services/InterstitialPacing.h"
#include "services/SmartAdsSystem.h"
#include "simulation/AnimationMonoSystem.h"
#include "simulation/BulletHitAmountSystem.h"
#include "simulation/BulletHitFilterSystem.h"
#include "simulation/BulletHitImpulseTriggerSystem.h"
#include "simulation/BulletTriggerDamageSystem.h"
#include "simulation/CollectiblesSystem.h"
#include "simulation/CopyTransformFromGOSystem.h"
#include "simulation/DamageSystem.h"
#include "simulation/ElectroBulletHitSystem.h"
#include "simulation/ElectroTurretSystem.h"
#include "simulation/EnemyJumpSystem.h"
#include "simulation/EnemyKillNanSystem.h"
#include "simulation/EnemyTargetingSystem.h"
#include "simulation/EnemyWeaponSystem.h"
#include "simulation/FireRateShootingSystem.h"
#include "simulation/FreezeVerticalRotationSystem.h"
#include "simulation/HealBonusSystem.h"
#include "simulation/IgnoreDamageSystem.h"
#include "simulation/LifeTimeSystem.h"
#include "simulation/LookAtVelocitySystem.h"
#include "simulation/MagnetMineSystem.h"
#include "simulation/MonoBridgeSystem.h"
#include "simulation/MoveToTargetSystem.h"
#include "simulation/NukeDamageSystem.h"
#include "simulation/PlayerAimSystem.h"
#include "simulation/PlayerMovementSystem.h"
#include "simulation/RadiusDamageTriggerSystem.h"
#include "simulation/RotationSystem.h"
#include "simulation/StatusSystem.h"

namespace
{

// The hero spawner holds a hero entity (it keeps the last one while a new hero is being made).
bool HasHero()
{
    const Managers::HeroSpawner* spawner = Managers::HeroSpawner::instance.Get();
    return spawner != nullptr && spawner->player() != Engine::Entity::Null;
}

// No nuke strike has stopped the shop and bonus zones.
bool ZonesRunning()
{
    return !ShopZoneSystem::stopUpdate;
}

} // namespace

// The one place that decides which systems run and in which order. Groups run their systems in the order
// they are added here. A system's run condition stands beside it:
// - heroReady: the hero is placed and followed by the camera. The bridge, the weapons, the chase and the deaths
//   wait while the hero is being created or replaced, so nothing acts on a hero entity that is not there yet;
//   mailbox fields raised before then wait for the first bridge run.
// - levelInPlay: the hero is ready and the level is not decided. Once the level is won or lost the enemies
//   stop choosing targets and leaping, and the coins stay where they are and pay nothing.
// - HasHero: the hero spawner holds a hero entity. The shop zones serve only a hero they can recognise among
//   their contacts.
// - ZonesRunning: no nuke strike has stopped the zones (a level-wide switch kept across scene reloads).
// - interstitialAllowed: the ads suite's adapter is up and its pacing gate lets an interstitial through now.
//   The no-enemies interstitial counts its seconds only in such frames of play.
void RegisterGameSystems(Engine::World& world)
{
    using namespace SharedECS::Systems;
    const auto heroReady = &Managers::HeroSpawner::Ready;
    const auto levelInPlay = &Managers::GameManager::LevelInPlay;
    const auto interstitialAllowed = &InterstitialPacing::Allowed;

    // Defenders: the engineers keep their claims and choose their work before anything moves this frame.
    world.InitializationGroup().Add<EngineerSystem>();

    // Physics first in every fixed step (after the gates, which move bodies); the contact readers follow the
    // event buffers.
    auto& fixed = world.FixedStepGroup();
    fixed.Add<GatesSystem>().RunIf(levelInPlay); // the leaves turn before the physics world is built from them
    fixed.Add<Engine::BuildPhysicsWorldSystem>();
    fixed.Add<Engine::StepPhysicsWorldSystem>();
    fixed.Add<Engine::ExportPhysicsWorldSystem>();
    fixed.Add<Engine::StatefulEventsSystem>();
    fixed.Add<BulletHitFilterSystem>();
    fixed.Add<EnemyWeaponSystem>().RunIf(heroReady); // reads this step's stay contacts
    fixed.Add<AgroFenceHitSystem>();                 // gathers the enemies in the agro fences' zones

    // Defenders: the car's hits and the engineers' work of this step, from the event buffers.
    fixed.Add<CarHitSystem>();
    fixed.Add<EngineerBuildingSystem>();

    auto& simulation = world.SimulationGroup();
    simulation.Add<CopyTransformFromGOSystem>(); // objects moved on the scene side, before anyone reads them
    simulation.Add<StatusSystem>(); // this frame's chase and turning use this frame's stun, jump and attack rules
    simulation.Add<PlayerMovementSystem>();
    simulation.Add<PlayerAimSystem>(); // before the weapons, which fire at the target picked here
    simulation.Add<FireRateShootingSystem>().RunIf(heroReady);
    simulation.Add<EnemyTargetingSystem>().RunIf(levelInPlay); // the enemies pick what to run at, then maybe leap
    simulation.Add<EnemyJumpSystem>().RunIf(levelInPlay);
    simulation.Add<MoveToTargetSystem>().RunIf(heroReady);
    simulation.Add<RotationSystem>(); // after the chase, which writes the enemies' aim direction
    simulation.Add<FreezeVerticalRotationSystem>();
    simulation.Add<LookAtVelocitySystem>();
    simulation.Add<IgnoreDamageSystem>();
    simulation.Add<CollectiblesSystem>().RunIf(levelInPlay);
    simulation.Add<SoldierSystem>();           // holds the base's soldier posts from the base's conversion on
    simulation.Add<CarMoveSystem>();           // holds the car's route from the car shop on
    simulation.Add<FenceSaveSystem>();         // keeps the standing fences in the attempt's record
    simulation.Add<FenceTurretVisualSystem>(); // a turret on a destroyed fence stops before it aims
    simulation.Add<FenceTurretShootSystem>();
    simulation.Add<ElectroTurretSystem>(); // a turret not bought is disabled and never seen

    // Defenders. The soldiers and the ally aim after the shared weapons fired: a new target is shot at from the
    // next frame. The ally follows the hero only while the level is in play.
    simulation.Add<SoldierAimSystem>();
    simulation.Add<SoldierAnimationSystem>();
    simulation.Add<AllyGirlAimSystem>();
    simulation.Add<AllyGirlMovementSystem>().RunIf(levelInPlay);
    simulation.Add<WheelRotateSystem>();
    simulation.Add<EngineerAnimationSystem>();
    simulation.Add<ShopZoneVendingModelSystem>().RunIf(&ShopZoneVendingModelSystem::BuildingsOn);
    simulation.Add<SmartAdsSystem>().RunIf(levelInPlay).RunIf(interstitialAllowed); // counts only those frames
    // The bonuses on the ground and on the hero: the mine's blast reaches the bars in this frame's bridge run.
    simulation.Add<MagnetMineSystem>();
    simulation.Add<HealBonusSystem>();
    simulation.Add<EnemyKillNanSystem>(); // last: whatever went wrong this frame dies in the late group

    // The late group's order decides the frame in which a hit is shown and a death is seen: damage dealt
    // before DamageSystem kills in the same frame; the bullets count their hits last.
    auto& late = world.LateSimulationGroup();
    late.Add<LifeTimeSystem>();
    late.Add<ShopZoneSystem>().RunIf(heroReady).RunIf(HasHero).RunIf(ZonesRunning); // calls the zones' scene objects
    late.Add<MonoBridgeSystem>().RunIf(heroReady);
    late.Add<MineHitSystem>();   // the mines' blasts kill in this frame
    late.Add<CarDamageSystem>(); // the car's hits kill in this frame's DamageSystem
    late.Add<AnimationMonoSystem>().RunIf(heroReady);
    late.Add<NukeDamageSystem>(); // before DamageSystem: an enemy the ring kills dies in this frame
    late.Add<ElectroBulletHitSystem>();
    late.Add<MineActivationSystem>();
    late.Add<BulletTriggerDamageSystem>();
    late.Add<RadiusDamageTriggerSystem>();
    late.Add<SoldierDeathSystem>(); // a dead soldier's post is free in the frame its death is seen
    late.Add<DamageSystem>().RunIf(heroReady);
    late.Add<AgroFenceModelSystem>();
    late.Add<AgroFenceDamageSystem>();          // after the deaths: its hits show on the bars next frame
    late.Add<EngineeringBuildingModelSystem>(); // after the damage, so a building shows this frame's hits
    late.Add<BulletHitImpulseTriggerSystem>();
    late.Add<BulletHitAmountSystem>();

    // The scene objects beside moving entities (characters) show where their entities ended the frame.
    world.PresentationGroup().Add<Engine::CopyTransformToGameObjectSystem>();
}
