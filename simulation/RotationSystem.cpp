#include "simulation/RotationSystem.h"

#include "engine/core/MathUtil.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "simulation/Components.h"
#include "simulation/Tags.h"

#include <algorithm>

namespace SharedECS::Systems
{

using namespace SharedECS::Components;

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
    Engine::EntityManager& entities = Entities();
    float t = Time().DeltaTime * kTurnSpeed;
    _query->ForEach(
        [&](Engine::Entity entity, const AimData& aim, Engine::Rotation& rotation)
        {
            const StatusData* status = entities.TryGet<StatusData>(entity);
            if (status && status->stopRotate)
                return;
            Rotate(rotation.Value, aim.aimDirection, t);
        });
}

} // namespace SharedECS::Systems
