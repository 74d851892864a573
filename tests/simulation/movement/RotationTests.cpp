/*
 * Checks how characters turn, first through RotationSystem::Rotate on bare quaternions and then
 * through whole systems run for one world update. The system tests create entities that differ in
 * one condition each, so a single update shows both who turns and who keeps the starting rotation.
 * Results are compared as quaternions, except for the half turn, which is judged by its forward
 * vector.
 */
#include "engine/core/MathUtil.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "simulation/Components.h"
#include "simulation/LookAtVelocitySystem.h"
#include "simulation/RotationSystem.h"
#include "simulation/Tags.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace SharedECS::Components;
using SharedECS::Systems::RotationSystem;

namespace
{

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// glm::quat takes w first here, so this is "no rotation", which faces along +z.
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// Compares component by component, so the sign matters: q and -q are the same rotation but fail
// against each other.
void ExpectQuatNear(glm::quat expected, glm::quat actual)
{
    EXPECT_NEAR(expected.w, actual.w, 1e-5f);
    EXPECT_NEAR(expected.x, actual.x, 1e-5f);
    EXPECT_NEAR(expected.y, actual.y, 1e-5f);
    EXPECT_NEAR(expected.z, actual.z, 1e-5f);
}

} // namespace

// Facing +z is identity, so a direction along +x means a quarter turn about y, whatever its
// length. The tilt row uses t = 0 to keep the blend out of it: 30 degrees about x is (w 0.966, x
// 0.259), and dropping x leaves 0.966, which must be normalised back to 1. The degenerate rows
// start at a quarter turn so that a reset to identity would show.
TEST(RotateTest, TurnsAboutTheVerticalOnlyAndIgnoresDegenerateDirections)
{
    const glm::quat quarterTurn = Engine::Math::AngleAxis(90.0f, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat tilted = Engine::Math::AngleAxis(30.0f, glm::vec3(1.0f, 0.0f, 0.0f));
    struct Row
    {
        const char* name;
        glm::quat start;
        glm::vec3 direction;
        float t;
        glm::quat expected;
    };
    const Row rows[] = {
        {"zero direction", quarterTurn, glm::vec3(0.0f), 1.0f, quarterTurn},
        {"not-a-number direction", quarterTurn, glm::vec3(kNaN, 0.0f, 1.0f), 1.0f, quarterTurn},
        {"full blend reaches the goal", kIdentity, glm::vec3(3.0f, 0.0f, 0.0f), 1.0f, quarterTurn},
        {"blend factor above 1 stops at the goal", kIdentity, glm::vec3(1.0f, 0.0f, 0.0f), 4.0f, quarterTurn},
        {"half blend turns half way", kIdentity, glm::vec3(1.0f, 0.0f, 0.0f), 0.5f,
         Engine::Math::AngleAxis(45.0f, glm::vec3(0.0f, 1.0f, 0.0f))},
        {"vertical direction turns towards identity", quarterTurn, glm::vec3(0.0f, 2.0f, 0.0f), 1.0f, kIdentity},
        {"a tilt is dropped and the result stays unit length", tilted, glm::vec3(0.0f, 0.0f, 1.0f), 0.0f, kIdentity},
        {"a pitched direction still turns by its heading", kIdentity, glm::vec3(1.0f, 1.0f, 0.0f), 1.0f, quarterTurn},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        glm::quat rotation = row.start;
        RotationSystem::Rotate(rotation, row.direction, row.t);
        ExpectQuatNear(row.expected, rotation);
        EXPECT_NEAR(1.0f, glm::length(rotation), 1e-5f);
    }
}

TEST(RotationSystemTest, TurnsAimingCharactersUnlessStoppedOrDrivenByTheirSceneObject)
{
    Engine::World world;
    world.SimulationGroup().Add<RotationSystem>();
    Engine::EntityManager& entities = world.Entities();
    // There is no target entity, so the turn can only come from the aim direction.
    const AimData aimRight{Engine::Entity::Null, glm::vec3(1.0f, 0.0f, 0.0f)};
    auto make = [&](bool stopRotate, bool fromSceneObject)
    {
        Engine::Entity e = entities.Create();
        entities.Add(e, aimRight);
        entities.Add(e, Engine::Rotation{});
        StatusData status;
        status.stopRotate = stopRotate;
        entities.Add(e, status);
        if (fromSceneObject)
            entities.Add<SharedECS::Tags::CopyTransformFromGO>(e);
        return e;
    };
    // Only this one may turn; each of the other two has a single condition that blocks it, so a
    // failure points at that condition.
    Engine::Entity free = make(false, false);
    Engine::Entity stopped = make(true, false);
    Engine::Entity driven = make(false, true);

    // 15 per second over 1/15 s is a full blend.
    world.Update(1.0f / 15.0f);

    ExpectQuatNear(Engine::Math::AngleAxis(90.0f, glm::vec3(0.0f, 1.0f, 0.0f)),
                   entities.Get<Engine::Rotation>(free).Value);
    ExpectQuatNear(kIdentity, entities.Get<Engine::Rotation>(stopped).Value);
    ExpectQuatNear(kIdentity, entities.Get<Engine::Rotation>(driven).Value);
}

// The start is 20 degrees rather than identity, so the resting entity shows that its rotation was
// kept and not reset. A velocity along -z asks for a half turn, which q and -q describe equally
// well, so the forward vector is checked instead of the quaternion.
TEST(LookAtVelocitySystemTest, FacesTheFlightDirectionAndKeepsTheRotationAtRest)
{
    Engine::World world;
    world.SimulationGroup().Add<SharedECS::Systems::LookAtVelocitySystem>();
    Engine::EntityManager& entities = world.Entities();
    const glm::quat start = Engine::Math::AngleAxis(20.0f, glm::vec3(0.0f, 1.0f, 0.0f));
    auto make = [&](glm::vec3 velocity)
    {
        Engine::Entity e = entities.Create();
        entities.Add(e, Engine::PhysicsVelocity{velocity, glm::vec3(0.0f)});
        entities.Add(e, Engine::Rotation{start});
        entities.Add<SharedECS::Tags::LookAtVelocityTag>(e);
        return e;
    };
    Engine::Entity flying = make(glm::vec3(0.0f, 0.0f, -5.0f));
    Engine::Entity resting = make(glm::vec3(0.0f));

    world.Update(1.0f / 60.0f);

    glm::vec3 forward = Engine::Math::Forward(entities.Get<Engine::Rotation>(flying).Value);
    EXPECT_NEAR(0.0f, forward.x, 1e-5f);
    EXPECT_NEAR(-1.0f, forward.z, 1e-5f);
    ExpectQuatNear(start, entities.Get<Engine::Rotation>(resting).Value);
}
