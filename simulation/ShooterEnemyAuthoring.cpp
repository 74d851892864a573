/*
 * Copies a shooter's authored ranges, launch angle and bullet into one ShooterEnemyData on its
 * entity, which StopAndShootEnemySystem reads each frame.
 */
#include "simulation/ShooterEnemyAuthoring.h"

#include "engine/core/Log.h"
#include "engine/ecs/EntityManager.h"
#include "engine/scene/GameObject.h"
#include "simulation/EnemyTargetComponents.h"
#include "simulation/EntitySpawner.h"

namespace Enemies::Specials::Shooter
{

void ShooterEnemyAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                    Engine::GameObjectConversionSystem& conversionSystem)
{
    if (!_settings)
    {
        // Returning before Add leaves the entity without ShooterEnemyData, so the stop-and-shoot
        // query, which requires it, passes it over.
        Engine::Log::Error(Engine::Format("ShooterEnemyAuthoring on \"{0}\": no settings asset; the enemy does not "
                                          "shoot",
                                          {gameObject().name()}));
        return;
    }
    const ShooterEnemySettingsSO& settings = *_settings;
    Enemies::Components::ShooterEnemyData shooter;
    shooter.fenceShootRadius = settings.fenceShootRadius;
    shooter.targetingRadius = settings.targetingRadius;
    shooter.shootRadius = settings.shootRadius;
    shooter.bullet = EntitySpawner::ConvertReferenced(settings.bullet, conversionSystem);
    // In degrees: 0 gives a flat shot at the bullet's own speed, while any other angle gives a lob
    // that ignores that speed.
    shooter.shootAngle = settings.shootAngle;
    dstManager.Add(entity, shooter);
}

} // namespace Enemies::Specials::Shooter
