/*
 * Works through the hits that CarHitSystem collected, dealing damage first and then the push.
 * Dealt hits stay in the buffer, marked, until the next physics step removes them. A frame without
 * a step therefore meets them again and must skip them.
 */
#include "building/CarDamageSystem.h"

#include "building/CarComponents.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/EntityQuery.h"
#include "engine/ecs/Transforms.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsImpulse.h"
#include "simulation/Components.h"
#include "simulation/EnemyWeaponSystem.h"

#include <glm/geometric.hpp>

using namespace SharedECS::Components;

void CarDamageSystem::OnCreate()
{
    _cars = &GetQuery(
        Engine::QueryDesc()
            .All<const DamageData, const BulletImpulse, const Engine::LocalToWorld, Engine::Buffer<CarHitData>>());
}

void CarDamageSystem::OnUpdate()
{
    Engine::EntityManager& entities = Entities();
    _cars->ForEach(
        [&](const DamageData& damage, const BulletImpulse& impulse, const Engine::LocalToWorld& localToWorld,
            Engine::Buffer<CarHitData>& hits)
        {
            for (CarHitData& hit : hits)
            {
                if (hit.processed)
                {
                    continue;
                }
                // 1.-2.
                hit.processed = true;
                SharedECS::Systems::EnemyWeaponSystem::GiveDamage(damage.damage, hit.hit, entities);
                // 3.
                StatusData* status = entities.TryGet<StatusData>(hit.hit);
                const Engine::LocalToWorld* enemyPlace = entities.TryGet<Engine::LocalToWorld>(hit.hit);
                if (impulse.impulse < kMinImpulse || status == nullptr || enemyPlace == nullptr ||
                    !entities.Has<Engine::PhysicsVelocity>(hit.hit))
                {
                    continue;
                }
                status->disableVelClamp = true;
                // Restarting the timer gives an enemy hit again the full time with its clamp
                // lifted.
                status->disableVelClampTimer = 0.0f;
                glm::vec3 away = enemyPlace->Position() - localToWorld.Position();
                // Height is dropped before the length is taken, so the push keeps its full
                // strength on the ground. An offset of (3, 2, 4) becomes (3, 0, 4) with length 5,
                // and an impulse of 10 pushes by (6, 0, 8).
                away.y = 0.0f;
                const float length = glm::length(away);
                // An enemy right on the car's centre has no "away": it keeps the lifted clamp but no push.
                if (length > 0.0f)
                {
                    Engine::PhysicsImpulse::ApplyLinear(entities, hit.hit, away / length * impulse.impulse);
                }
            }
        });
}
