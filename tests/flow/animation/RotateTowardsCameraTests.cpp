#include "AnimationTestSupport.h"

#include "engine/core/Visibility.h"
#include "engine/render/Camera.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace
{

// A bar turns to face along the camera's line of sight, and only where it can be seen: the look is all that
// turning changes.
TEST(RotateTowardsCamera, ABarFacesTheCameraOnlyWhereItIsSeen)
{
    for (const bool seen : {true, false})
    {
        SCOPED_TRACE(seen ? "in a window" : "without a window");
        AnimationGame game(1.0f / 60.0f);
        game.content().WriteAll({
            {"templates/camera.json",
             R"({"name": "Camera", "position": [0, 10, -10], "components": [{"type": "Camera"}]})"},
            {"templates/bar.json",
             R"({"name": "Bar", "position": [0, 0, 0], "components": [{"type": "RotateTowardsCamera"}]})"},
        });
        ASSERT_NE(AnimationGame::Spawn("camera"), nullptr);
        const Engine::Camera* camera = Engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        Engine::GameObject* bar = AnimationGame::Spawn("bar");
        ASSERT_NE(bar, nullptr);
        // The game without a window sees nothing; a window's renderer sees everything.
        const Engine::Visibility::Test nobody = [](const Engine::Transform&) { return false; };
        Engine::Visibility::SetTest(seen ? nullptr : nobody);

        game->StepFrames(2);

        const glm::vec3 forward = bar->transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        const glm::vec3 sight = glm::normalize(bar->transform().position() - camera->transform().position());
        if (seen)
        {
            EXPECT_NEAR(glm::dot(forward, sight), 1.0f, 1e-5f) << "it looks along the camera's line of sight";
        }
        else
        {
            EXPECT_EQ(bar->transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) << "left as it was";
        }
    }
}

} // namespace
