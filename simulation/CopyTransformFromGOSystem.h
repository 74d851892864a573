#pragma once

#include "engine/ecs/System.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine
{
class Transform;
struct LocalToWorld;
struct Rotation;
struct Translation;
} // namespace Engine

namespace SharedECS::Systems
{

// Copies the world pose of scene objects that are moved on the scene side (an agent walking a navigation
// mesh, an object under a scene animation) into their entities, for entities tagged CopyTransformFromGO that
// kept their object (converted with the objects injected). The entity's translation, rotation and world
// matrix (unit scale) become the object's world position and rotation of this frame. An entity whose object
// has been destroyed keeps its last pose.
class CopyTransformFromGOSystem final : public Engine::System
{
public:
    // One object's world pose as read this frame.
    struct TransformStash
    {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    static TransformStash Read(const Engine::Transform& transform);
    static void Write(const TransformStash& pose, Engine::Translation& translation, Engine::Rotation& rotation,
                      Engine::LocalToWorld& localToWorld);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _query = nullptr;
};

} // namespace SharedECS::Systems
