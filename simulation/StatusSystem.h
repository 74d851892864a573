#pragma once

#include "engine/ecs/System.h"

namespace SharedECS::Systems
{

// Recomputes each frame which characters may not move, turn or count time: an electro stun stops all
// three, a special shot and an attack stop the movement, a jump replaces the speed by the jump speed.
// Also ends the knock-back's suspension of the speed limit after `kVelClampPause` seconds.
class StatusSystem final : public Engine::System
{
public:
    static constexpr float kVelClampPause = 1.5f;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _query = nullptr;
};

} // namespace SharedECS::Systems
