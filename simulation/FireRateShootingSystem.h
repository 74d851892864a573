#pragma once

#include "engine/ecs/Entity.h"
#include "engine/ecs/System.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>

namespace Engine
{
class EntityCommandBuffer;
class EntityCommandBufferSystem;
} // namespace Engine

namespace Characters
{
struct CharacterWeapon;
}

namespace Characters::MachineGun
{
struct FireAngleData;
struct FireRateData;
struct WeaponBullet;
} // namespace Characters::MachineGun

namespace SharedECS::Systems
{

// Fires every weapon entity whose owner has a live target: at its fire rate, a volley of bullets from the
// owner's muzzle for that hand, fanned over the weapon's spread, and the owner's shot flag for that hand (the
// bridge plays the muzzle effects). Each volley restarts the interval from its own frame, so frames that come
// late are not made up. Bullets are recorded into the begin-initialisation buffer and appear at the start of
// the next frame.
//
// The spread of bullet i is drawn from a generator seeded for the index seed + i, with one seed per update
// shared by every weapon, so weapons that fire in the same update fan out alike.
//
// A shot needs a direction: a target straight above or below the muzzle (or on it) gives none on the ground
// plane, so the weapon holds its fire without using its fire time, and no bullet ever gets an undefined
// velocity. Runs on the main thread after the hero's aim, and only once the hero is ready.
class FireRateShootingSystem final : public Engine::System
{
public:
    // Seeds of an update are drawn from [kFirstSeed, kLastSeed].
    static constexpr int32_t kFirstSeed = 1;
    static constexpr int32_t kLastSeed = 999;

    // The yaw in degrees, in [-angle / 2, angle / 2), of bullet `bulletIndex` of a volley fired under `seed`.
    static float SpreadAngle(uint32_t seed, int32_t bulletIndex, float angle);
    // The unit direction from `shootPoint` to `aimPoint`, flattened onto the ground plane unless the target
    // keeps its height (an aim offset). Nothing when there is no such direction.
    static std::optional<glm::vec3> ShotDirection(glm::vec3 shootPoint, glm::vec3 aimPoint, bool keepHeight);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    // What one update shares between its weapons.
    struct Volley
    {
        double now = 0.0;
        uint32_t seed = 0;
        Engine::EntityCommandBuffer* bullets = nullptr; // asked for at the first bullet
    };

    void TryFire(Volley& volley, const Characters::MachineGun::WeaponBullet& gun,
                 const Characters::CharacterWeapon& hand, const Characters::MachineGun::FireAngleData& spread,
                 Characters::MachineGun::FireRateData& rate);
    // Where the owner's target is to be hit and whether the shot keeps the height difference; nothing when the
    // target is gone or has no position.
    std::optional<glm::vec3> AimPoint(Engine::Entity target, bool& keepHeight) const;
    void SpawnVolley(Volley& volley, const Characters::MachineGun::WeaponBullet& gun, float angle, glm::vec3 shootPoint,
                     glm::vec3 direction);

    Engine::EntityQuery* _weapons = nullptr;
    Engine::EntityCommandBufferSystem* _bulletBuffers = nullptr; // start of the next frame
};

} // namespace SharedECS::Systems
