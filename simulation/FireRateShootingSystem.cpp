/*
 * Fires the volleys of every weapon entity in one pass on the main thread. OnUpdate fixes one time
 * and one seed in a Volley, then TryFire takes each weapon through its checks: a weapon in hand,
 * an owner with aim and mailbox, a target with a position, an elapsed interval and a usable
 * direction. The weapon's state changes only after the last check passes, so a refused shot costs
 * nothing. SpawnVolley then records the bullets into a command buffer that all weapons of the
 * update share.
 */
#include "simulation/FireRateShootingSystem.h"

#include "engine/core/Random.h"
#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "simulation/Components.h"
#include "simulation/EnemyTargetComponents.h"
#include "simulation/EntitySpawner.h"
#include "simulation/WeaponComponents.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace SharedECS::Systems
{
using namespace SharedECS::Components;
using namespace Characters::MachineGun;
using Characters::CharacterWeapon;

float FireRateShootingSystem::SpreadAngle(uint32_t seed, int32_t bulletIndex, float angle)
{
    // The result depends only on the sum and the angle, so equal inputs give equal spread. With
    // seed 7, bullet 2 draws from index 9; an angle of 30 keeps its yaw within [-15, 15).
    Engine::Random random = Engine::Random::CreateFromIndex(seed + static_cast<uint32_t>(bulletIndex));
    return random.NextFloat(-angle / 2.0f, angle / 2.0f);
}

std::optional<glm::vec3> FireRateShootingSystem::ShotDirection(glm::vec3 shootPoint, glm::vec3 aimPoint,
                                                               bool keepHeight)
{
    glm::vec3 offset = aimPoint - shootPoint;
    if (!keepHeight)
    {
        offset.y = 0.0f;
    }
    const float length = glm::length(offset);
    // Written as a negated comparison so that a NaN length is refused too; a plain `length <= 0`
    // would let it through to the division.
    if (!(length > 0.0f) || !std::isfinite(length))
    {
        return std::nullopt;
    }
    return offset / length;
}

void FireRateShootingSystem::OnCreate()
{
    _weapons = &GetQuery<const WeaponBullet, const CharacterWeapon, const FireAngleData, FireRateData>();
    _bulletBuffers = &GetWorld().GetOrCreateSystem<Engine::BeginInitializationEntityCommandBufferSystem>();
}

void FireRateShootingSystem::OnUpdate()
{
    // 1.
    Volley volley;
    volley.now = Time().ElapsedTime;
    // The upper bound is exclusive, hence the + 1 that lets kLastSeed be drawn.
    volley.seed = static_cast<uint32_t>(Engine::GlobalRandom::Range(kFirstSeed, kLastSeed + 1));
    _weapons->ForEach([&](const WeaponBullet& gun, const CharacterWeapon& hand, const FireAngleData& spread,
                          FireRateData& rate) { TryFire(volley, gun, hand, spread, rate); });
}

void FireRateShootingSystem::TryFire(Volley& volley, const WeaponBullet& gun, const CharacterWeapon& hand,
                                     const FireAngleData& spread, FireRateData& rate)
{
    // 2.
    if (hand.selected == CharacterWeaponType::none)
    {
        return;
    }
    // 3. Without a target (or an owner to read it from) nothing is fired and nothing is used.
    Engine::EntityManager& entities = Entities();
    const AimData* aim = entities.TryGet<AimData>(hand.aimDataEntity);
    MonoData* mono = entities.TryGet<MonoData>(hand.aimDataEntity);
    if (aim == nullptr || mono == nullptr)
    {
        return;
    }
    bool keepHeight = false;
    const std::optional<glm::vec3> aimPoint = AimPoint(aim->target, keepHeight);
    if (!aimPoint)
    {
        return;
    }
    // 4.
    if (volley.now < rate.lastShootTime + rate.fireRate)
    {
        return;
    }
    // 5.-7. Checked before the fire time is used: a shot without a direction is no shot.
    const glm::vec3 shootPoint = hand.right ? mono->shootPointR : mono->shootPointL;
    const std::optional<glm::vec3> direction = ShotDirection(shootPoint, *aimPoint, keepHeight);
    if (!direction)
    {
        return;
    }
    // fireRate is the interval between volleys, not a frequency. With 0.5 and a last shot at 10.0,
    // a frame at 10.6 fires and the next volley is due at 11.1, not 11.0.
    rate.lastShootTime = volley.now;
    // 8.-9.
    SpawnVolley(volley, gun, spread.angle, shootPoint, *direction);
    // 10.
    (hand.right ? mono->shotFiredR : mono->shotFiredL) = true;
}

std::optional<glm::vec3> FireRateShootingSystem::AimPoint(Engine::Entity target, bool& keepHeight) const
{
    // A root's translation is this frame's position; a child's world matrix is the only world position it has.
    const Engine::EntityManager& entities = Entities();
    glm::vec3 position;
    const Engine::LocalToWorld* localToWorld = entities.TryGet<Engine::LocalToWorld>(target);
    const Engine::Translation* translation = entities.TryGet<Engine::Translation>(target);
    if (entities.Has<Engine::Parent>(target) && localToWorld != nullptr)
    {
        position = localToWorld->Position();
    }
    else if (translation != nullptr)
    {
        position = translation->Value;
    }
    else if (localToWorld != nullptr)
    {
        position = localToWorld->Position();
    }
    else
    {
        return std::nullopt; // gone, or nothing with a place in the world
    }
    // The component does two things: its offset moves the aim point, and its mere presence, even
    // with a zero offset, makes the shot keep the height difference.
    const auto* aimOffset = entities.TryGet<Enemies::Components::OverrideBulletTarget>(target);
    keepHeight = aimOffset != nullptr;
    return aimOffset != nullptr ? position + aimOffset->offset : position;
}

void FireRateShootingSystem::SpawnVolley(Volley& volley, const WeaponBullet& gun, float angle, glm::vec3 shootPoint,
                                         glm::vec3 direction)
{
    if (gun.bulletAmount <= 0 || gun.bullet == Engine::Entity::Null)
    {
        return;
    }
    // A template without bullet data is authored wrong; its bullets are spawned where they are, unmoving.
    const BulletData* bullet = Entities().TryGet<BulletData>(gun.bullet);
    const float speed = bullet != nullptr ? bullet->speed : 0.0f;
    if (volley.bullets == nullptr)
    {
        // Created once per update and kept in the volley, so later weapons reuse it and an update
        // without bullets creates no buffer.
        volley.bullets = &_bulletBuffers->CreateCommandBuffer();
    }
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    for (int32_t i = 0; i < gun.bulletAmount; ++i)
    {
        const float yaw = SpreadAngle(volley.seed, i, angle);
        // Turning about +Y leaves the vertical part alone, so a height-keeping shot fans out
        // without changing its slope. The direction has unit length, so each bullet's velocity has
        // length `speed`.
        const glm::vec3 velocity = glm::angleAxis(glm::radians(yaw), up) * direction * speed;
        EntitySpawner::SpawnBullet(gun.bullet, *volley.bullets, shootPoint, velocity);
    }
}

} // namespace SharedECS::Systems
