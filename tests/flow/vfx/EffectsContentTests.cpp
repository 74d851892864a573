/*
 * Checks the effects content under the project's content folder, in contrast to templates written
 * for a test. One test loads the templates in the effects folder and the effects scene and reports
 * their load errors one by one. Another plays that scene through injected keys and mouse, in
 * phases that build on each other: the player walks, aims from where it stopped, fires the gun,
 * fires the bazooka, and then the scene is left to clean up. The last instantiates the sword slash
 * in an empty scene and checks its mesh and where its wave goes.
 */
#include "EffectsTestSupport.h"

#include "engine/content/Instantiate.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "flow/vfx/EnemyDamageIndicatorController.h"
#include "flow/vfx/EnemyDamageIndicatorSpawner.h"
#include "flow/vfx/EnemyDamageIndicatorsPool.h"
#include "flow/vfx/PlayerMovementController.h"
#include "flow/vfx/PlayerRotationController.h"
#include "flow/vfx/SwordSlashEffectController.h"
#include "flow/vfx/SwordSlashEffectMeshGenerator.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using namespace Engine;
using namespace VFX;

constexpr int kEffectsScene = 2;

// Where a point of the world shows on the screen through the main camera (origin bottom-left).
glm::vec2 ScreenPointOf(glm::vec3 world)
{
    const Camera* camera = Camera::main();
    EXPECT_NE(camera, nullptr);
    const glm::vec2 screen = Input::screenSize();
    // The aspect ratio comes from the same screen size that scales the result below, so the point
    // lands on the pixel the cursor code will read.
    const glm::vec4 clip =
        camera->projectionMatrix(screen.x / screen.y) * camera->viewMatrix() * glm::vec4(world, 1.0f);
    // The perspective divide needs a point in front of the camera, where w is positive.
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Maps -1..1 to 0..1 and then to pixels: (0, 0) becomes the middle of the screen and (-1, -1)
    // its bottom-left corner.
    return (ndc * 0.5f + 0.5f) * screen;
}

TEST(EffectsContent, TheEffectsSceneAndItsTemplatesLoadWithoutErrors)
{
    EffectsGame game;
    const std::filesystem::path folder = std::filesystem::path(OUTPOST_CONTENT_DIR) / "templates" / "effects";
    std::vector<std::string> templates;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        // The stem drops folder and extension, so sword_slash.json is loaded as
        // "effects/sword_slash", the form a TemplateRef uses.
        templates.push_back("effects/" + entry.path().stem().string());
    }
    // Without this, an empty folder would pass the loop below with nothing checked.
    ASSERT_FALSE(templates.empty());
    for (const std::string& path : templates)
    {
        const TemplateResult result = game->templates().Load(path);
        EXPECT_TRUE(result) << path;
        // Errors are reported apart from the result itself, so a template that loads but complains
        // still fails the test.
        for (const std::string& error : result.errors)
        {
            ADD_FAILURE() << path << ": " << error;
        }
    }
    const TemplateResult scene = game->templates().LoadScene(kEffectsScene);
    EXPECT_TRUE(scene);
    for (const std::string& error : scene.errors)
    {
        ADD_FAILURE() << error;
    }
}

// The scene played with keyboard and mouse: the player walks, turns to the cursor and shoots the sliding
// dummy, which flashes and shows numbers; the bazooka's rocket explodes.
TEST(EffectsContent, TheEffectsScenePlaysWithKeyboardAndMouse)
{
    EffectsGame game;
    Scene& scene = game->LoadScene(kEffectsScene);
    game->StepFrames(30);
    auto* movement = scene.FindObjectOfType<TestScene::PlayerMovementController>();
    auto* rotation = scene.FindObjectOfType<TestScene::PlayerRotationController>();
    auto* pool = scene.FindObjectOfType<EnemyDamageIndicator::EnemyDamageIndicatorsPool>();
    auto* spawner = scene.FindObjectOfType<EnemyDamageIndicator::EnemyDamageIndicatorSpawner>();
    ASSERT_NE(movement, nullptr);
    ASSERT_NE(rotation, nullptr);
    ASSERT_NE(pool, nullptr);
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(pool->idleCount(), 20) << "prewarmed";
    Transform& player = movement->transform();
    const glm::vec3 start = player.position();
    EXPECT_NEAR(start.y, 1.0f, 0.05f) << "standing on the ground";

    // W for half a second: forward (+Z) at a walking pace, then a stop.
    Input::InjectKeyDown(Key::W);
    game->StepFrames(30);
    Input::InjectKeyUp(Key::W);
    // The distance checked next includes the coasting after the key is released, which the drag
    // has a second to end.
    game->StepFrames(60);
    const glm::vec3 walked = player.position() - start;
    EXPECT_GT(walked.z, 1.0f);
    EXPECT_LT(walked.z, 4.0f);
    EXPECT_NEAR(walked.x, 0.0f, 0.05f);
    EXPECT_LT(glm::length(movement->gameObject().GetComponent<Rigidbody>()->velocity), 0.1f)
        << "the drag stops the player";

    // The cursor on the ground far beyond the dummy's track: the player faces +Z.
    Input::InjectMouseMove(ScreenPointOf(glm::vec3(player.position().x, 0.0f, 12.0f)));
    // The aim point shares the player's x, so the wanted direction is purely +Z. The turn takes
    // time, hence the half second before the check.
    game->StepFrames(30);
    EXPECT_GT(rotation->target->forward().z, 0.99f);

    // The machine gun for three seconds: the dummy crosses the line of fire and takes hits.
    Input::InjectMouseButtonDown(1);
    // Numbers return to the pool and impacts vanish while the gun still fires, so the loop keeps
    // the extremes over the burst instead of looking once at its end.
    int fewestIdle = pool->idleCount();
    int largestNumber = 0;
    int impacts = 0;
    for (int frame = 0; frame < 180; ++frame)
    {
        game->StepFrames(1);
        fewestIdle = std::min(fewestIdle, pool->idleCount());
        // There may be no current number in a frame, before the first hit for instance; that
        // counts as 0.
        const auto* number = spawner->currentIndicator();
        largestNumber = std::max(largestNumber, number != nullptr ? number->currentDamage() : 0);
        impacts = std::max(impacts, CountRoots(scene, "BulletImpact"));
    }
    Input::InjectMouseButtonUp(1);
    EXPECT_LT(fewestIdle, 20) << "the dummy showed damage numbers";
    EXPECT_GE(largestNumber, 8) << "hits of 8 to 15 each";
    EXPECT_GT(impacts, 0) << "bullets that hit the dummy leave impacts";

    // One left click: one rocket, which explodes on the ground or the dummy.
    Input::InjectMouseButtonDown(0);
    // A frame runs between press and release so that the click is seen by the game.
    game->StepFrames(1);
    Input::InjectMouseButtonUp(0);
    EXPECT_EQ(CountRoots(scene, "BazookaRocket"), 1);
    bool exploded = false;
    // Stops at the first frame with an explosion, because the explosion is itself short-lived; 120
    // frames are the limit of 2 s.
    for (int frame = 0; frame < 120 && !exploded; ++frame)
    {
        game->StepFrames(1);
        exploded = CountRoots(scene, "BazookaExplosion") > 0;
    }
    EXPECT_TRUE(exploded);
    EXPECT_EQ(CountRoots(scene, "BazookaRocket"), 0);

    // One-shot effects clean up after themselves.
    game->StepFrames(300);
    EXPECT_EQ(CountRoots(scene, "BulletImpact"), 0);
    EXPECT_EQ(CountRoots(scene, "BazookaExplosion"), 0);
    EXPECT_EQ(CountRoots(scene, "Bullet"), 0);
    EXPECT_EQ(pool->idleCount(), 20) << "every number went back to the pool";
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(game->errors().empty()) << game->errors().front();
}

TEST(EffectsContent, TheSwordSlashTemplateBuildsItsRibbonAndPlacesItsWave)
{
    EffectsGame game;
    game->BuildScene([](Scene&) {});
    GameObject* slash =
        Instantiate(TemplateRef("effects/sword_slash"), glm::vec3(1.0f, 0.0f, 2.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(slash, nullptr);
    auto* generator = slash->GetComponentInChildren<SwordSlashEffectMeshGenerator>();
    ASSERT_NE(generator, nullptr);

    generator->ShowDebugMesh();
    game->StepFrames(1);

    ASSERT_NE(generator->debugMeshRenderer->mesh(), nullptr);
    // The count grows by two with each detail: details of 10 would give 24 positions, and 0 would
    // still give 4.
    EXPECT_EQ(generator->debugMeshRenderer->mesh()->positions().size(),
              static_cast<size_t>(2 * (generator->details + 2)));
    slash->GetComponent<SwordSlashEffectController>()->PlayEffect();
    const Transform& wave = slash->GetComponent<SwordSlashEffectController>()->wavePositionController->transform();
    EXPECT_EQ(wave.parent(), nullptr) << "the wave left the character";
    // The slash stands at z = 2 with the identity rotation, so its forward is +Z and the wave's
    // offset of 3.5 puts it at 5.5.
    EXPECT_NEAR(wave.position().z, 2.0f + 3.5f, 1e-4f) << "ahead of the character";
    EXPECT_TRUE(game->errors().empty()) << game->errors().front();
}

} // namespace
