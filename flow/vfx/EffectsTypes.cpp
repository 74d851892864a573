/*
 * Binds the effects' behaviour classes to the names content refers to them by, in one pass over
 * the registry it is given. The damage numbers come first, then the sword slash, the test scene
 * and the wrappers around engine parts. It keeps no state of its own and creates no components. A
 * new behaviour that content should place needs its header included above and a line in the
 * matching group.
 */
#include "flow/vfx/EffectsTypes.h"

#include "engine/content/ComponentTypeRegistry.h"
#include "flow/vfx/BazookaController.h"
#include "flow/vfx/BazookaProjectileController.h"
#include "flow/vfx/DummyDamageOnHit.h"
#include "flow/vfx/DummyFlashController.h"
#include "flow/vfx/DummyHealthController.h"
#include "flow/vfx/DummyMovementController.h"
#include "flow/vfx/EffectsCamera.h"
#include "flow/vfx/EffectsCollider.h"
#include "flow/vfx/EffectsMeshRenderer.h"
#include "flow/vfx/EffectsParticleSystem.h"
#include "flow/vfx/EffectsRigidbody.h"
#include "flow/vfx/EffectsScenePhysics.h"
#include "flow/vfx/EffectsWorldText.h"
#include "flow/vfx/ElectricTurretSpawn.h"
#include "flow/vfx/EnemyDamageIndicatorColorAnimator.h"
#include "flow/vfx/EnemyDamageIndicatorController.h"
#include "flow/vfx/EnemyDamageIndicatorPositionAnimator.h"
#include "flow/vfx/EnemyDamageIndicatorScaleAnimator.h"
#include "flow/vfx/EnemyDamageIndicatorSpawner.h"
#include "flow/vfx/EnemyDamageIndicatorTargetFollower.h"
#include "flow/vfx/EnemyDamageIndicatorTextAnimator.h"
#include "flow/vfx/EnemyDamageIndicatorsPool.h"
#include "flow/vfx/LaseProjectile.h"
#include "flow/vfx/LaserShootingController.h"
#include "flow/vfx/PlayerAttackingInputController.h"
#include "flow/vfx/PlayerMovementController.h"
#include "flow/vfx/PlayerRotationController.h"
#include "flow/vfx/ShootingController.h"
#include "flow/vfx/ShootingProjectileController.h"
#include "flow/vfx/SwordSlashEffectBezierCurve.h"
#include "flow/vfx/SwordSlashEffectBezierCurvePointsProvider.h"
#include "flow/vfx/SwordSlashEffectBezierCurveRandomizer.h"
#include "flow/vfx/SwordSlashEffectController.h"
#include "flow/vfx/SwordSlashEffectMeshGenerator.h"
#include "flow/vfx/SwordSlashEffectWavePositionController.h"

// Has to run before content that names these types is loaded. The registry is only borrowed for
// the length of the call.
void RegisterEffectsTypes(Engine::ComponentTypeRegistry& registry)
{
    // Damage numbers.
    {
        using namespace VFX::EnemyDamageIndicator;
        // The string is separate from the C++ name: a class can be renamed freely, but changing
        // the string breaks the content that uses it.
        registry.Register<EnemyDamageIndicatorSpawner>("EnemyDamageIndicatorSpawner");
        registry.Register<EnemyDamageIndicatorsPool>("EnemyDamageIndicatorsPool");
        // The controller drives the five parts registered after it and needs all of them assigned;
        // a template lacking one logs an error and shows no number.
        registry.Register<EnemyDamageIndicatorController>("EnemyDamageIndicatorController");
        registry.Register<EnemyDamageIndicatorTargetFollower>("EnemyDamageIndicatorTargetFollower");
        registry.Register<EnemyDamageIndicatorPositionAnimator>("EnemyDamageIndicatorPositionAnimator");
        registry.Register<EnemyDamageIndicatorScaleAnimator>("EnemyDamageIndicatorScaleAnimator");
        registry.Register<EnemyDamageIndicatorTextAnimator>("EnemyDamageIndicatorTextAnimator");
        registry.Register<EnemyDamageIndicatorColorAnimator>("EnemyDamageIndicatorColorAnimator");
    }

    // The sword slash.
    registry.Register<VFX::SwordSlashEffectController>("SwordSlashEffectController");
    // These classes sit directly in VFX, so they are qualified here instead of being reached
    // through a using-directive.
    registry.Register<VFX::SwordSlashEffectWavePositionController>("SwordSlashEffectWavePositionController");
    registry.Register<VFX::SwordSlashEffectBezierCurvePointsProvider>("SwordSlashEffectBezierCurvePointsProvider");
    registry.Register<VFX::SwordSlashEffectBezierCurve>("SwordSlashEffectBezierCurve");
    registry.Register<VFX::SwordSlashEffectBezierCurveRandomizer>("SwordSlashEffectBezierCurveRandomizer");
    registry.Register<VFX::SwordSlashEffectMeshGenerator>("SwordSlashEffectMeshGenerator");

    // The effects test scene.
    {
        using namespace VFX::TestScene;
        // The using-directive ends with this block, which keeps the short names of one group from
        // clashing with those of another.
        registry.Register<PlayerMovementController>("PlayerMovementController");
        registry.Register<PlayerRotationController>("PlayerRotationController");
        registry.Register<PlayerAttackingInputController>("PlayerAttackingInputController");
        registry.Register<ShootingController>("ShootingController");
        registry.Register<ShootingProjectileController>("ShootingProjectileController");
        registry.Register<BazookaController>("BazookaController");
        registry.Register<BazookaProjectileController>("BazookaProjectileController");
        registry.Register<DummyHealthController>("DummyHealthController");
        registry.Register<DummyFlashController>("DummyFlashController");
        registry.Register<DummyMovementController>("DummyMovementController");
        registry.Register<DummyDamageOnHit>("DummyDamageOnHit");
        // Placing this behaviour has no visible effect by itself: it acts only when its Spawn is
        // called.
        registry.Register<ElectricTurretSpawn>("ElectricTurretSpawn");
        // Content must use exactly this spelling, which is also that of the class.
        registry.Register<LaseProjectile>("LaseProjectile");
        registry.Register<LaserShootingController>("LaserShootingController");
    }

    // Engine parts as content places them in the effects scenes and templates.
    registry.Register<VFX::EffectsMeshRenderer>("EffectsMeshRenderer");
    // This wrapper derives from the engine component, so the placed object is itself the particle
    // system.
    registry.Register<VFX::EffectsParticleSystem>("EffectsParticleSystem");
    registry.Register<VFX::EffectsWorldText>("EffectsWorldText");
    registry.Register<VFX::EffectsCamera>("EffectsCamera");
    // Unlike the derived wrappers, this one is a separate behaviour that finds or adds the
    // engine's Rigidbody beside itself, so a body it adds exists only once it has woken.
    registry.Register<VFX::EffectsRigidbody>("EffectsRigidbody");
    registry.Register<VFX::EffectsCollider>("EffectsCollider");
    registry.Register<VFX::EffectsScenePhysics>("EffectsScenePhysics");
}
