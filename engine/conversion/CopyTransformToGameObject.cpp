/*
 * Each update moves scene objects to where their entities are, reading LocalToWorld and writing
 * position and rotation but not scale.
 */
#include "engine/conversion/CopyTransformToGameObject.h"

#include "engine/conversion/SceneTransform.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"

#include <glm/gtc/quaternion.hpp>

namespace Engine
{

void CopyTransformToGameObjectSystem::OnCreate()
{
    _query = &GetQuery(QueryDesc().All<const CopyTransformToGameObject, const SceneTransform, const LocalToWorld>());
}

void CopyTransformToGameObjectSystem::OnUpdate()
{
    _query->ForEach(
        [](const SceneTransform& scene, const LocalToWorld& localToWorld)
        {
            // The entity can outlive its object, so the reference may come back empty.
            Transform* transform = scene.Value.Get();
            if (transform == nullptr)
                return;
            const glm::mat4& matrix = localToWorld.Value;
            // Normalizing takes the scale out, since quat_cast expects a pure rotation: an axis of
            // (0, 2, 0) becomes (0, 1, 0).
            glm::mat3 axes(glm::normalize(glm::vec3(matrix[0])), glm::normalize(glm::vec3(matrix[1])),
                           glm::normalize(glm::vec3(matrix[2])));
            transform->SetPosition(glm::vec3(matrix[3]));
            transform->SetRotation(glm::quat_cast(axes));
        });
}

} // namespace Engine
