#pragma once

#include "engine/ecs/Entity.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <cstdint>

// Where a fence turret is in its life.
enum class FenceTurretState : int32_t
{
    notBuild = 0, // not built yet: it does nothing
    disabled = 1, // built, but a fence it stands on is destroyed
    normal = 2,   // built and working
};

// A turret on the fences: its three models (normal, upgraded, the mount), its state, which model it uses, the
// bullets, range, seconds between shots, shoot points and muzzle effects of both models, the turning factor
// per second and the simulation time of its last shot.
struct FenceTurretData
{
    Engine::Ref<Engine::MeshRenderer> normal;
    Engine::Ref<Engine::MeshRenderer> upgradedMesh;
    Engine::Ref<Engine::MeshRenderer> stick;
    FenceTurretState state = FenceTurretState::notBuild;
    bool upgraded = false;
    Engine::Entity normalBullet = Engine::Entity::Null;
    Engine::Entity upgradedBullet = Engine::Entity::Null;
    float distance = 0.0f;
    float fireRate = 0.0f;
    Engine::Ref<Engine::Transform> normalShootPoint;
    Engine::Ref<Engine::Transform> upgradedShootPoint;
    Engine::Ref<Engine::ParticleSystem> normalPS;
    Engine::Ref<Engine::ParticleSystem> upgradedPS;
    float rotationSpeed = 0.0f;
    double lastShootTime = 0.0;

    // Shows or hides each of the three models.
    void ShowModels(bool showNormal, bool showUpgraded, bool showStick) const;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(normalBullet);
        visit(upgradedBullet);
    }
};

// One fence a turret stands on; the turret stops while any of them is destroyed.
struct FenceTurretFence
{
    Engine::Entity fence = Engine::Entity::Null;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(fence);
    }
};
