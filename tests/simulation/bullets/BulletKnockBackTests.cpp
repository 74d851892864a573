/*
 * Checks the push a bullet gives to what it hit: its size, its direction, and the cases where
 * nothing is pushed. Each row places one target relative to the bullet, writes the hit straight
 * into the bullet's buffer and runs one frame. A push also lifts the target's velocity clamp and
 * restarts its timer, so both are checked together.
 */
#include "BulletScene.h"

#include "engine/core/MathUtil.h"
#include "harness/VectorExpectations.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

using namespace BulletTest;

// A bullet at (2, 0.5, -1) hit one target this frame (its hits written by hand); the target moved at
// (1, 0, -1) before, its clamp pause had run 0.7 s.
TEST(BulletKnockBack, PushesHorizontallyAwayFromTheBulletByImpulseOverMass)
{
    struct Row
    {
        const char* name;
        float impulse;
        glm::vec3 offset; // target minus bullet
        bool hasStatus;
        bool hasBody;
        glm::vec3 velocity;
        bool clampLifted;
    };
    const glm::vec3 before(1.0f, 0.0f, -1.0f);
    // The diagonal row drops the height of (-3, -2, 4), leaving length 5 and direction (-0.6, 0,
    // 0.8); times 10 / 2 = 5 this adds (-3, 0, 4).
    const Row rows[] = {
        {"an impulse of 0.005 pushes nothing", 0.005f, {3, 0, 0}, true, true, before, false},
        {"impulse 10 on mass 2 along +X gains 5 along +X and none vertically",
         10.0f,
         {3, 1.5f, 0},
         true,
         true,
         before + glm::vec3(5, 0, 0),
         true},
        {"a diagonal push is along the unit horizontal direction",
         10.0f,
         {-3, -2, 4},
         true,
         true,
         before + glm::vec3(-3, 0, 4),
         true},
        {"a target on the bullet's own axis is not pushed", 10.0f, {0, 2, 0}, true, true, before, false},
        {"without movement rules it is not pushed", 10.0f, {3, 0, 0}, false, true, before, false},
        {"without a body it is not pushed", 10.0f, {3, 0, 0}, true, false, before, false},
    };
    const glm::vec3 at(2.0f, 0.5f, -1.0f);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        BulletScene scene;
        const Entity bullet = scene.DirectBullet(at, 3);
        scene.entities.Add(bullet, BulletImpulse{row.impulse});
        const Entity target = scene.Enemy(at + row.offset, 100, 2.0f);
        scene.entities.Get<Engine::PhysicsVelocity>(target).Linear = before;
        scene.entities.Get<StatusData>(target).disableVelClampTimer = 0.7f;
        // Removal comes after the setup above, which writes to the StatusData.
        if (!row.hasStatus)
        {
            scene.entities.Remove<StatusData>(target);
        }
        if (!row.hasBody)
        {
            scene.entities.Remove<Engine::PhysicsMass>(target);
        }
        scene.entities.GetBuffer<BulletHits>(bullet).push_back(BulletHits{target});

        scene.Frame();

        const glm::vec3 velocity = scene.Velocity(target);
        // A target straight above leaves a horizontal offset of zero length, and normalizing that
        // would give NaN.
        EXPECT_TRUE(Engine::Math::IsFinite(velocity));
        ExpectVecNear(row.velocity, velocity);
        if (const StatusData* status = scene.entities.TryGet<StatusData>(target))
        {
            // For the impulse of 0.005 the velocity change would be a mere 0.0025, so the
            // untouched clamp is the clearer sign that no push happened.
            EXPECT_EQ(status->disableVelClamp, row.clampLifted);
            EXPECT_FLOAT_EQ(status->disableVelClampTimer, row.clampLifted ? 0.0f : 0.7f);
        }
        EXPECT_EQ(scene.Health(target), 90) << "damage does not depend on the push";
    }
}

} // namespace
