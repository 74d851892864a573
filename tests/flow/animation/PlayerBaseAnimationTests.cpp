/*
 * Spawns a base from a small template, calls Death on its animation component twice, and checks
 * that the object is hidden together with its child but not destroyed.
 */
#include "AnimationTestSupport.h"

#include "flow/PlayerBaseAnimation.h"

#include <gtest/gtest.h>

namespace
{

constexpr float kFrame = 1.0f / 16.0f;

TEST(PlayerBaseAnimationDeath, HidesTheBaseAndKeepsItsObject)
{
    AnimationGame game(kFrame);
    game.content().Write("templates/base.json", R"({"name": "Base", "components": [{"type": "PlayerBaseAnimation"}],
        "children": [{"name": "Walls"}]})");
    Engine::GameObject* base = AnimationGame::Spawn("base");
    ASSERT_NE(base, nullptr);
    Engine::Ref<Engine::GameObject> walls(base->transform().Find("Walls")->gameObject());
    auto* animation = base->GetComponent<PlayerBaseAnimation>();
    game->StepFrames(1);

    animation->Death();
    EXPECT_FALSE(base->activeSelf());
    EXPECT_FALSE(walls->activeInHierarchy()) << "the whole model goes";

    // Again, and well past the delay that removes dead characters: still there, still hidden.
    animation->Death();
    // Delay over frame length gives a frame count: with frames of 1/16 s that is 32 steps for each
    // second of delay, twice the delay in all.
    game->StepFrames(static_cast<int>(2.0f * BaseAnimation::kDestroyDelaySeconds / kFrame));
    ASSERT_TRUE(walls);
    EXPECT_FALSE(base->activeSelf());
    EXPECT_TRUE(game->errors().empty()) << game->errors()[0];
}

} // namespace
