#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine
{
class EntityCommandBuffer;
class EntityManager;
} // namespace Engine

struct ShopZoneData;

// The base of every zone controller the hero stands in: the shop zones and the ground bonus zones. The zone
// system calls one of the two operations for the zone each frame it updates it; nothing else calls them.
class BasePlayerInTrigger : public Engine::Behaviour
{
public:
    // When set, the zone system calls PlayerInTrigger as soon as the hero stands in the zone: it neither waits
    // the zone's stand-still time nor pauses for a held joystick.
    bool ignoreSystemTimer() const { return _ignoreSystemTimer; }

    // The zone has no contact at all this frame.
    virtual void PlayerNotInTrigger(float /*deltaTime*/) {}
    // The hero stands in the zone and has waited long enough (or need not wait). `ecb` is played back at the
    // start of the next frame; `manager` is the zone's entity manager; `zone` is the zone's component, whose
    // changes the system keeps.
    virtual void PlayerInTrigger(float deltaTime, Engine::EntityCommandBuffer& ecb, Engine::EntityManager& manager,
                                 ShopZoneData& zone) = 0;

protected:
    bool _ignoreSystemTimer = false;
};
