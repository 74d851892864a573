#pragma once

#include "engine/ecs/Entity.h"
#include "engine/ecs/System.h"

#include <optional>
#include <utility>

namespace Engine
{
class BeginInitializationEntityCommandBufferSystem;
class EntityCommandBuffer;
class EntityManager;
template <class T>
class Buffer;
struct StatefulTriggerEvent;
} // namespace Engine

namespace SharedECS::Components
{
struct DamageData;
struct MonoData;
struct StatusData;
} // namespace SharedECS::Components

namespace SharedECS::Systems
{

// The enemies' melee attacks: an enemy touching something it attacks stops and hits it. It also hosts the
// one routine through which every loss of health in the game goes.
//
// Each fixed step, after the physics events are filled, every enemy that has stayed in contact with a
// thing enemies attack since the previous step stands and attacks (its mailbox says so, for the attack
// animation). It hits at its animation's attack moment (one hit per moment, however many steps run in a
// frame), or once per second with EnemyAttackByTimerInTrigger; with ShootInTriggerTag it fires a level shot
// from its right shoot point instead of hitting. A jumping enemy that touches a target lands on it at once
// with one hit, which ends the jump. Does nothing until the hero is ready. Enemies that stop and shoot are
// left to their own system, which takes their attack moments.
class EnemyWeaponSystem : public Engine::System
{
public:
    // Seconds between the hits of an enemy with EnemyAttackByTimerInTrigger.
    static constexpr double kAttackInterval = 1.0;
    // The jump timer a contact landing leaves behind: far past any jump's end.
    static constexpr float kJumpEndedTimer = 1000.0f;

    // Lowers the target's health by `damage` (no clamp: it may go below 0) and adds the damage to its
    // mailbox for the health bar, unless either of its IgnoreDamage flags is set. A target without health
    // still has its mailbox raised; a target that no longer exists is left alone.
    //
    // Systems run one after another on the main thread, so many hits on one target in a frame simply add up.
    static void GiveDamage(int damage, Engine::Entity damageTarget, Engine::EntityManager& entities);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    // One enemy's fixed step; `index` is its place in the query, the sort key of its bullets.
    void Attack(Engine::Entity enemy, int index, const Components::DamageData& damage,
                const Engine::Buffer<Engine::StatefulTriggerEvent>& contacts, Components::StatusData& status,
                double time);
    // The damage-taking entity of the first staying contact with a thing enemies attack (itself possibly
    // null); nothing when the enemy touches no such thing.
    std::optional<Engine::Entity> TouchedTarget(Engine::Entity enemy,
                                                const Engine::Buffer<Engine::StatefulTriggerEvent>& contacts) const;
    // Ends a jump in progress with its landing hit on the touched target.
    void LandOnContact(Engine::Entity enemy, int damage, Engine::Entity damageTarget);
    // Whether the enemy's attack is due in this step; takes the timer tick or the animation's attack moment.
    bool AttackDue(Engine::Entity enemy, Components::MonoData& mono, double time);
    // A level shot from the right shoot point at `damageTarget`, created at the start of the next frame.
    void ShootAt(Engine::Entity enemy, int index, Components::MonoData& mono, Engine::Entity damageTarget);
    // The bullet template and its speed; nothing, logged once, when the enemy's shooter data is missing.
    std::optional<std::pair<Engine::Entity, float>> ShotBullet(Engine::Entity enemy);

    Engine::EntityQuery* _enemies = nullptr;
    Engine::BeginInitializationEntityCommandBufferSystem* _beginInitialization = nullptr;
    // This step's buffer for contact shots, asked for on the first shot.
    Engine::EntityCommandBuffer* _shots = nullptr;
    bool _reportedMissingBullet = false;
};

} // namespace SharedECS::Systems
