#pragma once

#include "engine/ecs/System.h"

// Each fixed step, every trigger of a working agro fence ticks once its last tick lies a second or more in the
// past: the tick starts a new list of the enemies in contact (each once, whatever the contact's state; other
// bodies are passed over) and plays the trigger's effect when it gathered any. A list lives until the next
// tick, so a tick in the first of two fixed steps of a frame still reaches the late group's damage. Triggers
// switched off by the zone length (their object inactive) do not tick.
class AgroFenceHitSystem final : public Engine::System
{
public:
    static constexpr double kTickInterval = 1.0;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _triggers = nullptr;
};
