#include "harness/GameHarness.h"
#include "harness/TestContent.h"

#include "building/AgentData.h"
#include "building/AllyGirlData.h"
#include "building/AllyGirlMovementSystem.h"
#include "building/BuildingTypes.h"
#include "building/SoldierAnimation.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/content/ComponentTypeRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "simulation/Components.h"
#include "simulation/LevelLink.h"
#include "simulation/MonoBridgeComponents.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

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

namespace
{

// The level as the ally's movement sees it: only the hero.
class HeroOnly final : public SharedECS::LevelLink
{
public:
    explicit HeroOnly(Engine::Entity hero) : _hero(hero) { SharedECS::LevelLink::Connect(this); }
    ~HeroOnly() override { SharedECS::LevelLink::Connect(nullptr); }
    HeroOnly(const HeroOnly&) = delete;
    HeroOnly& operator=(const HeroOnly&) = delete;

    Engine::Entity Hero() const override { return _hero; }

private:
    Engine::Entity _hero;
};

} // namespace

// The ally re-plans at most every 0.5 s, and only while she is at least her following distance from the hero:
// the hero moving away between re-plans changes her destination only at the next one.
TEST(AllyFollow, ReplansEveryHalfSecondWhileFarFromTheHero)
{
    TestContent content;
    content.Write("templates/ally.json", R"({"name": "Ally", "components": [{"type": "NavMeshAgent"}]})");
    GameHarness game(Options(content));
    game.BuildScene([](Engine::Scene&) {});
    game.world().SimulationGroup().Add<AllyGirlMovementSystem>();
    Engine::GameObject* body = Engine::Instantiate(Engine::TemplateRef("ally"));
    ASSERT_NE(body, nullptr);
    Engine::EntityManager& entities = game.entities();
    const Engine::Entity hero = entities.Create();
    entities.Add(hero, Engine::Translation{glm::vec3(10.0f, 0.0f, 0.0f)});
    entities.Add(hero, Engine::LocalToWorld{glm::translate(glm::mat4(1.0f), glm::vec3(10.0f, 0.0f, 0.0f))});
    const Engine::Entity ally = entities.Create();
    entities.Add(ally, AllyGirlData{2.0f});
    entities.Add(ally, SharedECS::Components::AimData{});
    entities.Add(ally, Engine::Translation{glm::vec3(0.0f)});
    entities.Add(ally, Engine::LocalToWorld{glm::mat4(1.0f)});
    entities.Add(ally, AgentData{Engine::Ref<Engine::NavMeshAgent>(body->GetComponent<Engine::NavMeshAgent>()), 0.0});
    entities.Add(ally, SharedECS::Components::AnimationMonoData{});
    HeroOnly link(hero);
    Engine::NavMeshAgent& agent = *body->GetComponent<Engine::NavMeshAgent>();

    // Frames of 0.1 s: her first re-plan comes once 0.5 s of world time have passed.
    std::vector<int> replans;
    std::optional<glm::vec3> last;
    for (int frame = 1; frame <= 14; ++frame)
    {
        if (frame == 7)
        {
            // The hero steps away between two re-plans.
            entities.Get<Engine::LocalToWorld>(hero).Value =
                glm::translate(glm::mat4(1.0f), glm::vec3(10.0f, 0.0f, 6.0f));
            entities.Get<Engine::Translation>(hero).Value = glm::vec3(10.0f, 0.0f, 6.0f);
        }
        game.StepFrames(1);
        if (agent.destination() != last)
        {
            replans.push_back(frame);
            last = agent.destination();
        }
    }
    ASSERT_EQ(replans.size(), 2u) << "her destination changed on other frames";
    EXPECT_NEAR(last->x, 10.0f - 2.0f * 10.0f / std::sqrt(136.0f), 1e-4f);
    EXPECT_NEAR(last->z, 6.0f - 2.0f * 6.0f / std::sqrt(136.0f), 1e-4f);
    EXPECT_EQ(replans[1] - replans[0], 5) << "re-plans half a second apart at 0.1 s frames";
}
