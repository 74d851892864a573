#pragma once

#include "engine/ecs/System.h"

// Every frame, deals each agro fence's damage once to every enemy its triggers' last tick gathered and has
// not yet hurt (enemies that ignore damage are spared). It runs after the deaths of the frame, so its hits
// reach the health bars in the next frame.
class AgroFenceDamageSystem final : public Engine::System
{
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _triggers = nullptr;
};
