/*
 * Steps a gate leaf in a small world and checks how far it has turned after each step, then tests
 * the blend and the system's registration on their own. GateScene owns the world, one building and
 * one leaf, while HeroLink supplies the hero entity through the global level link. A test sets the
 * leaf's start rotation, places the hero, calls Step and measures the result with AngleBetween.
 * The blend is tested directly through GatesSystem::Slerp, and the last test only inspects what
 * RegisterGameSystems set up, without updating that world.
 */
#include "app/GameSystems.h"
#include "building/GatesData.h"
#include "building/GatesSystem.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "flow/FlowLevelLink.h"
#include "flow/GameManager.h"
#include "simulation/Components.h"
#include "simulation/LevelLink.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{

using Engine::Entity;
using SharedECS::Components::HealthData;

// An eighth of a second is exact in binary, so frame time and fixed timestep match without
// rounding. The expected angles build on it: speed 2 gives a blend factor of 2 * 0.125 = 0.25 per
// step.
constexpr float kStep = 0.125f;

// The hero as the gates see it.
class HeroLink final : public SharedECS::LevelLink
{
public:
    // The link is global state, so the constructor takes it over and the destructor hands it back
    // to the game's flow link. Without that, later tests would reach a destroyed HeroLink.
    HeroLink() { SharedECS::LevelLink::Connect(this); }
    ~HeroLink() override { SharedECS::LevelLink::Connect(&Managers::FlowLevelLink::Instance()); }
    HeroLink(const HeroLink&) = delete;
    HeroLink& operator=(const HeroLink&) = delete;
    Entity Hero() const override { return hero; }
    Entity hero = Entity::Null;
};

glm::quat Open()
{
    return glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
}

// A quaternion and its negation are the same rotation, hence the absolute dot product, which is
// the cosine of half the angle. Near 1, acos magnifies rounding, so the dot is taken in double,
// and the cap at 1 keeps acos from returning NaN.
float AngleBetween(glm::quat a, glm::quat b)
{
    const double dot = std::abs(glm::dot(glm::dquat(a), glm::dquat(b)));
    return static_cast<float>(glm::degrees(2.0 * std::acos(std::min(1.0, dot))));
}

// A gate building at the origin (with or without health) and one leaf, in a bare world stepping the gates once
// per frame; the hero stands where a test puts it.
class GateScene
{
public:
    GateScene(float rotateSpeed, std::optional<int> health)
    {
        world.FixedStepGroup().SetTimestep(kStep);
        world.FixedStepGroup().Add<GatesSystem>();
        building = entities.Create<Engine::Translation, Engine::LocalToWorld>();
        if (health)
        {
            entities.Add(building, HealthData{*health, 10});
        }
        leaf = entities.Create<Engine::Rotation>();
        // The leaf names its building, then its closed and open rotations, its speed and the
        // opening distance of 3 that the hero rows probe at 3 and 3.01.
        entities.Add(leaf, GatesData{building, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), Open(), rotateSpeed, 3.0f});
        link.hero = entities.Create<Engine::Translation, Engine::LocalToWorld>();
    }

    // Both components are written by hand because this world runs no system that would derive the
    // matrix from the translation.
    void PutHero(glm::vec3 position)
    {
        entities.Get<Engine::Translation>(link.hero).Value = position;
        entities.Get<Engine::LocalToWorld>(link.hero).Value = glm::translate(glm::mat4(1.0f), position);
    }
    glm::quat& Rotation() { return entities.Get<Engine::Rotation>(leaf).Value; }
    void Step() { world.Update(kStep); }

    // Declared first so that it is destroyed last, after the world. The entities reference below
    // likewise needs the world to be constructed before it.
    HeroLink link;
    Engine::World world;
    Engine::EntityManager& entities = world.Entities();
    Entity building = Entity::Null;
    Entity leaf = Entity::Null;
};

TEST(Gates, EachStepTheLeafSwingsTowardOpenNearTheHeroAndSnapsShutWhenDestroyed)
{
    struct Row
    {
        const char* name;
        float rotateSpeed;
        std::optional<int> health;
        float startAngle; // degrees open before the step
        glm::vec3 hero;
        float angleAfter; // degrees open after one step
    };
    // A step covers the factor's share of the remaining angle: 0.25 of 90 is 22.5, and from 45
    // back to closed leaves 33.75. The point (2, 2.3, 0) lies about 3.05 away, so it is out of
    // reach only when height counts. Speed 12 gives 1.5, which is clamped to 1.
    const Row rows[] = {
        {"the hero exactly at the distance opens it a step's share", 2.0f, 10, 0.0f, {3, 0, 0}, 22.5f},
        {"the hero measured in three dimensions", 2.0f, 10, 0.0f, {2, 2.3f, 0}, 0.0f},
        {"the hero beyond the distance: a closed gate stays closed", 2.0f, 10, 0.0f, {3.01f, 0, 0}, 0.0f},
        {"the hero gone: a half-open gate swings back", 2.0f, 10, 45.0f, {10, 0, 0}, 33.75f},
        {"destroyed: it snaps shut with the hero beside it", 2.0f, 0, 60.0f, {1, 0, 0}, 0.0f},
        {"below 0 health is destroyed too", 2.0f, -3, 60.0f, {1, 0, 0}, 0.0f},
        {"speed 0 never swings", 0.0f, 10, 30.0f, {1, 0, 0}, 30.0f},
        {"speed 0 still snaps shut when destroyed", 0.0f, 0, 30.0f, {1, 0, 0}, 0.0f},
        {"a factor above 1 lands on the target instead of swinging past it", 12.0f, 10, 0.0f, {1, 0, 0}, 90.0f},
        {"a health object without health counts as standing", 2.0f, std::nullopt, 0.0f, {1, 0, 0}, 22.5f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        GateScene scene(row.rotateSpeed, row.health);
        scene.Rotation() = glm::angleAxis(glm::radians(row.startAngle), glm::vec3(0.0f, 1.0f, 0.0f));
        scene.PutHero(row.hero);
        scene.Step();
        EXPECT_NEAR(AngleBetween(scene.Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), row.angleAfter, 0.05f);
        // The leaf must stay a unit quaternion, since the next step blends from this result.
        EXPECT_NEAR(glm::length(scene.Rotation()), 1.0f, 1e-5f);
    }
}

// With a factor above 1 the unclamped blend would overshoot and then diverge; clamped, the leaf stays open.
TEST(Gates, AFastGateStaysOnItsTarget)
{
    // The factor is 20 * 0.125 = 2.5, so the first step already has to land on the open rotation.
    GateScene scene(20.0f, 10);
    scene.PutHero(glm::vec3(1.0f, 0.0f, 0.0f));
    for (int step = 0; step < 20; ++step)
    {
        scene.Step();
        ASSERT_NEAR(AngleBetween(scene.Rotation(), Open()), 0.0f, 0.05f) << "step " << step;
    }
}

TEST(Gates, TheBlendTakesTheShortWayAndBlendsLinearlyWhenNearlyThere)
{
    const glm::quat closed(1.0f, 0.0f, 0.0f, 0.0f);
    struct Row
    {
        const char* name;
        glm::quat from;
        glm::quat to;
        float t;
        glm::quat expected;
    };
    // Two degrees apart gives a dot of cos(1 degree), about 0.99985, which is above the 0.9995
    // where the linear blend takes over.
    const glm::quat tiny = glm::angleAxis(glm::radians(2.0f), glm::vec3(0, 1, 0));
    const Row rows[] = {
        {"the arc: half way to 90 degrees is 45", closed, Open(), 0.5f,
         glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0))},
        {"a negated target is the same rotation: the short way", closed, -Open(), 0.5f,
         glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0))},
        {"nearly there (dot at or above 0.9995): the normalised linear blend", closed, tiny, 0.5f,
         glm::normalize(closed + (tiny - closed) * 0.5f)},
        {"a factor below 0 stays put", closed, Open(), -1.0f, closed},
        {"a factor of 1 lands on the target", closed, Open(), 1.0f, Open()},
        {"a factor above 1 is 1", closed, Open(), 3.0f, Open()},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(AngleBetween(GatesSystem::Slerp(row.from, row.to, row.t), row.expected), 0.0f, 0.1f);
    }
}

// The game's list runs the gates only while the level is in play: before the hero is ready and once the
// level is decided the leaves keep their rotation.
TEST(Gates, TurnOnlyWhileTheLevelIsInPlay)
{
    Engine::World registered;
    RegisterGameSystems(registered);
    const GatesSystem* gates = registered.GetExistingSystem<GatesSystem>();
    ASSERT_NE(gates, nullptr);
    EXPECT_EQ(gates->GroupName(), registered.FixedStepGroup().Name());
    const auto conditions = gates->RunConditions();
    // The condition is found by comparing function addresses, so an equivalent lambda in the list
    // would not match.
    EXPECT_NE(std::find(conditions.begin(), conditions.end(), &Managers::GameManager::LevelInPlay), conditions.end());
    // Ahead of the physics world being built from the leaves.
    const auto& systems = registered.FixedStepGroup().Systems();
    EXPECT_EQ(systems.front()->Name(), gates->Name());
}

} // namespace
