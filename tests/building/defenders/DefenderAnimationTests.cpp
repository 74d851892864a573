#include "harness/GameHarness.h"
#include "harness/TestContent.h"

#include "building/AllyGirlMovementSystem.h"
#include "building/BuildingTypes.h"
#include "building/SoldierAnimation.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/content/ComponentTypeRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace
{

constexpr float kFrame = 0.1f;

// A soldier's scene side alone: its root with the agent, its model with the clip player and the animation.
void WriteSoldierModel(const TestContent& content)
{
    content.WriteAll({
        {"assets/clips/idle.json", R"({"type": "AnimationClip", "clipName": "Idle", "length": 2.0, "loop": true})"},
        {"assets/clips/walk.json", R"({"type": "AnimationClip", "clipName": "Walk", "length": 0.7, "loop": true})"},
        {"assets/clips/shoot.json", R"({"type": "AnimationClip", "clipName": "Shoot", "length": 0.5, "loop": true})"},
        {"assets/clips/die.json", R"({"type": "AnimationClip", "clipName": "Death", "length": 1.2, "loop": false})"},
        {"templates/soldier.json", R"({"name": "Soldier", "components": [{"type": "NavMeshAgent"}], "children": [
            {"name": "Model", "components": [
                {"type": "AnimationPlayer", "clips": ["asset:clips/idle", "asset:clips/walk", "asset:clips/shoot",
                                                      "asset:clips/die"]},
                {"type": "SoldierAnimation", "_agent": "#", "_animation": "#Model", "_idle": "Idle",
                 "_moving": "Walk", "_shooting": "Shoot", "_die": "Death"}]}]})"},
    });
}

GameHarnessOptions Options(const TestContent& content)
{
    GameHarnessOptions options;
    options.contentRoot = content.Path();
    options.registerGameSystems = false;
    options.frameSeconds = kFrame;
    options.registerComponents = [](Engine::ComponentTypeRegistry& registry) { RegisterBuildingTypes(registry); };
    return options;
}

} // namespace

// The clip changes only with the state: asking again for the state shown does not restart its clip.
TEST(SoldierAnimationClips, CrossFadeOnlyOnAChangeOfState)
{
    TestContent content;
    WriteSoldierModel(content);
    GameHarness game(Options(content));
    game.BuildScene([](Engine::Scene&) {});
    Engine::GameObject* soldier = Engine::Instantiate(Engine::TemplateRef("soldier"));
    ASSERT_NE(soldier, nullptr);
    auto* animation = soldier->transform().Find("Model")->gameObject().GetComponent<SoldierAnimation>();
    auto* player = soldier->transform().Find("Model")->gameObject().GetComponent<Engine::AnimationPlayer>();
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(animation->state(), SoldierAnimation::AnimationState::idle);

    animation->SetState(SoldierAnimation::AnimationState::moving);
    EXPECT_EQ(player->currentClip(), "Walk");
    game.StepFrames(3);
    const float walked = player->GetTime("Walk");
    EXPECT_GT(walked, 0.0f);
    animation->SetState(SoldierAnimation::AnimationState::moving);
    EXPECT_FLOAT_EQ(player->GetTime("Walk"), walked) << "the same state restarted its clip";

    animation->SetState(SoldierAnimation::AnimationState::shooting);
    EXPECT_EQ(player->currentClip(), "Shoot");
    animation->SetState(SoldierAnimation::AnimationState::idle);
    EXPECT_EQ(player->currentClip(), "Idle");
}

// A death stops the agent for good, plays the die clip and removes the soldier's root 4 s of play later; a
// second death changes nothing.
TEST(SoldierAnimationClips, DeathPlaysOnceAndRemovesTheRootAfterFourSeconds)
{
    TestContent content;
    WriteSoldierModel(content);
    GameHarness game(Options(content));
    game.BuildScene([](Engine::Scene&) {});
    Engine::Ref<Engine::GameObject> soldier(Engine::Instantiate(Engine::TemplateRef("soldier")));
    ASSERT_TRUE(soldier);
    auto* animation = soldier->transform().Find("Model")->gameObject().GetComponent<SoldierAnimation>();
    auto* player = soldier->transform().Find("Model")->gameObject().GetComponent<Engine::AnimationPlayer>();
    const Engine::Ref<Engine::NavMeshAgent> agent(soldier->GetComponent<Engine::NavMeshAgent>());

    animation->Death();
    EXPECT_FALSE(agent->enabled());
    EXPECT_EQ(player->currentClip(), "Death");
    game.StepFrames(20);
    animation->Death(); // a second death neither restarts the clip nor the countdown
    game.StepFrames(19);
    ASSERT_TRUE(soldier) << "removed before 4 s";
    game.StepFrames(2);
    EXPECT_FALSE(soldier) << "the root is still there after 4 s";
}

// The ally walks to the nearest point of the circle of her following distance around the hero, only when she
// is at least that far from the hero; standing on the hero gives no point rather than an undefined one.
TEST(AllyFollow, WalksToTheNearestPointOfHerCircleAroundTheHero)
{
    struct Row
    {
        const char* name;
        glm::vec3 ally;
        glm::vec3 hero;
        float offset;
        std::optional<glm::vec3> expected;
    };
    const Row rows[] = {
        {"far: onto the circle toward her", {10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 2.5f, glm::vec3(2.5f, 0.0f, 0.0f)},
        {"diagonal, hero elsewhere", {4.0f, 0.0f, 7.0f}, {1.0f, 0.0f, 3.0f}, 2.5f, glm::vec3(2.5f, 0.0f, 5.0f)},
        {"exactly at the distance: where she stands",
         {0.0f, 0.0f, 2.5f},
         {0.0f, 0.0f, 0.0f},
         2.5f,
         glm::vec3(0.0f, 0.0f, 2.5f)},
        {"closer than the distance: no new point", {1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, 2.5f, std::nullopt},
        {"on the hero with no distance to keep: no point", {3.0f, 0.0f, 3.0f}, {3.0f, 0.0f, 3.0f}, 0.0f, std::nullopt},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::optional<glm::vec3> point = AllyGirlMovementSystem::FollowPoint(row.ally, row.hero, row.offset);
        ASSERT_EQ(point.has_value(), row.expected.has_value());
        if (point)
        {
            EXPECT_NEAR(point->x, row.expected->x, 1e-5f);
            EXPECT_NEAR(point->y, row.expected->y, 1e-5f);
            EXPECT_NEAR(point->z, row.expected->z, 1e-5f);
            EXPECT_TRUE(std::isfinite(point->x) && std::isfinite(point->z));
        }
    }
}
