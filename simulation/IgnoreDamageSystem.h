#pragma once

#include "engine/ecs/System.h"

namespace SharedECS::Systems
{

// The level-wide damage switch: when `ignore` changes, every damage receiver existing at that moment takes
// the new value as its `IgnoreDamage.ignore`. Frames without a change touch nothing, so receivers created
// later keep their own value. Main thread.
class IgnoreDamageSystem final : public Engine::System
{
public:
    // The wanted value; set and cleared by the nuke drop through the running system.
    bool ignore = false;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _query = nullptr;
    bool _lastIgnore = false;
};

} // namespace SharedECS::Systems
