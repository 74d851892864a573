#pragma once

#include "engine/ecs/Buffer.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Markers.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "engine/physics/BuildPhysicsWorldSystem.h"
#include "engine/physics/ExportPhysicsWorldSystem.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/StatefulEvents.h"
#include "engine/physics/StatefulEventsSystem.h"
#include "engine/physics/StepPhysicsWorldSystem.h"
#include "simulation/BulletHitAmountSystem.h"
#include "simulation/BulletHitFilterSystem.h"
#include "simulation/BulletHitImpulseTriggerSystem.h"
#include "simulation/BulletTriggerDamageSystem.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"
#include "simulation/LifeTimeSystem.h"
#include "simulation/RadiusDamageTriggerSystem.h"
#include "simulation/Tags.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace BulletTest
{

using namespace SharedECS::Components;
using Engine::Entity;
using Engine::EventState;
using Engine::StatefulTriggerEvent;

constexpr float kStep = 0.02f;

// Which effect template an instance came from.
struct EffectMark
{
    int kind = 0;
};

constexpr int kPierce = 1;
constexpr int kDestroy = 2;

// A bare world with the bullet systems in their groups and order, frames of one fixed step each. With
// `realPhysics` the physics systems fill the trigger buffers; without, a test fills them by hand before a
// frame and they keep what it wrote.
class BulletScene
{
public:
    explicit BulletScene(bool realPhysics = false)
    {
        world.FixedStepGroup().SetTimestep(kStep);
        if (realPhysics)
        {
            world.FixedStepGroup().Add<Engine::BuildPhysicsWorldSystem>();
            world.FixedStepGroup().Add<Engine::StepPhysicsWorldSystem>();
            world.FixedStepGroup().Add<Engine::ExportPhysicsWorldSystem>();
            world.FixedStepGroup().Add<Engine::StatefulEventsSystem>();
        }
        world.FixedStepGroup().Add<SharedECS::Systems::BulletHitFilterSystem>();

        Engine::SystemGroup& late = world.LateSimulationGroup();
        late.Add<SharedECS::Systems::LifeTimeSystem>();
        late.Add<SharedECS::Systems::BulletTriggerDamageSystem>();
        late.Add<SharedECS::Systems::RadiusDamageTriggerSystem>();
        late.Add<SharedECS::Systems::BulletHitImpulseTriggerSystem>();
        late.Add<SharedECS::Systems::BulletHitAmountSystem>();
        EXPECT_EQ(world.Validate(), "");

        pierceEffect = EffectTemplate(kPierce);
        destroyEffect = EffectTemplate(kDestroy);
    }

    // ---- making things ----

    // A direct bullet standing at `pos`, with both effects, no knock-back and an empty trigger buffer.
    Entity DirectBullet(glm::vec3 pos, int hitAmount, int damage = 10, float lifeTime = 10.0f, bool fromEnemy = false)
    {
        const Entity bullet = Placed(pos);
        entities.Add(bullet, BulletData{50.0f, pierceEffect, destroyEffect, fromEnemy});
        entities.Add(bullet, BulletHitAmount{hitAmount});
        entities.Add(bullet, DamageData{damage});
        entities.Add(bullet, LifeTimeData{lifeTime});
        entities.AddBuffer<BulletHits>(bullet);
        entities.AddBuffer<AllBulletHits>(bullet);
        entities.AddBuffer<StatefulTriggerEvent>(bullet);
        return bullet;
    }

    // An area bullet: it has no hit amount and no pierce effect.
    Entity AreaBullet(glm::vec3 pos, float radius, int damage, bool fromEnemy = false, float lifeTime = 10.0f)
    {
        const Entity bullet = Placed(pos);
        entities.Add(bullet, BulletData{50.0f, Entity::Null, destroyEffect, fromEnemy});
        entities.Add(bullet, RadiusDamage{radius});
        entities.Add(bullet, DamageData{damage});
        entities.Add(bullet, LifeTimeData{lifeTime});
        entities.AddBuffer<BulletHits>(bullet);
        entities.AddBuffer<StatefulTriggerEvent>(bullet);
        return bullet;
    }

    // Something with health and a mailbox at `pos`.
    Entity Target(glm::vec3 pos, int health = 100)
    {
        const Entity target = Placed(pos);
        entities.Add(target, HealthData{health, health});
        entities.Add(target, MonoData{});
        return target;
    }

    // An enemy that can be knocked back: a body of `mass` and movement rules.
    Entity Enemy(glm::vec3 pos, int health = 100, float mass = 1.0f)
    {
        const Entity enemy = Target(pos, health);
        entities.Add(enemy, Enemies::EnemyData{0});
        entities.Add(enemy, Engine::PhysicsVelocity{});
        entities.Add(enemy, Engine::PhysicsMass{1.0f / mass, glm::vec3(0.0f)});
        entities.Add(enemy, StatusData{});
        return enemy;
    }

    // ---- frames ----

    // Writes the bullet's trigger events as the physics step would, naming the bullet as entityA.
    void SetContacts(Entity bullet, const std::vector<std::pair<Entity, EventState>>& contacts)
    {
        Engine::Buffer<StatefulTriggerEvent>& events = entities.GetBuffer<StatefulTriggerEvent>(bullet);
        events.clear();
        for (const auto& [other, state] : contacts)
        {
            events.push_back(StatefulTriggerEvent{0, 0, state, bullet, other});
        }
    }

    void Frame(float seconds = kStep) { world.Update(seconds); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame();
        }
    }

    // ---- reading ----

    int Health(Entity e) { return entities.Get<HealthData>(e).health; }
    int DamageGiven(Entity e) { return entities.Get<MonoData>(e).damageGiven; }
    glm::vec3 Velocity(Entity e) { return entities.Get<Engine::PhysicsVelocity>(e).Linear; }

    // Where the live effects of one kind stand, in creation order.
    std::vector<glm::vec3> Effects(int kind)
    {
        std::vector<glm::vec3> positions;
        entities.CreateQuery(Engine::QueryDesc().All<const EffectMark, const Engine::Translation>())
            .ForEach(
                [&](const EffectMark& mark, const Engine::Translation& translation)
                {
                    if (mark.kind == kind)
                    {
                        positions.push_back(translation.Value);
                    }
                });
        return positions;
    }

    std::vector<Entity> AllHits(Entity bullet)
    {
        std::vector<Entity> hits;
        for (const AllBulletHits& hit : entities.GetBuffer<AllBulletHits>(bullet))
        {
            hits.push_back(hit.entity);
        }
        return hits;
    }

    Engine::World world;
    Engine::EntityManager& entities = world.Entities();
    Entity pierceEffect = Entity::Null;
    Entity destroyEffect = Entity::Null;

private:
    Entity Placed(glm::vec3 pos)
    {
        const Entity e = entities.Create<Engine::Translation, Engine::Rotation, Engine::LocalToWorld>();
        entities.Get<Engine::Translation>(e).Value = pos;
        entities.Get<Engine::LocalToWorld>(e).Value = glm::translate(glm::mat4(1.0f), pos);
        return e;
    }

    Entity EffectTemplate(int kind)
    {
        const Entity effect = entities.Create<Engine::Prefab, Engine::Translation>();
        entities.Add(effect, EffectMark{kind});
        return effect;
    }
};

} // namespace BulletTest
