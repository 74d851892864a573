#pragma once

// Internal to engine/physics: ray casts through a Bullet collision world whose objects are PhysicsBody.
#include "engine/physics/PhysicsWorld.h"

#include <optional>
#include <vector>

class btCollisionWorld;

namespace Engine::PhysicsRayCast
{

std::optional<RaycastHit> Closest(const btCollisionWorld& world, glm::vec3 from, glm::vec3 to,
                                  const CollisionFilter& filter);

// Nearest first, one hit per body; equal fractions are ordered by id so the order never depends on
// Bullet's traversal.
std::vector<RaycastHit> All(const btCollisionWorld& world, glm::vec3 from, glm::vec3 to, const CollisionFilter& filter);

} // namespace Engine::PhysicsRayCast
