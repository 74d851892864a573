/*
 * Casts a ray through the mouse cursor and turns the target towards the point it meets. Update
 * derives a heading from that point, then blends towards it from _previousRotation, which carries
 * the last result between frames. The smoothing thus runs on this component's own state, seeded in
 * Start, and not on the target's current rotation.
 */
#include "flow/vfx/PlayerRotationController.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/ScenePhysics.h"
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cstdint>

namespace VFX::TestScene
{

namespace
{

// The normalised linear blend of two rotations along the short way round.
glm::quat Blend(glm::quat from, glm::quat to, float t)
{
    // A quaternion and its negation are the same rotation, so flipping one when the dot product is
    // negative changes the path of the blend but not its goal.
    if (glm::dot(from, to) < 0.0f)
    {
        to = -to;
    }
    return glm::normalize(from * (1.0f - t) + to * t);
}

} // namespace

std::optional<glm::vec3> PlayerRotationController::CursorPoint(int layers)
{
    const Engine::Camera* camera = Engine::Camera::main();
    const Engine::ScenePhysics* physics = Engine::ScenePhysics::Instance();
    if (camera == nullptr || physics == nullptr)
    {
        return std::nullopt;
    }
    // The cursor in normalised device coordinates (screen origin bottom-left, like OpenGL's), unprojected
    // onto the near and far planes.
    const glm::vec2 screen = Engine::Input::screenSize();
    // Maps pixels to the range -1 to 1: on a screen 1920 wide, x = 480 gives 0.25 * 2 - 1 = -0.5.
    const glm::vec2 ndc = Engine::Input::mousePosition() / screen * 2.0f - 1.0f;
    const glm::mat4 clipToWorld = glm::inverse(camera->projectionMatrix(screen.x / screen.y) * camera->viewMatrix());
    const glm::vec4 nearPoint = clipToWorld * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 farPoint = clipToWorld * glm::vec4(ndc, 1.0f, 1.0f);
    // Unprojecting leaves w different from 1 under perspective, so both points need dividing
    // before they are world positions.
    const glm::vec3 origin = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 end = glm::vec3(farPoint) / farPoint.w;
    Engine::CollisionFilter filter;
    filter.collidesWith = static_cast<uint32_t>(layers);
    const auto hit = physics->Raycast(origin, glm::normalize(end - origin), glm::length(end - origin), filter, false);
    if (!hit)
    {
        return std::nullopt;
    }
    return hit->point;
}

void PlayerRotationController::Start()
{
    _previousRotation = transform().rotation();
    _targetRotation = _previousRotation;
    _interpolatedRotation = _previousRotation;
}

void PlayerRotationController::Update()
{
    const glm::vec3 point = CursorPoint(raycastLayers).value_or(glm::vec3(0.0f));
    const glm::vec3 own = transform().position();
    _targetForwardVector = glm::vec3(point.x - own.x, 0.0f, point.z - own.z);
    // Right under the player there is no way to face: keep facing where it was heading.
    if (glm::length(_targetForwardVector) > 1e-4f)
    {
        _targetRotation = Engine::Math::LookRotation(_targetForwardVector, glm::vec3(0.0f, 1.0f, 0.0f));
    }
    // At 60 frames a second the share is 20 / 60, a third of the remaining turn, so the motion
    // slows as it nears the goal; frames of 0.05 s or longer finish it at once.
    _interpolatedRotation =
        Blend(_previousRotation, _targetRotation, std::min(1.0f, ROTATION_LERP_T * Engine::Time::deltaTime()));
    _previousRotation = _interpolatedRotation;
    if (target)
    {
        target->SetRotation(_interpolatedRotation);
    }
}

} // namespace VFX::TestScene
