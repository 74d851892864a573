#pragma once

#include "engine/ecs/System.h"

// Arms and blasts the mines. Every frame, a live mine is armed by any enemy within its radius (3D); in the
// first pass after its fuse has run out it deals its damage once to every enemy within the radius at that
// moment (none, if all have left) and is used up. Hits go through the one damage routine in turn, so many
// mines blasting on one enemy in a frame all count.
class MineHitSystem final : public Engine::System
{
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _mines = nullptr;
    Engine::EntityQuery* _enemies = nullptr;
};
