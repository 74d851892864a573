#include "simulation/EnemyWeaponSystem.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/ecs/Buffer.h"
#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/World.h"
#include "engine/physics/StatefulEvents.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"
#include "simulation/EnemyTargetComponents.h"
#include "simulation/EnemyTargetingSystem.h"
#include "simulation/EntitySpawner.h"
#include "simulation/Tags.h"

namespace SharedECS::Systems
{
using namespace SharedECS::Components;
using Contacts = Engine::Buffer<Engine::StatefulTriggerEvent>;

namespace
{
// The fixed clock adds up float steps, so fifty steps of 0.02 s fall a hair short of a second; without
// this slack a one-second timer would tick every 51 steps.
constexpr double kTimeTolerance = 1e-4;

// Below this horizontal distance from the shoot point the target is straight above or below it: there is
// no direction to fire a level shot in.
constexpr float kMinShotDistance = 1e-4f;

} // namespace

void EnemyWeaponSystem::GiveDamage(int damage, Engine::Entity damageTarget, Engine::EntityManager& entities)
{
    if (!entities.Exists(damageTarget))
        return;
    if (const IgnoreDamage* ignore = entities.TryGet<IgnoreDamage>(damageTarget))
    {
        if (ignore->ignore || ignore->ignoreFromBonus)
            return;
    }
    if (HealthData* health = entities.TryGet<HealthData>(damageTarget))
        health->health -= damage;
    if (MonoData* mono = entities.TryGet<MonoData>(damageTarget))
        mono->damageGiven += damage;
}

void EnemyWeaponSystem::OnCreate()
{
    // Enemies that stop and shoot take their attack moments themselves: here they would be used up without
    // contact, and the standing rule written here would fight theirs.
    _enemies = &GetQuery(Engine::QueryDesc()
                             .All<const DamageData, const Contacts, const Enemies::EnemyData, StatusData>()
                             .None<::Tags::StopAndShootTag>());
    _beginInitialization = &GetWorld().GetOrCreateSystem<Engine::BeginInitializationEntityCommandBufferSystem>();
}

void EnemyWeaponSystem::OnUpdate()
{
    const double time = GetWorld().FixedStepGroup().ElapsedTime();
    _shots = nullptr;
    int index = 0;
    // One enemy after another on the main thread: several enemies hitting one target in a step all count.
    _enemies->ForEach([&](Engine::Entity enemy, const DamageData& damage, const Contacts& contacts, StatusData& status)
                      { Attack(enemy, index++, damage, contacts, status, time); });
}

void EnemyWeaponSystem::Attack(Engine::Entity enemy, int index, const DamageData& damage, const Contacts& contacts,
                               StatusData& status, double time)
{
    Engine::EntityManager& entities = Entities();
    // 1.-3. Standing and attacking are decided anew every step.
    status.stopWhenAttacking = false;
    MonoData* mono = entities.TryGet<MonoData>(enemy);
    if (mono == nullptr)
    {
        return;
    }
    mono->isAttacking = false;

    // 4. Contact: the enemy stands and attacks; a jump lands on what it touched.
    Engine::Entity damageTarget = Engine::Entity::Null;
    if (const std::optional<Engine::Entity> touched = TouchedTarget(enemy, contacts))
    {
        mono->isAttacking = true;
        status.stopWhenAttacking = true;
        damageTarget = *touched;
        LandOnContact(enemy, damage.damage, damageTarget);
    }

    // 5.-6. The attack's moment passes whether or not anything is touched.
    if (!AttackDue(enemy, *mono, time) || damageTarget == Engine::Entity::Null)
    {
        return;
    }
    // 7.-8.
    if (entities.Has<::Tags::ShootInTriggerTag>(enemy))
    {
        ShootAt(enemy, index, *mono, damageTarget);
        return;
    }
    GiveDamage(damage.damage, damageTarget, entities);
}

std::optional<Engine::Entity> EnemyWeaponSystem::TouchedTarget(Engine::Entity enemy, const Contacts& contacts) const
{
    const Engine::EntityManager& entities = Entities();
    // Only staying contacts count: an enemy that has just touched something attacks from the next step on.
    for (const Engine::StatefulTriggerEvent& contact : contacts)
    {
        if (contact.State != Engine::EventState::Stay)
        {
            continue;
        }
        if (const auto* target = entities.TryGet<Enemies::TargetForEnemy>(contact.GetOtherEntity(enemy)))
        {
            return target->objectWithHealth;
        }
    }
    return std::nullopt;
}

void EnemyWeaponSystem::LandOnContact(Engine::Entity enemy, int damage, Engine::Entity damageTarget)
{
    Engine::EntityManager& entities = Entities();
    auto* jump = entities.TryGet<Enemies::Components::EnemyJumpData>(enemy);
    if (jump == nullptr || !jump->jumping())
    {
        return;
    }
    GiveDamage(damage, damageTarget, entities);
    // Over now, so the jump's own landing hit at the end of its time never follows.
    jump->timer = kJumpEndedTimer;
}

bool EnemyWeaponSystem::AttackDue(Engine::Entity enemy, MonoData& mono, double time)
{
    if (auto* timer = Entities().TryGet<Enemies::Components::EnemyAttackByTimerInTrigger>(enemy))
    {
        if (time + kTimeTolerance < timer->lastAttackTime + kAttackInterval)
        {
            return false;
        }
        timer->lastAttackTime = time;
        return true;
    }
    // The bridge raises the moment once per attack animation and clears it later; taking it here makes
    // it one hit, also when several fixed steps run before the bridge's next update.
    if (!mono.animAttackCalled || mono.animAttackConsumed)
    {
        return false;
    }
    mono.animAttackConsumed = true;
    return true;
}

void EnemyWeaponSystem::ShootAt(Engine::Entity enemy, int index, MonoData& mono, Engine::Entity damageTarget)
{
    const glm::vec3* targetPosition = EnemyTargetingSystem::FinitePosition(Entities(), damageTarget);
    const glm::vec3 start = mono.shootPointR;
    if (targetPosition == nullptr || !Engine::Math::IsFinite(start))
    {
        return;
    }
    // Level: the height difference is left out, so the shot flies flat at the shoot point's height.
    glm::vec3 offset = *targetPosition - start;
    offset.y = 0.0f;
    const float distance = glm::length(offset);
    if (distance < kMinShotDistance)
    {
        return;
    }
    const std::optional<std::pair<Engine::Entity, float>> bullet = ShotBullet(enemy);
    if (!bullet)
    {
        return;
    }
    if (_shots == nullptr)
    {
        _shots = &_beginInitialization->CreateCommandBuffer();
    }
    EntitySpawner::SpawnBulletParallel(bullet->first, _shots->AsParallelWriter(), index, start,
                                       offset / distance * bullet->second);
    mono.shotFiredR = true;
}

std::optional<std::pair<Engine::Entity, float>> EnemyWeaponSystem::ShotBullet(Engine::Entity enemy)
{
    Engine::EntityManager& entities = Entities();
    const auto* shooter = entities.TryGet<Enemies::Components::ShooterEnemyData>(enemy);
    const BulletData* bullet = shooter != nullptr ? entities.TryGet<BulletData>(shooter->bullet) : nullptr;
    if (bullet != nullptr)
    {
        return std::make_pair(shooter->bullet, bullet->speed);
    }
    if (!_reportedMissingBullet)
    {
        _reportedMissingBullet = true;
        Engine::Log::Error(Engine::Format("EnemyWeaponSystem: enemy {0} shoots on contact but has no ShooterEnemyData "
                                          "with a bullet template that has BulletData; it fires nothing (reported "
                                          "once)",
                                          {entities.Describe(enemy)}));
    }
    return std::nullopt;
}

} // namespace SharedECS::Systems
