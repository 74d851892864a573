#pragma once

#include "engine/nav/NavMesh.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine
{

// One agent walking the paths of a NavMesh, without any scene: its owner copies the pose to and from
// its object around Step. The agent accelerates up to `speed`, brakes so that it halts `stoppingDistance`
// before the end of its path (along the path), and turns towards where it moves. Paths are planned inside
// Step, whenever the destination, the mesh or the agent's position (moved by someone else) changed.
struct NavAgentMotion
{
    // Set by the owner.
    std::optional<glm::vec3> destination; // none: the agent halts
    float speed = 3.5f;                   // m/s
    float acceleration = 8.0f;            // m/s², for speeding up and braking
    float angularSpeed = 120.0f;          // degrees per second
    float stoppingDistance = 0.0f;
    bool updateRotation = true; // turn the agent towards its motion
    bool isStopped = false;     // hold still at once, keeping the path
    bool enabled = true;        // a disabled agent neither plans nor moves

    // The pose, advanced by Step. Writing `position` moves the agent; its path is planned anew from there.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    // Reported by Step.
    glm::vec3 velocity{0.0f};
    float remainingDistance = 0.0f; // along the path, 0 without one
    bool hasPath = false;
    bool pathPending = false; // paths are planned within Step, never left waiting
    NavPathStatus pathStatus = NavPathStatus::Invalid;

    // Plans if needed, then moves and turns the agent by `dt` seconds.
    void Step(const NavMesh& mesh, float dt);

    // Drops the destination and the path; the agent halts.
    void ResetPath();

    const std::vector<glm::vec3>& Corners() const { return _path.corners; }

private:
    bool NeedsPlan(const NavMesh& mesh) const;
    void Plan(const NavMesh& mesh);
    void Advance(float dt);
    glm::vec3 MoveAlongPath(float distance);
    void Turn(float dt);
    float PathDistanceLeft() const;

    NavPath _path;
    size_t _nextCorner = 0;
    std::optional<glm::vec3> _plannedDestination;
    glm::vec3 _positionAfterStep{0.0f};
    uint32_t _plannedGeneration = 0;
};

} // namespace Engine
