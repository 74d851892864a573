/*
 * Carries poses one way, from scene objects to entities. For each matching entity OnUpdate
 * resolves the scene reference, Read takes the world pose, and Write stores it as translation,
 * rotation and matrix.
 */
#include "simulation/CopyTransformFromGOSystem.h"

#include "engine/conversion/SceneTransform.h"
#include "engine/ecs/EntityQuery.h"
#include "engine/ecs/Transforms.h"
#include "engine/scene/Transform.h"
#include "simulation/Tags.h"

namespace SharedECS::Systems
{

void CopyTransformFromGOSystem::OnCreate()
{
    // An entity missing any one of these five components is not matched, so its pose is left
    // alone.
    _query = &GetQuery(Engine::QueryDesc()
                           .All<const SharedECS::Tags::CopyTransformFromGO, const Engine::SceneTransform,
                                Engine::Translation, Engine::Rotation, Engine::LocalToWorld>());
}

void CopyTransformFromGOSystem::OnUpdate()
{
    // Reading a scene object's pose touches no entity, so one pass reads and writes each entity in turn.
    _query->ForEach(
        [](const Engine::SceneTransform& scene, Engine::Translation& translation, Engine::Rotation& rotation,
           Engine::LocalToWorld& localToWorld)
        {
            if (const Engine::Transform* transform = scene.Value.Get())
            {
                Write(Read(*transform), translation, rotation, localToWorld);
            }
        });
}

CopyTransformFromGOSystem::TransformStash CopyTransformFromGOSystem::Read(const Engine::Transform& transform)
{
    return {transform.position(), transform.rotation()};
}

void CopyTransformFromGOSystem::Write(const TransformStash& pose, Engine::Translation& translation,
                                      Engine::Rotation& rotation, Engine::LocalToWorld& localToWorld)
{
    // All three components are written together, so code that reads only the matrix sees the same
    // pose.
    translation.Value = pose.position;
    rotation.Value = pose.rotation;
    glm::mat4 matrix = glm::mat4_cast(pose.rotation);
    // glm matrices are column-major, so column 3 holds the translation: position (2, 0, 5) makes
    // it (2, 0, 5, 1).
    matrix[3] = glm::vec4(pose.position, 1.0f);
    localToWorld.Value = matrix;
}

} // namespace SharedECS::Systems
