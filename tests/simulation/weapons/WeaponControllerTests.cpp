/*
 * Fires a gun model built from the rig template and checks which effects play, and where the shot
 * starts and points. Each test starts a WeaponGame before it builds a Rig, since the model goes
 * into the loaded scene, then calls the controller directly and reads the result back. After a
 * shot, game time moves only through StepFrames, so a delayed effect can be pinned to one frame.
 */
#include "WeaponTestSupport.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "simulation/WeaponController.h"

#include "harness/VectorExpectations.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace
{

// The gun model of rig.json, created in the game scene.
struct Rig
{
    explicit Rig(glm::vec3 position = glm::vec3(0.0f))
    {
        // glm takes w first, so this is the identity rotation and the model's axes match the
        // world's.
        root = Engine::Instantiate(Engine::TemplateRef("rig"), position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_NE(root, nullptr) << "rig.json did not instantiate";
        gun = root->transform().Find("Gun")->gameObject().GetComponent<WeaponController>();
        muzzle = &root->transform().Find("Gun/Muzzle")->gameObject();
    }

    bool Playing(const char* path) const
    {
        return root->transform().Find(path)->gameObject().GetComponent<Engine::ParticleSystem>()->isPlaying();
    }

    Engine::GameObject* root = nullptr;
    WeaponController* gun = nullptr;
    Engine::GameObject* muzzle = nullptr;
};

TEST(WeaponControllerShot, FlashesAtOnceAndSmokesAfterItsDelayOfGameTime)
{
    WeaponGame game;
    game.Start();
    Rig rig;
    rig.gun->OnShoot();
    EXPECT_TRUE(rig.Playing("Gun/Muzzle"));
    EXPECT_TRUE(rig.Playing("Gun/Muzzle/Spark")) << "the flash's child effects play with it";
    EXPECT_FALSE(rig.Playing("Smoke"));

    struct Frame
    {
        const char* name;
        float timeScale;
        bool smoke;
    };
    // The smoke is due 0.5 s after the shot. The first frame brings 0.25 s, the two paused frames
    // add nothing, and the fourth reaches 0.5 s.
    const Frame frames[] = {
        {"0.25 s of play", 1.0f, false},
        {"paused", 0.0f, false},
        {"still paused", 0.0f, false},
        {"0.5 s of play", 1.0f, true},
    };
    for (const Frame& frame : frames)
    {
        SCOPED_TRACE(frame.name);
        Engine::Time::SetTimeScale(frame.timeScale);
        game.game.StepFrames(1);
        EXPECT_EQ(rig.Playing("Smoke"), frame.smoke);
    }
}

TEST(WeaponControllerShot, TheDelayedEffectsAreDroppedWhenTheModelGoesFirst)
{
    WeaponGame game;
    game.Start();
    Rig rig;
    rig.gun->OnShoot();
    // Only the gun goes. The smoke is its sibling under the root, so it can still be queried, and
    // the four frames below make 1 s, twice the delay.
    Engine::Destroy(&rig.gun->gameObject());

    game.game.StepFrames(4);
    EXPECT_FALSE(rig.Playing("Smoke"));
    EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
}

TEST(WeaponControllerMuzzle, ShootPointIsTheMuzzleAndShootDirItsFlatForward)
{
    WeaponGame game;
    game.Start();
    struct Row
    {
        const char* name;
        glm::vec3 muzzleEuler; // degrees
        glm::vec3 direction;
    };
    // The direction is the muzzle's +Z with its height removed, brought back to length 1. Tilted
    // down by 30 degrees it is (0, -0.5, 0.87), which flattens to (0, 0, 1); straight up it is (0,
    // 1, 0), which leaves nothing to normalize, so zero is expected.
    const Row rows[] = {
        {"turned right", {0, 90, 0}, {1, 0, 0}},
        {"tilted down keeps its heading", {30, 0, 0}, {0, 0, 1}},
        {"tilted and turned left", {-45, -90, 0}, {-1, 0, 0}},
        {"straight up has no flat direction", {-90, 0, 0}, {0, 0, 0}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Rig rig(glm::vec3(1.0f, 0.0f, 2.0f));
        // This replaces the quarter turn authored in rig.json. Turning the muzzle about its own
        // origin does not move it, so the shoot point is the same in each row: the root's z of 2
        // plus the muzzle's 0.5.
        rig.muzzle->transform().SetLocalRotation(glm::quat(glm::radians(row.muzzleEuler)));
        ExpectVecNear(glm::vec3(1.0f, 0.0f, 2.5f), rig.gun->ShootPoint());
        ExpectVecNear(row.direction, rig.gun->ShootDir());
        Engine::Destroy(rig.root);
    }
}

} // namespace
