#pragma once

#include "engine/ecs/System.h"

namespace Engine
{
class EntityQuery;
}

class SoldierSystem;

// Frees the post of every soldier at or below zero health, in the frame the damage handling removes it (it
// runs just before), so a waiting soldier takes the post at its next update. The dead soldier then holds no
// post. Nothing without posts.
class SoldierDeathSystem final : public Engine::System
{
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _soldiers = nullptr;
    SoldierSystem* _soldierSystem = nullptr;
};
