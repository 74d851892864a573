#include "engine/render/Camera.h"

#include "engine/render/ActiveList.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine
{

Camera* Camera::main()
{
    const std::vector<Camera*>& cameras = Detail::ActiveList<Camera>::Items();
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::UpdateView()
{
    VirtualCamera* live = VirtualCamera::Live();
    if (live == nullptr)
    {
        return;
    }
    transform().SetPosition(live->transform().position());
    transform().SetRotation(live->transform().rotation());
}

glm::mat4 Camera::viewMatrix() const
{
    // The game's frame has +Z forward; OpenGL's view space looks down -Z, so the camera's Z axis is flipped
    // after undoing its pose (scale is ignored: a scaled camera must not distort the picture).
    const glm::mat4 pose =
        glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix(float aspect) const
{
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

void Camera::OnEnable()
{
    Detail::ActiveList<Camera>::Add(this);
}

void Camera::OnDisable()
{
    Detail::ActiveList<Camera>::Remove(this);
}

} // namespace Engine
