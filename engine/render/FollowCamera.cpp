/*
 * Moves the camera towards its follow target, then turns it to its look-at target, skipping either
 * half when that target is missing.
 */
#include "engine/render/FollowCamera.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Engine
{

void FollowCamera::LateUpdate()
{
    if (Transform* target = follow.Get())
    {
        const glm::vec3 wanted = target->position() + offset;
        const bool retargeted = follow != _placedFor;
        // Frame-rate independent smoothing: the same damping closes the same share of the gap per second.
        const float blend = retargeted || damping <= 0.0f ? 1.0f : 1.0f - std::exp(-Time::deltaTime() / damping);
        // With damping 0.2 and a 0.02 s frame, blend is 1 - exp(-0.1), about 0.095 of the gap.
        transform().SetPosition(glm::mix(transform().position(), wanted, blend));
        _placedFor = follow;
    }
    if (Transform* target = lookAt.Get())
    {
        // Uses the position set above; turning before moving would aim from the old place.
        const glm::vec3 direction = target->position() + lookAheadOffset - transform().position();
        // A near-zero direction defines no heading, so the rotation stays as it was.
        if (glm::length(direction) > Math::kEpsilon)
        {
            transform().SetRotation(Math::LookRotation(direction));
        }
    }
}

} // namespace Engine
