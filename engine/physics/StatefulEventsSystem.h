#pragma once

#include "engine/ecs/System.h"

namespace Engine
{

// After the step, fills the event buffers of every entity that has them: its Buffer<StatefulTriggerEvent>
// and Buffer<StatefulCollisionEvent> hold exactly the events of the latest step (Enter, Stay, Exit), with
// `entityA` the buffer's owner and `entityB` the other body, ordered by the other entity. An entity without
// a body gets empty buffers. Game systems that read the events run after this one in the fixed-step group
// (see BuildPhysicsWorldSystem for the order).
class StatefulEventsSystem final : public System
{
public:
    FramePart ProfilePart() const override { return FramePart::Physics; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    EntityQuery* _triggerOwners = nullptr;
    EntityQuery* _collisionOwners = nullptr;
    bool _reportedMissingBuild = false;
};

} // namespace Engine
