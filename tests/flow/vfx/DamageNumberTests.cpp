#include "EffectsTestSupport.h"
#include "harness/TestContent.h"

#include "engine/render/WorldText.h"
#include "engine/scene/SceneManager.h"
#include "flow/vfx/EnemyDamageIndicatorController.h"
#include "flow/vfx/EnemyDamageIndicatorSpawner.h"
#include "flow/vfx/EnemyDamageIndicatorsPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Engine;
using namespace VFX::EnemyDamageIndicator;

constexpr float kFrame = 0.02f;

// The parts of one indicator, for reading what it shows.
struct Shown
{
    EnemyDamageIndicatorController* indicator;

    GameObject& object() const { return indicator->gameObject(); }
    Transform& label() const { return indicator->scaleAnimator->transform(); }
    const std::string& text() const { return indicator->textAnimator->tmp->text; }
    glm::vec4 color() const { return indicator->textAnimator->tmp->color; }
    float rise() const { return indicator->positionAnimator->transform().localPosition().y; }
    float scale() const { return label().localScale().x; }
};

class DamageNumbers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        content.Write("templates/indicator.json", kTestIndicatorTemplate);
        game = std::make_unique<EffectsGame>(content.Path(), kFrame);
    }

    void TearDown() override { game.reset(); }

    // A character at the origin with a spawner, and a pool beside it; `prewarm` idle indicators to start with.
    void BuildScene(int prewarm, float lifetime = 0.6f, float stackableDuration = 0.4f)
    {
        (*game)->BuildScene(
            [&](Scene& scene)
            {
                GameObject* poolObject = scene.CreateGameObject("Pool");
                pool = poolObject->AddComponent<EnemyDamageIndicatorsPool>();
                pool->indicatorPrefab = TemplateRef("indicator");
                pool->shouldPrewarm = prewarm > 0;
                pool->prewarmCapacity = prewarm;
                character = scene.CreateGameObject("Character");
                spawner = character->AddComponent<EnemyDamageIndicatorSpawner>();
                spawner->pool = Ref<EnemyDamageIndicatorsPool>(pool);
                spawner->lifetime = lifetime;
                spawner->stackableDuration = stackableDuration;
            });
        Frames(1); // the pool's prewarm
    }

    void Frames(int count) { (*game)->StepFrames(count); }
    static int FramesFor(float seconds) { return static_cast<int>(seconds / kFrame + 0.5f); }

    Shown Current() const
    {
        EnemyDamageIndicatorController* indicator = spawner->currentIndicator();
        EXPECT_NE(indicator, nullptr) << "the spawner has no current indicator";
        return Shown{indicator};
    }

    // Steps until the indicator is idle in the pool again; false when it is not within `seconds`.
    bool WaitUntilIdle(const EnemyDamageIndicatorController& indicator, float seconds = 2.0f)
    {
        for (int frame = 0; frame < FramesFor(seconds); ++frame)
        {
            if (pool->IsIdle(indicator))
            {
                return true;
            }
            Frames(1);
        }
        return pool->IsIdle(indicator);
    }

    TestContent content;
    std::unique_ptr<EffectsGame> game;
    EnemyDamageIndicatorsPool* pool = nullptr;
    GameObject* character = nullptr;
    EnemyDamageIndicatorSpawner* spawner = nullptr;
};

// Hits of 10, 15 and 20 a tenth of a second apart: one number counting up to 45, pulsing at the later hits,
// a colour step further at each hit, hidden 0.6 s after the last hit and back in the pool 0.3 s later.
TEST_F(DamageNumbers, HitsWithinTheStackingWindowCountUpOnOneNumber)
{
    BuildScene(3);
    Frames(FramesFor(1.0f)); // well past the stacking window of the scene's start
    spawner->ShowDamage(10);
    const Shown shown = Current();
    EXPECT_EQ(shown.text(), "10") << "the first value shows at once";
    const float initialScale = shown.indicator->scaleAnimator->initialScale();

    std::vector<int> counted;
    float largestPulse = 0.0f;
    for (int amount : {15, 20})
    {
        Frames(FramesFor(0.1f));
        spawner->ShowDamage(amount);
        ASSERT_EQ(spawner->currentIndicator(), shown.indicator) << "hit of " << amount << " made a new number";
        EXPECT_FLOAT_EQ(shown.scale(), initialScale) << "a pulse starts from the authored scale";
        for (int frame = 0; frame < FramesFor(0.1f); ++frame)
        {
            Frames(1);
            counted.push_back(std::stoi(shown.text()));
            largestPulse = std::max(largestPulse, shown.scale());
        }
    }
    Frames(FramesFor(0.3f));

    EXPECT_EQ(shown.indicator->currentDamage(), 45);
    EXPECT_EQ(shown.text(), "45");
    EXPECT_TRUE(std::is_sorted(counted.begin(), counted.end())) << "the count only goes up";
    EXPECT_GT(counted.front(), 10);
    EXPECT_LT(counted.front(), 25);
    EXPECT_GT(largestPulse, initialScale * 1.1f);
    EXPECT_FLOAT_EQ(shown.indicator->colorAnimator->currentT(), 0.75f) << "three steps of 0.25";
    EXPECT_EQ(shown.color(), glm::vec4(1.0f, 0.25f, 0.25f, 1.0f)) << "white three quarters of the way to red";

    // 0.6 s after the last hit (0.4 s of which have passed) it shrinks, 0.3 s later it is idle.
    Frames(FramesFor(0.15f));
    EXPECT_TRUE(shown.object().activeSelf());
    EXPECT_FLOAT_EQ(shown.scale(), initialScale) << "still shown 0.55 s after the last hit";
    Frames(FramesFor(0.1f));
    EXPECT_LT(shown.scale(), initialScale) << "hiding 0.65 s after the last hit";
    EXPECT_FALSE(pool->IsIdle(*shown.indicator));
    EXPECT_TRUE(WaitUntilIdle(*shown.indicator, 0.35f)) << "back in the pool 0.3 s after it began to hide";
    EXPECT_FALSE(shown.object().activeSelf());
    EXPECT_EQ(shown.object().transform().parent(), &pool->transform());
}

TEST_F(DamageNumbers, AHitAfterTheStackingWindowMakesANewNumberWithItsOwnValue)
{
    BuildScene(3);
    Frames(FramesFor(1.0f));
    spawner->ShowDamage(10);
    const Shown first = Current();
    Frames(FramesFor(0.5f));

    spawner->ShowDamage(7);
    const Shown second = Current();
    Frames(FramesFor(0.4f));

    ASSERT_NE(first.indicator, second.indicator);
    EXPECT_EQ(first.indicator->currentDamage(), 10);
    EXPECT_EQ(first.text(), "10");
    EXPECT_EQ(second.indicator->currentDamage(), 7);
    EXPECT_EQ(second.text(), "7");
    EXPECT_TRUE(second.indicator->targetFollower->isFollowing());
}

// The spawner's timer starts inside the stacking window, so the very first hit must not be taken for a
// further hit on a number that does not exist yet: it shows, follows and rises like any fresh number.
TEST_F(DamageNumbers, TheFirstHitMakesANumberThatFollowsAndRises)
{
    BuildScene(3);
    spawner->ShowDamage(12);
    const Shown shown = Current();
    const glm::vec3 spawned = shown.object().transform().position();
    EXPECT_LE(std::abs(spawned.x), 0.75f);
    EXPECT_NEAR(spawned.y, 1.5f, 0.05f);
    EXPECT_LE(std::abs(spawned.z), 0.75f);
    EXPECT_EQ(shown.object().transform().parent(), nullptr) << "numbers leave the pool's hierarchy";

    character->transform().SetPosition(glm::vec3(2.0f, 5.0f, -1.0f));
    Frames(FramesFor(0.5f));

    EXPECT_TRUE(shown.indicator->targetFollower->isFollowing());
    const glm::vec3 followed = shown.object().transform().position();
    EXPECT_NEAR(followed.x, 2.0f, 0.05f);
    EXPECT_NEAR(followed.z, -1.0f, 0.05f);
    EXPECT_NEAR(followed.y, spawned.y, 1e-5f) << "following leaves the height alone";
    EXPECT_GT(shown.rise(), 0.4f) << "the number rises over its lifetime";
    EXPECT_EQ(shown.text(), "12");
    EXPECT_GT(shown.scale(), 0.0f);
}

// A reused number was left at the total of its previous use; its next use shows its own value at once
// instead of counting from that total.
TEST_F(DamageNumbers, AReusedNumberStartsFromItsOwnValue)
{
    BuildScene(0);
    spawner->ShowDamage(50);
    const Shown shown = Current();
    ASSERT_TRUE(WaitUntilIdle(*shown.indicator));
    EXPECT_EQ(shown.text(), "0") << "an idle number is blank";
    Frames(FramesFor(0.5f));

    spawner->ShowDamage(7);

    ASSERT_EQ(spawner->currentIndicator(), shown.indicator) << "the one idle number is reused";
    for (int frame = 0; frame < FramesFor(0.4f); ++frame)
    {
        ASSERT_EQ(shown.text(), "7") << "frame " << frame << " after the reuse";
        Frames(1);
    }
    EXPECT_EQ(shown.indicator->colorAnimator->currentT(), 0.25f) << "one colour step, counted from the reset";
    EXPECT_GT(shown.rise(), 0.0f) << "rising again from the root";
    EXPECT_LT(shown.rise(), 0.6f);
}

// With numbers that hide sooner than the stacking window closes, a hit can come while the character's
// last number is back in the pool: it must make a fresh number that shows, not add to the idle one.
TEST_F(DamageNumbers, ANumberBackInThePoolIsNoLongerTheSpawnersCurrentOne)
{
    BuildScene(0, /*lifetime=*/0.05f, /*stackableDuration=*/1.0f);
    spawner->ShowDamage(30);
    const Shown first = Current();
    ASSERT_TRUE(WaitUntilIdle(*first.indicator, 0.8f));
    ASSERT_TRUE(spawner->CanStackDamage()) << "still inside the stacking window";

    spawner->ShowDamage(5);
    const Shown second = Current();

    EXPECT_FALSE(pool->IsIdle(*second.indicator));
    EXPECT_TRUE(second.object().activeSelf());
    EXPECT_EQ(second.indicator->currentDamage(), 5);
    EXPECT_EQ(second.text(), "5");
    EXPECT_TRUE(second.indicator->targetFollower->isFollowing());
    Frames(FramesFor(0.1f));
    EXPECT_GT(second.scale(), 0.0f) << "the fresh number pops up";
}

TEST_F(DamageNumbers, ThePoolMakesNumbersOnDemandAndReusesThemFirstInFirstOut)
{
    BuildScene(0);
    EXPECT_EQ(pool->idleCount(), 0);
    spawner->ShowDamage(1);
    EnemyDamageIndicatorController* a = spawner->currentIndicator();
    Frames(FramesFor(0.5f));
    spawner->ShowDamage(2);
    EnemyDamageIndicatorController* b = spawner->currentIndicator();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a, b) << "none was idle: a second one is made";
    ASSERT_TRUE(WaitUntilIdle(*b));
    ASSERT_TRUE(pool->IsIdle(*a));

    EXPECT_EQ(pool->GetIndicator(), a) << "the first to come back goes out first";
    EXPECT_EQ(pool->GetIndicator(), b);
    EXPECT_EQ(pool->idleCount(), 0);
}

TEST_F(DamageNumbers, AReusedNumberIsInThePoolOnceAndGoesBackOncePerHide)
{
    BuildScene(0);
    EnemyDamageIndicatorController* only = nullptr;
    for (int use = 0; use < 4; ++use)
    {
        SCOPED_TRACE("use " + std::to_string(use));
        spawner->ShowDamage(3);
        only = only != nullptr ? only : spawner->currentIndicator();
        ASSERT_EQ(spawner->currentIndicator(), only);
        EXPECT_EQ(pool->idleCount(), 0);
        ASSERT_TRUE(WaitUntilIdle(*only));
        EXPECT_EQ(pool->idleCount(), 1);
    }

    pool->ReturnIndicatorToPool(*only);
    EXPECT_EQ(pool->idleCount(), 1) << "an idle number is not queued twice";
}

TEST_F(DamageNumbers, ANumberOfADestroyedCharacterStopsFollowingAndStillGoesBack)
{
    BuildScene(3);
    spawner->ShowDamage(9);
    const Shown shown = Current();
    Frames(FramesFor(0.1f));
    const glm::vec3 before = shown.object().transform().position();

    Destroy(character);
    Frames(1);

    EXPECT_FALSE(shown.indicator->targetFollower->isFollowing());
    EXPECT_FLOAT_EQ(shown.object().transform().position().x, before.x);
    EXPECT_TRUE(WaitUntilIdle(*shown.indicator));
    EXPECT_EQ(pool->idleCount(), 3);
}

} // namespace
