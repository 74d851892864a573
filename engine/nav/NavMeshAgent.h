#pragma once

#include "engine/content/Fields.h"
#include "engine/nav/NavAgentMotion.h"
#include "engine/scene/Behaviour.h"

#include <glm/glm.hpp>

#include <optional>

namespace Engine
{

// Walks its object along paths of the current NavMeshSurface. Every frame, after the other behaviours'
// Update (so a destination set there is walked in the same frame), it plans when the destination, the
// mesh or the object's position (moved by someone else) changed, then moves the object's transform by the
// frame time and, with `updateRotation`, turns it towards where it walks (see NavAgentMotion for the
// motion). A disabled agent stands still and reports no velocity; `isStopped` holds it in place and keeps
// its path, so clearing it walks on.
class NavMeshAgent final : public Behaviour
{
public:
    static constexpr int kExecutionOrder = 10000;

    float speed = 3.5f;          // m/s
    float acceleration = 8.0f;   // m/s², for speeding up and braking
    float angularSpeed = 120.0f; // degrees per second
    float stoppingDistance = 0.0f;
    bool updateRotation = true;
    bool isStopped = false;

    // A character's template tunes its walk; an agent never starts stopped.
    OUTPOST_FIELDS(NavMeshAgent, OUTPOST_FIELD(speed, AtLeast(0)), OUTPOST_FIELD(acceleration, AtLeast(0)),
                   OUTPOST_FIELD(angularSpeed, AtLeast(0)), OUTPOST_FIELD(stoppingDistance, AtLeast(0)),
                   OUTPOST_FIELD(updateRotation));

    // Walks to `target` from the next update on. False (with a warning) when there is no navigation
    // mesh to walk; the destination is kept for when one is built.
    bool SetDestination(glm::vec3 target);
    std::optional<glm::vec3> destination() const { return _motion.destination; }
    // Drops the destination and the path; the agent halts.
    void ResetPath() { _motion.ResetPath(); }

    glm::vec3 velocity() const { return isActiveAndEnabled() ? _motion.velocity : glm::vec3(0.0f); }
    // Along the path, 0 without one.
    float remainingDistance() const { return _motion.remainingDistance; }
    bool hasPath() const { return _motion.hasPath; }
    bool pathPending() const { return _motion.pathPending; }
    NavPathStatus pathStatus() const { return _motion.pathStatus; }

    int ExecutionOrder() const override { return kExecutionOrder; }

protected:
    void OnDisable() override;
    void Update() override;

private:
    void CopySettings();

    NavAgentMotion _motion;
    std::optional<glm::vec3> _placedPosition; // where the agent last put its object
    bool _reportedNoMesh = false;
};

} // namespace Engine
