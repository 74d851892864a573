#pragma once

#include "engine/ecs/System.h"

#include <glm/gtc/quaternion.hpp>

// Swings the gates' leaves each fixed step, before the physics world is built from them: toward open while
// the hero is within the gate's distance of the gate building, toward closed otherwise, and shut at once
// while the building is destroyed. A leaf whose health object has no health counts as standing. Registered
// to run only while the level is in play, so leaves keep still before the hero is ready and once the level is
// decided.
class GatesSystem final : public Engine::System
{
public:
    // The spherical blend from `from` toward `to` by `t`, clamped to [0, 1] so a leaf never swings past its
    // target: the shorter way round (the target negated when the dot product is negative), and a normalised
    // linear blend when the two are nearly the same (dot at or above 0.9995), where the arc's sine vanishes.
    static glm::quat Slerp(glm::quat from, glm::quat to, float t);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _leaves = nullptr;
};
