#pragma once

#include "engine/ecs/System.h"

namespace Engine
{

// After the step, writes each moving body's pose into its Translation and Rotation and its velocity into
// its PhysicsVelocity (each when the entity has it). Moving bodies are those with a PhysicsMass, dynamic
// or kinematic. Children (entities with a Parent) are placed by their parent and are not written.
// Registered after StepPhysicsWorldSystem (see BuildPhysicsWorldSystem for the order).
class ExportPhysicsWorldSystem final : public System
{
public:
    FramePart ProfilePart() const override { return FramePart::Physics; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    EntityQuery* _moving = nullptr;
    bool _reportedMissingBuild = false;
};

} // namespace Engine
