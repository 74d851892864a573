#pragma once

#include "engine/ecs/System.h"

#include <glm/vec3.hpp>

#include <optional>

namespace Engine
{
class EntityQuery;
}

// Walks the ally beside the hero and turns her to her target: her clips follow her target and speed, her
// agent turns her along her path only while she has no target, and every kReplanSeconds at most, while she
// is at least her following distance from the hero, she walks to the nearest point of the circle of that
// radius around the hero. Runs only while the level is in play (registered so).
class AllyGirlMovementSystem final : public Engine::System
{
public:
    static constexpr double kReplanSeconds = 0.5;
    static constexpr float kTurnSpeed = 10.0f;
    static constexpr float kRunSpeed = 0.1f;

    // Where she walks from `position` to keep `playerOffset` from the hero at `heroPosition`: nothing while she
    // is nearer than that, or when she stands exactly on the hero (no direction to keep her distance along).
    static std::optional<glm::vec3> FollowPoint(glm::vec3 position, glm::vec3 heroPosition, float playerOffset);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _allies = nullptr;
};
