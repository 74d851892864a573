/*
 * Aims the camera after the base follow step, so the direction starts from the position that step
 * left.
 */
#include "flow/SceneFollowCamera.h"

#include "engine/core/MathUtil.h"

#include <glm/geometric.hpp>

void SceneFollowCamera::LateUpdate()
{
    FollowCamera::LateUpdate();
    const Engine::Transform* target = lookAt.Get();
    if (target == nullptr)
    {
        return;
    }
    const glm::vec3 direction = target->position() + lookAheadOffset - transform().position();
    // A near-zero direction gives no usable rotation, so the current one stays.
    if (glm::length(direction) > Engine::Math::kEpsilon)
    {
        transform().SetRotation(Engine::Math::LookRotation(direction));
    }
}
