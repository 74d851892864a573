#include "FreshGameTest.h"

#include "app/Application.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "flow/HeroSpawner.h"
#include "harness/OffscreenFrame.h"
#include "harness/ScriptedPlayer.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

namespace
{

using namespace Engine;

// A small portrait phone screen: enough pixels to find an empty backdrop.
constexpr int kWidth = 180;
constexpr int kHeight = 320;
// How far a drawn pixel may be from the backdrop's colour and still count as backdrop.
constexpr int kColourTolerance = 3;
constexpr float kFrame = 1.0f / 30.0f;

int BackdropPixels(const PixelImage& frame, glm::vec4 backdrop)
{
    const glm::ivec4 expected(glm::round(backdrop * 255.0f));
    int count = 0;
    for (int y = 0; y < frame.height; ++y)
    {
        for (int x = 0; x < frame.width; ++x)
        {
            const glm::ivec4 pixel(frame.Pixel(x, y));
            bool same = true;
            for (int i = 0; i < 3; ++i)
            {
                same = same && std::abs(pixel[i] - expected[i]) <= kColourTolerance;
            }
            count += same ? 1 : 0;
        }
    }
    return count;
}

// Where a world point lands on the screen, as a fraction of its height from the bottom.
float ScreenHeightOf(const Camera& camera, glm::vec3 point)
{
    const glm::vec3 local = glm::inverse(camera.transform().rotation()) * (point - camera.transform().position());
    const float ndc = local.y / (local.z * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
    return (ndc + 1.0f) * 0.5f;
}

// Every level seen from where the hero can stand, its corners and edges included: the view shows the level's
// ground, its wall and the scenery beyond, never the empty backdrop, and the hero stands in the lower third.
class LevelView : public FreshGameTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(LevelView, ShowsTheSurroundingsFromEveryCornerWithTheHeroInTheLowerThird)
{
    OffscreenFrame offscreen(kWidth, kHeight);
    if (!offscreen.target)
    {
        GTEST_SKIP() << "no OpenGL context for render tests: " << offscreen.failure;
    }
    ApplicationOptions options;
    options.firstScene = 1;
    options.randomSeed = 3;
    Application app(options);
    SaveFile::instance().level = GetParam();
    ASSERT_EQ(app.Start(), "");
    Input::SetScreenSize({kWidth, kHeight});
    offscreen.renderer->SetEntities(&app.world().Entities());
    ScriptedPlayer player;
    ASSERT_TRUE(player.PlayUntilStarted(app, kFrame, 300));
    EntityManager& entities = app.world().Entities();
    const Entity hero = Managers::HeroSpawner::instance->player();

    // The farthest the hero gets: the play area's invisible edge stands at 20 m, the hero is about 0.5 m wide.
    constexpr float kFar = 19.0f;
    const struct
    {
        const char* name;
        glm::vec3 at;
    } places[] = {
        {"the bottom left corner", {-kFar, 0.0f, -kFar}},
        {"the bottom right corner", {kFar, 0.0f, -kFar}},
        {"the top left corner", {-kFar, 0.0f, kFar}},
        {"the top right corner", {kFar, 0.0f, kFar}},
        {"the top edge", {0.0f, 0.0f, kFar}},
        {"the left edge", {-kFar, 0.0f, 0.0f}},
        {"the bottom edge", {0.0f, 0.0f, -kFar}},
        {"the right edge", {kFar, 0.0f, 0.0f}},
    };
    for (const auto& place : places)
    {
        SCOPED_TRACE(place.name);
        // Held there for a second, so the camera has caught up.
        for (int frame = 0; frame < 30; ++frame)
        {
            entities.Get<Translation>(hero).Value = place.at;
            app.Step(kFrame);
        }
        const Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);

        offscreen.renderer->Render(*offscreen.target);
        const PixelImage frame = offscreen.target->ReadPixels();

        EXPECT_EQ(BackdropPixels(frame, camera->clearColor), 0) << "the view shows the empty backdrop";
        const float heroHeight = ScreenHeightOf(*camera, entities.Get<Translation>(hero).Value);
        EXPECT_GT(heroHeight, 0.1f) << "the hero is on the screen";
        EXPECT_LT(heroHeight, 1.0f / 3.0f) << "the hero stands in the lower third";
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedList, LevelView, ::testing::Range(0, 7),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return "level" + std::to_string(info.param + 1); });

} // namespace
