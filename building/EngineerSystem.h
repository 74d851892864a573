#pragma once

#include "engine/ecs/Entity.h"
#include "engine/ecs/System.h"

#include <glm/vec3.hpp>

#include <optional>
#include <span>

namespace Engine
{
class EntityManager;
class EntityQuery;
} // namespace Engine

struct AgentData;
struct EngineerData;

// Keeps each engineer's claim valid, holds a working engineer still facing its building, and sends a searching
// engineer to the building it chooses, choosing again at most once a second. Runs in the initialisation group.
class EngineerSystem final : public Engine::System
{
public:
    static constexpr float kChoiceSeconds = 1.0f;

    // The building a searching engineer at `position` works on next, in list order: damaged buildings (below
    // full health) that no live engineer works on; a higher priority than the best so far wins, else a nearer
    // one (squared 3D distance), so a building taken later in the list can lower the best priority. Its
    // position, or nothing when no building needs work.
    static std::optional<glm::vec3> Choose(std::span<const Engine::Entity> buildings, glm::vec3 position,
                                           const Engine::EntityManager& entities);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Update(Engine::Entity engineer, glm::vec3 position, AgentData& agent, EngineerData& data,
                std::span<const Engine::Entity> buildings, float now);

    Engine::EntityQuery* _engineers = nullptr;
    Engine::EntityQuery* _buildings = nullptr;
};
