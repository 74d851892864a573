#include "simulation/RotationSystem.h"

#include "engine/core/MathUtil.h"
#include "engine/core/ParallelFor.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "simulation/Components.h"
#include "simulation/Tags.h"

#include <algorithm>
#include <span>

namespace SharedECS::Systems
{

using namespace SharedECS::Components;

namespace
{
// Turns a thread takes at least when a crowd's turns are shared out.
constexpr size_t kTurnsPerRange = 512;
} // namespace

void RotationSystem::Rotate(glm::quat& rotation, glm::vec3 direction, float t)
{
    if (direction == glm::vec3(0.0f) || !Engine::Math::IsFinite(direction))
        return;
    glm::vec3 forward = glm::normalize(direction);
    // Looking straight up or down has no heading: turn towards the identity instead.
    bool vertical = forward.x == 0.0f && forward.z == 0.0f;
    glm::quat goal = vertical ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : Engine::Math::LookRotation(forward);
    glm::quat blended = Engine::Math::Slerp(rotation, goal, std::clamp(t, 0.0f, 1.0f));
    // Dropping x and z leaves a quaternion shorter than 1; renormalise so that callers always hold a
    // proper rotation. Nothing is left of a pure tilt (y and w both 0): keep the old rotation then.
    glm::quat yawOnly(blended.w, 0.0f, blended.y, 0.0f);
    float length = glm::length(yawOnly);
    if (!(length > Engine::Math::kEpsilon))
        return;
    rotation = yawOnly / length;
}

void RotationSystem::OnCreate()
{
    _query = &GetQuery(
        Engine::QueryDesc().All<const AimData, Engine::Rotation>().None<SharedECS::Tags::CopyTransformFromGO>());
}

void RotationSystem::OnUpdate()
{
    const float t = Time().DeltaTime * kTurnSpeed;
    // Each rotation depends on its own entity's data alone, so a crowd's turns are shared out over threads.
    _query->ForEachChunk(
        [&](Engine::ArchetypeChunk chunk)
        {
            const std::span<const AimData> aims = chunk.Get<const AimData>();
            const std::span<Engine::Rotation> rotations = chunk.Get<Engine::Rotation>();
            const std::span<const StatusData> statuses = chunk.TryGet<const StatusData>();
            Engine::ParallelFor(aims.size(), kTurnsPerRange,
                                [&](size_t begin, size_t end)
                                {
                                    for (size_t i = begin; i < end; ++i)
                                    {
                                        if (!statuses.empty() && statuses[i].stopRotate)
                                            continue;
                                        Rotate(rotations[i].Value, aims[i].aimDirection, t);
                                    }
                                });
        });
}

} // namespace SharedECS::Systems
