#pragma once

#include "engine/ecs/System.h"

namespace Engine
{

class BuildPhysicsWorldSystem;

// Runs one step of the entity physics world, of the world clock's delta (the fixed step inside the
// fixed-step group), with gravity 9.81 m/s² down. Contacts and events of the step describe where the
// bodies stood when it began. Registered after BuildPhysicsWorldSystem (see there for the order).
class StepPhysicsWorldSystem final : public System
{
public:
    FramePart ProfilePart() const override { return FramePart::Physics; }

protected:
    void OnUpdate() override;

private:
    bool _reportedMissingBuild = false;
};

// The world's build system, or nullptr with an error logged once per caller (`reported` remembers it).
BuildPhysicsWorldSystem* FindBuildPhysicsWorldSystem(const System& caller, bool& reported);

} // namespace Engine
