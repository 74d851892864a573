/*
 * Plays the hatching of a larva's broods in quarter-second frames and checks when, where and how
 * many babies appear. LarvaArena sets up the physics, the hatching system, the base and the larva;
 * a test then adds fences for the larva to find and steps frames. A hatch is seen as a rise in the
 * baby count across one step. That count is a query on ObstacleTag, so nothing else put into the
 * scene may carry the tag.
 */
#include "EnemyTestSupport.h"

#include "simulation/LarvaeBabySpawn.h"
#include "simulation/LarvaeBabySpawnSystem.h"

#include "harness/RegisteredSystems.h"

#include <vector>

namespace
{

using namespace EnemyTest;
using Enemies::Specials::Larvae::LarvaeBabySpawnData;
using Enemies::Specials::Systems::LarvaeBabySpawnSystem;

// Frames of a quarter second, so the clock adds up exactly.
constexpr float kFrame = 0.25f;
// Above zero, so a baby left at ground height would fail the height check.
constexpr float kLarvaHeight = 0.5f;
constexpr float kRadius = 1.5f;

// A larva at the origin running at the base at (20, 0, 0), with the physics and the hatching. Its babies
// are entities with an ObstacleTag, so they can be counted and placed.
struct LarvaArena
{
    // The order matters: the baby template is written before any frame can hatch one, and the base
    // is made before the larva that takes it as its target.
    LarvaArena() : arena(kFrame)
    {
        arena.content.Write("templates/baby.json", R"({"name": "Baby", "components": [
            {"type": "ObstacleTagAuthoring"},
            {"type": "ConvertToEntity", "conversionMode": "ConvertAndInjectGameObject"}]})");
        arena.AddPhysics();
        AddAsRegistered<LarvaeBabySpawnSystem>(arena.world().SimulationGroup());
        base = arena.Base(glm::vec3(20.0f, 0.0f, 0.0f));
        larva = arena.Enemy(glm::vec3(0.0f, kLarvaHeight, 0.0f), base);
        LarvaeBabySpawnData spawn;
        spawn.spawnAmount = 3;
        spawn.distance = 6.0f;
        spawn.radius = kRadius;
        spawn.prefab = Engine::TemplateRef("baby");
        spawn.spawnRate = 2.0f;
        arena.entities.Add(larva, std::move(spawn));
        // Kept by address, so the pointer is good only as long as the arena's entity manager.
        babies = &arena.entities.CreateQuery<SharedECS::Tags::ObstacleTag, Engine::Translation>();
    }

    // Something enemies attack on the larva's way, tall enough for the ray to meet.
    Entity Fence(float x)
    {
        // A fence is two entities: the box that is hit and a separate health holder it names. The
        // box spans heights -2 to 2, which takes in the larva's 0.5.
        const Entity health = arena.HealthHolder(glm::vec3(x, kLarvaHeight, 0.0f));
        return arena.TargetBox(glm::vec3(x, 0.0f, 0.0f), health, glm::vec3(0.25f, 2.0f, 1.0f));
    }

    LarvaeBabySpawnData& Spawn() { return arena.entities.Get<LarvaeBabySpawnData>(larva); }
    int Total() { return Managers::GameManager::instance->totalEnemies(); }
    int Babies() { return babies->Count(); }

    // Plays `seconds` of frames and gives the game times (since the first of them) at which a brood hatched.
    std::vector<float> HatchTimes(float seconds, float stunFrom = -1.0f, float stunFor = 0.0f)
    {
        std::vector<float> times;
        const int frames = int(seconds / kFrame);
        for (int frame = 0; frame < frames; ++frame)
        {
            const float time = float(frame) * kFrame;
            // The defaults give an empty interval, from -1 up to but not including -1, so no frame
            // is stunned. The flag is written before each step because the hatching reads it
            // during the step.
            arena.entities.Get<StatusData>(larva).stopTimer = stunFrom <= time && time < stunFrom + stunFor;
            const int before = Babies();
            arena.game.StepFrames(1);
            if (Babies() > before)
            {
                // The time is that of the frame's start, so a hatch in the very first frame counts
                // as 0.
                times.push_back(time);
            }
        }
        return times;
    }

    EnemyArena arena;
    Entity base = Entity::Null;
    Entity larva = Entity::Null;
    Engine::EntityQuery* babies = nullptr;
};

TEST(LarvaeHatching, HatchesAtOnceThenEverySpawnRateAndEachBabyRaisesTheKillTarget)
{
    LarvaArena scene;
    scene.Fence(4.0f);
    const int total = scene.Total();
    std::vector<int> totals;
    std::vector<float> times;
    // Twenty frames start at 0 to 4.75 s, which takes in the broods at 0, 2 and 4 but not the one
    // due at 6.
    for (int frame = 0; frame < 20; ++frame)
    {
        const int before = scene.Babies();
        scene.arena.game.StepFrames(1);
        if (scene.Babies() > before)
        {
            times.push_back(float(frame) * kFrame);
            totals.push_back(scene.Total());
            EXPECT_EQ(scene.Babies() - before, 3);
        }
    }
    EXPECT_EQ(times, (std::vector<float>{0.0f, 2.0f, 4.0f}));
    EXPECT_EQ(totals, (std::vector<int>{total + 3, total + 6, total + 9}));
}

TEST(LarvaeHatching, AStunHoldsTheWait)
{
    LarvaArena scene;
    scene.Fence(4.0f);
    // The stun covers the frames from 0.25 up to but not including 3.25, which is 3 s of waiting
    // lost. The second brood moves from 2 to 5, the third follows at 7, and the next would be due
    // at 9, after the 8 s played.
    EXPECT_EQ(scene.HatchTimes(8.0f, 0.25f, 3.0f), (std::vector<float>{0.0f, 5.0f, 7.0f}));
}

TEST(LarvaeHatching, HatchesOnlyWithSomethingToAttackOnItsWayWithinReach)
{
    struct Row
    {
        const char* name;
        std::vector<float> fences;
        bool hatches;
    };
    const Row rows[] = {
        {"nothing on the way", {}, false},
        {"a fence within reach", {5.0f}, true},
        {"a fence at the edge of reach", {6.0f}, true},
        {"a fence beyond reach", {8.0f}, false},
        {"one beyond, one within", {9.0f, 3.0f}, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        LarvaArena scene;
        for (const float x : row.fences)
        {
            scene.Fence(x);
        }
        // One second of frames, less than the spawn rate of 2, so a row that hatches does so from
        // its first brood.
        scene.arena.game.StepFrames(4);
        EXPECT_EQ(scene.Babies() > 0, row.hatches);
        if (!row.hatches)
        {
            EXPECT_LE(scene.Spawn().timer, 0.0f) << "it keeps looking every frame";
        }
    }
}

TEST(LarvaeHatching, BabiesAppearWithinTheRadiusAtTheLarvasHeight)
{
    LarvaArena scene;
    scene.Fence(4.0f);
    scene.arena.game.StepFrames(20);
    // Three broods of three. The assertion ends the test on a wrong count, as the loop below would
    // pass without checking anything if there were no babies.
    ASSERT_EQ(scene.Babies(), 9);
    for (const Entity baby : scene.babies->ToEntityArray())
    {
        const glm::vec3 at = scene.arena.entities.Get<Engine::Translation>(baby).Value;
        EXPECT_FLOAT_EQ(at.y, kLarvaHeight);
        // Measured from the origin in the ground plane, which is right because no system here
        // moves the larva away from it.
        EXPECT_LE(glm::length(glm::vec2(at.x, at.z)), kRadius);
    }
}

TEST(LarvaeHatching, ABroodOfNoneStillWaitsTheSpawnRate)
{
    LarvaArena scene;
    scene.Fence(4.0f);
    // Set before the first step, so the first brood is already the empty one. The timer must still
    // go to the full 2, or the larva would try again in the next frame.
    scene.Spawn().spawnAmount = 0;
    const int total = scene.Total();
    scene.arena.game.StepFrames(1);
    EXPECT_EQ(scene.Babies(), 0);
    EXPECT_EQ(scene.Total(), total);
    EXPECT_FLOAT_EQ(scene.Spawn().timer, 2.0f);
}

} // namespace
