/*
 * Moves one agent's pose along a planned path in time steps. Step is the entry point: it plans
 * when an input changed, lets Advance choose a speed and walk the corners, turns the agent to the
 * resulting velocity, then records the position and the distance left. _nextCorner is the shared
 * cursor: Plan rewinds it, MoveAlongPath moves it on and PathDistanceLeft measures from it, so it
 * must match _path.
 */
#include "engine/nav/NavAgentMotion.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

namespace
{

// Below this speed the agent keeps its heading rather than turning to noise.
constexpr float kTurnMinSpeed = 1e-3f;

glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees)
{
    // q and -q are the same rotation, so the absolute dot product measures the shorter way round.
    // The cap at 1 keeps rounding from pushing acos out of its domain.
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(from, to)));
    const float degrees = glm::degrees(2.0f * std::acos(cosHalf));
    if (degrees <= maxDegrees)
    {
        return to;
    }
    // With 90 degrees to go and 12 allowed (120 degrees per second for 0.1 s), this covers 12/90
    // of the arc.
    return Math::Slerp(from, to, std::max(0.0f, maxDegrees) / degrees);
}

} // namespace

void NavAgentMotion::Step(const NavMesh& mesh, float dt)
{
    if (!enabled)
    {
        velocity = glm::vec3(0.0f);
        return;
    }
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.0f))
    {
        return;
    }
    if (!destination)
    {
        ResetPath();
        return;
    }
    if (NeedsPlan(mesh))
    {
        Plan(mesh);
    }
    if (hasPath && !isStopped)
    {
        Advance(dt);
    }
    else
    {
        velocity = glm::vec3(0.0f);
    }
    if (updateRotation)
    {
        Turn(dt);
    }
    // Recorded after the agent's own move, so that walking does not look to NeedsPlan like a move
    // by someone else.
    _positionAfterStep = position;
    remainingDistance = hasPath ? PathDistanceLeft() : 0.0f;
}

void NavAgentMotion::ResetPath()
{
    destination.reset();
    _plannedDestination.reset();
    _path = NavPath{};
    _nextCorner = 0;
    hasPath = false;
    pathStatus = NavPathStatus::Invalid;
    velocity = glm::vec3(0.0f);
    remainingDistance = 0.0f;
}

bool NavAgentMotion::NeedsPlan(const NavMesh& mesh) const
{
    return destination != _plannedDestination || mesh.Generation() != _plannedGeneration ||
           position != _positionAfterStep;
}

void NavAgentMotion::Plan(const NavMesh& mesh)
{
    if (!mesh.IsBuilt())
    {
        Log::Warning("NavAgentMotion: no navigation mesh is built; the agent stays where it is");
    }
    _path = mesh.FindPath(position, *destination);
    _nextCorner = 0; // the first corner is the start pulled onto the mesh
    // Recorded even when the search failed, so the same hopeless search is not repeated until the
    // destination, mesh or position changes.
    _plannedDestination = destination;
    _plannedGeneration = mesh.Generation();
    hasPath = _path.status != NavPathStatus::Invalid;
    pathStatus = _path.status;
}

// Speeds up by `acceleration`, never faster than lets it brake to a halt at the stopping point, and
// never past that point.
void NavAgentMotion::Advance(float dt)
{
    const float toStop = PathDistanceLeft() - stoppingDistance;
    if (toStop <= 0.0f)
    {
        velocity = glm::vec3(0.0f);
        return;
    }
    // Braking from v needs v² / 2a of path: at 8 m/s² with 0.25 m left the limit is 2 m/s.
    const float brakingLimit = std::sqrt(2.0f * std::max(acceleration, 0.0f) * toStop);
    const float targetSpeed = std::min(std::max(speed, 0.0f), brakingLimit);
    const float newSpeed = Math::MoveTowards(glm::length(velocity), targetSpeed, std::max(acceleration, 0.0f) * dt);
    const float travel = std::min(newSpeed * dt, toStop);
    const glm::vec3 direction = MoveAlongPath(travel);
    velocity = travel < toStop ? direction * newSpeed : glm::vec3(0.0f);
}

// Moves `distance` along the corners and returns the direction of the last stretch walked.
glm::vec3 NavAgentMotion::MoveAlongPath(float distance)
{
    glm::vec3 direction(0.0f);
    // One step can pass several corners: with 0.5 m to walk and the next corner 0.3 m away, the
    // agent lands on it and spends the other 0.2 m towards the one after.
    while (_nextCorner < _path.corners.size())
    {
        const glm::vec3 toCorner = _path.corners[_nextCorner] - position;
        const float length = glm::length(toCorner);
        if (length > 0.0f)
        {
            direction = toCorner / length;
        }
        if (length > distance)
        {
            position += direction * distance;
            break;
        }
        position = _path.corners[_nextCorner];
        distance -= length;
        ++_nextCorner;
    }
    return direction;
}

void NavAgentMotion::Turn(float dt)
{
    const glm::vec3 flat(velocity.x, 0.0f, velocity.z);
    if (glm::length(flat) < kTurnMinSpeed)
    {
        return;
    }
    rotation = RotateTowards(rotation, Math::LookRotation(flat), angularSpeed * dt);
}

float NavAgentMotion::PathDistanceLeft() const
{
    if (_nextCorner >= _path.corners.size())
    {
        return 0.0f;
    }
    float distance = glm::distance(position, _path.corners[_nextCorner]);
    for (size_t i = _nextCorner + 1; i < _path.corners.size(); ++i)
    {
        distance += glm::distance(_path.corners[i - 1], _path.corners[i]);
    }
    return distance;
}

} // namespace Engine
