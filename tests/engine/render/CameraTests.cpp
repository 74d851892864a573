/*
 * Checks which camera supplies the view and where it stands, partly from drawn pixels and partly
 * from transforms. The drawing tests place boxes in plain unlit colours, so one pixel's colour
 * tells what the camera is facing. The others step frames of a chosen length, or update the view
 * directly, and compare poses with values worked out by hand. Virtual cameras start on inactive
 * objects and follow cameras on active ones, so a test decides when each virtual camera joins in.
 */
#include "RenderFixture.h"

#include "engine/core/MathUtil.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/VirtualCamera.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace
{

class Cameras : public RenderFixture
{
protected:
    // A virtual camera on an inactive object 5 m in front of `target`, looking at it along +Z.
    static VirtualCamera* MakeVirtualCamera(const std::string& name, glm::vec3 target, int priority)
    {
        GameObject* object = scene().CreateGameObject(name);
        // Switched off before the component is added, so the camera cannot take the view until the
        // test activates it. The order of activation matters when priorities are equal.
        object->SetActive(false);
        object->transform().SetPosition(target + glm::vec3(0.0f, 0.0f, -5.0f));
        auto* camera = object->AddComponent<VirtualCamera>();
        camera->priority = priority;
        return camera;
    }

    static FollowCamera* MakeFollowCamera(Transform& target, glm::vec3 offset, float damping)
    {
        auto* follow = scene().CreateGameObject("Follow")->AddComponent<FollowCamera>();
        // Position and aim have separate targets, both set to the same transform here. A test that
        // changes one leaves the other on the old target.
        follow->follow = &target;
        follow->lookAt = &target;
        follow->offset = offset;
        follow->damping = damping;
        return follow;
    }
};

// Compares each axis on its own without stopping at the first miss, so a failure shows all the
// axes that are off.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(Cameras, TheHighestPriorityVirtualCameraTakesTheViewUntilItEnds)
{
    MakeCamera({0.0f, 0.0f, -100.0f});
    GameObject* hero = scene().CreateGameObject("Hero");
    MakeBox({0.0f, 0.0f, 0.0f}, Unlit({1.0f, 0.0f, 0.0f, 1.0f}), "Red");
    MakeBox({10.0f, 0.0f, 0.0f}, Unlit({0.0f, 1.0f, 0.0f, 1.0f}), "Green");
    MakeBox({-10.0f, 0.0f, 0.0f}, Unlit({0.0f, 0.0f, 1.0f, 1.0f}), "Blue");
    MakeFollowCamera(hero->transform(), {0.0f, 0.0f, -5.0f}, 0.0f);
    VirtualCamera* green = MakeVirtualCamera("Green view", {10.0f, 0.0f, 0.0f}, 10);
    VirtualCamera* blue = MakeVirtualCamera("Blue view", {-10.0f, 0.0f, 0.0f}, 20);
    StepFrame(0.02f);

    // Draws a new frame on each call but steps no time, so every switch below has to show in the
    // very next drawing.
    const auto seen = [] { return Centre(DrawFrame()); };
    EXPECT_EQ(seen(), glm::u8vec4(255, 0, 0, 255)) << "the follow camera alone";
    green->gameObject().SetActive(true);
    EXPECT_EQ(seen(), glm::u8vec4(0, 255, 0, 255)) << "a virtual camera over the follow camera";
    blue->gameObject().SetActive(true);
    EXPECT_EQ(seen(), glm::u8vec4(0, 0, 255, 255)) << "the higher priority";
    blue->gameObject().SetActive(false);
    EXPECT_EQ(seen(), glm::u8vec4(0, 255, 0, 255)) << "back to the lower priority";
    green->gameObject().SetActive(false);
    EXPECT_EQ(seen(), glm::u8vec4(255, 0, 0, 255)) << "back to the follow camera";

    // Changed while both virtual cameras are inactive. Blue is then activated before green, so the
    // tie at 10 goes to green.
    blue->priority = 10;
    blue->gameObject().SetActive(true);
    green->gameObject().SetActive(true);
    EXPECT_EQ(seen(), glm::u8vec4(0, 255, 0, 255)) << "equal priorities: the one activated last";
    // Only the component is disabled; its object stays active. Blue, still active with the same
    // priority, takes over.
    green->SetEnabled(false);
    EXPECT_EQ(seen(), glm::u8vec4(0, 0, 255, 255)) << "a disabled virtual camera is out of the running";
}

TEST_F(Cameras, TheCameraLooksAlongItsForwardAxis)
{
    // Stands at x = 5 facing -X: the red box is 5 m ahead and the blue one at x = 10 is 5 m
    // behind.
    MakeCamera({5.0f, 0.0f, 0.0f}, Math::LookRotation({-1.0f, 0.0f, 0.0f}));
    MakeBox({0.0f, 0.0f, 0.0f}, Unlit({1.0f, 0.0f, 0.0f, 1.0f}), "Ahead");
    MakeBox({0.0f, 0.0f, 1.2f}, Unlit({0.0f, 1.0f, 0.0f, 1.0f}), "Right of it");
    MakeBox({10.0f, 0.0f, 0.0f}, Unlit({0.0f, 0.0f, 1.0f, 1.0f}), "Behind");

    const PixelImage frame = DrawFrame();

    EXPECT_EQ(Centre(frame), glm::u8vec4(255, 0, 0, 255));
    // Looking along -X with +Y up, +Z is to the right; nothing behind the camera shows.
    EXPECT_EQ(frame.Pixel(kWidth - 5, kHeight / 2), glm::u8vec4(0, 255, 0, 255));
    // Searches the whole middle row, since a box behind the camera could show up away from the
    // centre.
    for (int x = 0; x < kWidth; ++x)
    {
        ASSERT_NE(frame.Pixel(x, kHeight / 2), glm::u8vec4(0, 0, 255, 255)) << "column " << x;
    }
}

// A camera drops out when its component is disabled or when its object is inactive. With none left
// the result is null, not the last camera used.
TEST_F(Cameras, TheMainCameraIsTheFirstActiveOne)
{
    Camera* first = MakeCamera();
    Camera* second = MakeCamera();
    EXPECT_EQ(Camera::main(), first);

    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(Cameras, TheFollowCameraJumpsToANewTargetThenClosesTheGapWithDamping)
{
    GameObject* hero = scene().CreateGameObject("Hero");
    hero->transform().SetPosition({1.0f, 0.0f, 2.0f});
    const glm::vec3 offset(0.0f, 11.0f, -7.5f);
    FollowCamera* follow = MakeFollowCamera(hero->transform(), offset, 0.2f);

    StepFrame(0.1f);
    // The first frame ignores the damping and goes straight to target plus offset: (1, 0, 2) + (0,
    // 11, -7.5).
    ExpectNear(follow->transform().position(), glm::vec3(1.0f, 11.0f, -5.5f));

    hero->transform().SetPosition({3.0f, 0.0f, 2.0f});
    StepFrame(0.1f);
    // One frame of 0.1 s closes 1 - e^(-0.1 / 0.2) of the 2 m gap.
    const float closed = 2.0f * (1.0f - std::exp(-0.5f));
    // The gap closed is 2 * (1 - 0.607), about 0.787, which puts the camera at x = 1.787.
    ExpectNear(follow->transform().position(), glm::vec3(1.0f + closed, 11.0f, -5.5f));
    // The aim is taken from where the damped camera stands now, not from where it is heading.
    ExpectNear(follow->transform().forward(),
               glm::normalize(hero->transform().position() - follow->transform().position()));

    GameObject* other = scene().CreateGameObject("Other hero");
    other->transform().SetPosition({-4.0f, 0.0f, 0.0f});
    // Changing the target makes the next frame a jump again, despite the damping of 0.2. lookAt
    // still points at the first hero, so only the position is checked.
    follow->follow = &other->transform();
    StepFrame(0.1f);
    ExpectNear(follow->transform().position(), glm::vec3(-4.0f, 0.0f, 0.0f) + offset);
}

TEST_F(Cameras, TheFollowCameraFacesThePointItsLookAheadPutsBeyondTheTarget)
{
    GameObject* hero = scene().CreateGameObject("Hero");
    hero->transform().SetPosition({1.0f, 0.0f, 2.0f});
    FollowCamera* follow = MakeFollowCamera(hero->transform(), {0.0f, 11.0f, -7.5f}, 0.0f);
    // Moves the aim only: the camera stays at target plus offset but faces (1, 0, 2 + 4.5) = (1,
    // 0, 6.5).
    follow->lookAheadOffset = {0.0f, 0.0f, 4.5f};

    StepFrame(0.1f);

    ExpectNear(follow->transform().position(), glm::vec3(1.0f, 11.0f, -5.5f));
    ExpectNear(follow->transform().forward(),
               glm::normalize(glm::vec3(1.0f, 0.0f, 6.5f) - glm::vec3(1.0f, 11.0f, -5.5f)));
}

TEST_F(Cameras, TheMainCameraTakesThePoseOfTheLiveVirtualCamera)
{
    Camera* camera = MakeCamera();
    VirtualCamera* view = MakeVirtualCamera("View", {2.0f, 3.0f, 4.0f}, 10);
    // Turned away from the default direction, so that the comparison of forward axes below has a
    // rotation to carry over.
    view->transform().SetRotation(Math::AngleAxis(30.0f, {0.0f, 1.0f, 0.0f}));
    view->gameObject().SetActive(true);

    // Called directly, without stepping or drawing a frame: this call alone must copy the pose.
    // The view stands 5 m before its target, at z = 4 - 5 = -1.
    camera->UpdateView();

    ExpectNear(camera->transform().position(), {2.0f, 3.0f, -1.0f});
    ExpectNear(camera->transform().forward(), view->transform().forward());
}

} // namespace
