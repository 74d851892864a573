#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace Engine
{

// A perspective camera at its object's transform, looking along +Z with +Y up. The renderer draws from the
// main camera, and first moves it to the pose of the live virtual camera, if any (UpdateView), so a follow
// camera or a cut-scene pose steers it. Game code that reads the camera's pose during a frame sees the pose
// of the previous frame's drawing. Content authors its lens and clear colour.
class Camera : public Behaviour
{
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};

    OUTPOST_FIELDS(Camera, OUTPOST_FIELD(fieldOfView, Between(1, 179)), OUTPOST_FIELD(nearClipPlane, Above(0)),
                   OUTPOST_FIELD(farClipPlane, Above(0)), OUTPOST_FIELD(clearColor));

    // The camera the game is seen through: the first enabled camera on an active object, in the order they
    // became so; nullptr when there is none.
    static Camera* main();

    // Moves this camera's transform to the pose of the live virtual camera; without one it stays where it is.
    void UpdateView();

    // World to view space in OpenGL's convention (the camera looks down -Z there).
    glm::mat4 viewMatrix() const;
    // Perspective projection for a target of this width / height ratio.
    glm::mat4 projectionMatrix(float aspect) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
