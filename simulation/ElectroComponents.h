#pragma once

// The electro turret and its charges: what the turret needs to aim and fire, and what a charge does where
// it bursts.

#include "engine/ecs/Entity.h"

namespace SharedECS::Components
{

// The electro turret: seconds between shots, targeting range, the time of its last shot, its turning factor
// per second, the child whose world matrix is the muzzle, and the child whose effects flash at each shot.
struct TurretData
{
    float fireRate = 0.0f;
    float distance = 0.0f;
    double lastShootTime = 0.0;
    float rotationSpeed = 0.0f;
    Engine::Entity shootPoint = Engine::Entity::Null;
    Engine::Entity muzzleFlash = Engine::Entity::Null;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(shootPoint);
        visit(muzzleFlash);
    }
};

// An electro charge: the effect template spawned where it bursts, the radius it stuns and the seconds the
// stun holds. The template carries the values of the levels bought; a charge keeps those it flew with.
struct ElectroBulletData
{
    Engine::Entity effect = Engine::Entity::Null;
    float radius = 0.0f;
    float actionTime = 0.0f;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(effect);
    }
};

} // namespace SharedECS::Components
