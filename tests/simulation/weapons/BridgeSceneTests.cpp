/*
 * Runs two pieces of scene upkeep in a started weapon game: the delayed removal of an object whose
 * animation controller has died, and the copy of a scene object's world pose into an entity. Both
 * tests step quarter-second frames and look at the state afterwards. The first follows one object
 * through consecutive phases, while the second builds a new object and entity for each row in the
 * same world.
 */
#include "WeaponTestSupport.h"

#include "engine/conversion/SceneTransform.h"
#include "engine/core/Time.h"
#include "engine/ecs/Transforms.h"
#include "simulation/CopyTransformFromGOSystem.h"
#include "simulation/Tags.h"

#include "harness/VectorExpectations.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace
{

using Engine::Entity;

TEST(DestroyAfterDelay, RemovesADeadControllerAfterFourSecondsOfPlayNotOfPause)
{
    WeaponGame game;
    game.Start();
    Engine::GameObject* dead = Engine::SceneManager::activeScene().CreateGameObject("Dead");
    dead->AddComponent<RecordingAnimation>()->Death();
    // Turns false once the object is destroyed, so the loop can ask about the object without
    // touching the raw pointer, which dangles by then.
    const Engine::Ref<Engine::GameObject> object(dead);

    struct Phase
    {
        const char* name;
        float timeScale;
        int frames;
        bool alive;
    };
    // The phases add up on the same object: 40 frames of 0.25 s at time scale 0 count for nothing,
    // 15 frames give 3.75 s of play, and one more makes it 4 s.
    const Phase phases[] = {
        {"10 s of pause", 0.0f, 40, true},
        {"3.75 s of play", 1.0f, 15, true},
        {"4 s of play", 1.0f, 1, false},
    };
    for (const Phase& phase : phases)
    {
        SCOPED_TRACE(phase.name);
        Engine::Time::SetTimeScale(phase.timeScale);
        game.game.StepFrames(phase.frames);
        EXPECT_EQ(static_cast<bool>(object), phase.alive);
    }
}

TEST(CopyTransformFromGO, TaggedEntitiesTakeTheWorldPoseOfTheirLiveObject)
{
    WeaponGame game;
    game.Start();
    // In the late group the system runs after the transform system, so the world matrix read at the end of
    // the frame is the one the system wrote, not one the transform system recomputed from the pose.
    game.game.world().LateSimulationGroup().Add<SharedECS::Systems::CopyTransformFromGOSystem>();
    Engine::EntityManager& entities = game.entities();
    Engine::Scene& scene = Engine::SceneManager::activeScene();
    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));

    struct Row
    {
        const char* name;
        bool tagged;
        bool destroyed;
        bool copied;
    };
    for (const Row& row : {Row{"a tagged entity follows its object", true, false, true},
                           Row{"a destroyed object leaves the last pose", true, true, false},
                           Row{"an untagged entity is left alone", false, false, false}})
    {
        SCOPED_TRACE(row.name);
        Engine::GameObject* carrier = scene.CreateGameObject("Carrier");
        carrier->transform().SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
        carrier->transform().SetRotation(turn);
        Engine::GameObject* object = scene.CreateGameObject("Moved", &carrier->transform());
        object->transform().SetLocalPosition(glm::vec3(0.0f, 1.0f, 2.0f));

        const Entity entity = entities.Create();
        if (row.tagged)
        {
            entities.Add<SharedECS::Tags::CopyTransformFromGO>(entity);
        }
        entities.Add(entity, Engine::SceneTransform{Engine::Ref<Engine::Transform>(&object->transform())});
        // Far from the object's world position, so a copy that should not happen shows up in the
        // comparison.
        const glm::vec3 before(-1.0f, -2.0f, -3.0f);
        entities.Add(entity, Engine::Translation{before});
        entities.Add(entity, Engine::Rotation{});
        entities.Add(entity, Engine::LocalToWorld{});
        // Done before the frame, so the system meets an entity whose reference points to a
        // transform that is gone.
        if (row.destroyed)
        {
            Engine::Destroy(object);
        }

        game.game.StepFrames(1);
        // The carrier turns the child's local (0, 1, 2) into world (12, 1, 0).
        const glm::vec3 position = row.copied ? glm::vec3(12.0f, 1.0f, 0.0f) : before;
        const glm::quat rotation = row.copied ? turn : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        ExpectVecNear(position, entities.Get<Engine::Translation>(entity).Value, 1e-4f);
        // q and -q are the same rotation, so the sign of the dot product does not matter; a
        // magnitude of 1 means equal rotations.
        EXPECT_NEAR(std::abs(glm::dot(entities.Get<Engine::Rotation>(entity).Value, rotation)), 1.0f, 1e-5f);
        const Engine::LocalToWorld& matrix = entities.Get<Engine::LocalToWorld>(entity);
        ExpectVecNear(position, matrix.Position(), 1e-4f);
        // Column 2 of the matrix is the local +Z axis in world space: (1, 0, 0) for the turned
        // carrier, (0, 0, 1) for the identity rotation.
        ExpectVecNear(rotation * glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(matrix.Value[2]), 1e-5f);
        // The rows share one world, so each takes its own carrier and entity away again.
        Engine::Destroy(carrier);
        entities.Destroy(entity);
    }
}

} // namespace
