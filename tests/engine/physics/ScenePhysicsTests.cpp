/*
 * Drives the scene's physics components through a real runtime and checks what game code sees of
 * them: contact messages, velocities, object positions and raycast hits. The fixture starts a
 * runtime and puts one ScenePhysics in its scene; a test then builds bodies with the static
 * helpers, advances time with Frames and reads the results. Contacts travel from the physics step
 * into ContactLog, which writes them to a Heard owned by the test. Tests that loop over a table
 * call SetUp and TearDown again for each row, so no body or clock carries over from one row to the
 * next.
 */
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ScenePhysics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace Engine;

// The world's fixed step: each frame of the frame loop runs exactly one FixedUpdate, where the scene's
// physics steps.
constexpr float kFrame = 0.02f;

// What a listener heard, kept outside the scene so that it survives the listener's object.
struct Heard
{
    std::vector<std::string> collisions; // "other object@step"
    std::vector<std::string> triggers;
    // Belongs to collisions[0]: later contacts are added to the list but leave this one as it was.
    Collision firstCollision;
};

// Gives the text after the first '@', so "Wall@23" becomes "23". Without an '@', find returns
// npos, adding 1 wraps to 0, and the whole string comes back.
std::string FrameOf(const std::string& heard)
{
    return heard.substr(heard.find('@') + 1);
}

// Writes each enter message to the test's Heard, and can end its own object on the first one.
// `heard` must be set before a contact can happen, since the handlers use it without a null check.
class ContactLog : public Behaviour, public CollisionListener
{
public:
    Heard* heard = nullptr;
    bool destroyOnContact = false;

    void OnCollisionEnter(const Collision& collision) override
    {
        // Has to come before the push_back below, which makes the list non-empty and would keep
        // the first contact from being stored.
        if (heard->collisions.empty())
        {
            heard->firstCollision = collision;
        }
        heard->collisions.push_back(collision.gameObject->name() + "@" + std::to_string(Time::frameCount()));
        if (destroyOnContact)
        {
            Destroy(&gameObject());
        }
    }

    void OnTriggerEnter(Collider& other) override
    {
        heard->triggers.push_back(other.gameObject().name() + "@" + std::to_string(Time::frameCount()));
        if (destroyOnContact)
        {
            Destroy(&gameObject());
        }
    }
};

class ScenePhysicsTest : public ::testing::Test
{
protected:
    // A fresh scene, clock and frame loop (the runtime's) for each test, and for each row of a table.
    void SetUp() override
    {
        // emplace destroys a runtime that is still there before it builds the new one. That is why
        // a table row can call SetUp although the test framework has already done so.
        runtime.emplace(RuntimeOptions{.randomSeed = 1});
        Create("Physics")->AddComponent<ScenePhysics>();
    }

    // Resetting an empty optional does nothing, so the framework's own call after a table test's
    // last row is harmless.
    void TearDown() override { runtime.reset(); }

    static GameObject* Create(const char* name, glm::vec3 position = glm::vec3(0.0f))
    {
        GameObject* object = SceneManager::activeScene().CreateGameObject(name);
        object->transform().SetPosition(position);
        return object;
    }

    // The size is the full edge length, not half of it: a wall at z = 5 with a depth of 1 has its
    // near face at 4.5. There is no Rigidbody, which makes it a static collider.
    static GameObject* Box(const char* name, glm::vec3 position, glm::vec3 size, bool isTrigger = false)
    {
        GameObject* object = Create(name, position);
        BoxCollider* box = object->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = isTrigger;
        return object;
    }

    // A small ball flying along +Z without gravity, listening to its contacts.
    static Rigidbody* Projectile(const char* name, glm::vec3 position, Heard& heard, bool destroyOnContact)
    {
        GameObject* object = Create(name, position);
        object->AddComponent<SphereCollider>()->radius = 0.1f;
        Rigidbody* body = object->AddComponent<Rigidbody>();
        body->useGravity = false;
        body->mass = 0.5f;
        ContactLog* log = object->AddComponent<ContactLog>();
        // Only the address is kept, so the caller's Heard has to live as long as contacts can
        // still arrive.
        log->heard = &heard;
        log->destroyOnContact = destroyOnContact;
        return body;
    }

    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Runtime::Current()->Step(kFrame);
        }
    }

    // Optional so that a test can end the runtime and start another. Pointers to objects of its
    // scene must not be used after the reset.
    std::optional<Runtime> runtime;
};

// A projectile shot at a wall, like the effects scene's machine gun: one collision-enter, whether it
// ends itself there or comes to rest against the wall.
TEST_F(ScenePhysicsTest, AProjectilesCollisionEnterFiresOnce)
{
    struct Row
    {
        const char* name;
        bool destroyOnContact;
    };
    for (const Row& row : {Row{"ends itself on impact", true}, Row{"rests against the wall", false}})
    {
        SCOPED_TRACE(row.name);
        SetUp();
        Heard projectileHeard;
        Heard wallHeard;
        GameObject* wall = Box("Wall", glm::vec3(0.0f, 0.0f, 5.0f), glm::vec3(4.0f, 4.0f, 1.0f));
        wall->AddComponent<ContactLog>()->heard = &wallHeard;
        Rigidbody* projectile = Projectile("Projectile", glm::vec3(0.0f), projectileHeard, row.destroyOnContact);
        // Taken while the projectile still exists. Once the object has destroyed itself the Ref
        // tests false, which a raw pointer could not tell.
        const Ref<GameObject> shot(&projectile->gameObject());
        projectile->AddForce(glm::vec3(0.0f, 0.0f, 5.0f), ForceMode::Impulse); // 10 m/s on 0.5 kg
        EXPECT_EQ(projectile->velocity, glm::vec3(0.0f, 0.0f, 10.0f)) << "an impulse acts at once";

        // The ball has 4.4 m to go at 10 m/s, about 0.44 s or 22 frames. The rest of the 2 s would
        // bring out a second enter from a ball lying against the wall.
        Frames(100);

        ASSERT_EQ(projectileHeard.collisions.size(), 1u);
        EXPECT_EQ(wallHeard.collisions.size(), 1u);
        // rfind with position 0 can only match at the very start, so this checks the prefix and
        // leaves the frame number open.
        EXPECT_EQ(projectileHeard.collisions[0].rfind("Wall@", 0), 0u) << projectileHeard.collisions[0];
        EXPECT_EQ(wallHeard.collisions[0].rfind("Projectile@", 0), 0u) << wallHeard.collisions[0];
        EXPECT_EQ(FrameOf(projectileHeard.collisions[0]), FrameOf(wallHeard.collisions[0]));
        const Collision& hit = projectileHeard.firstCollision;
        EXPECT_FALSE(hit.rigidbody) << "the wall is a static collider";
        EXPECT_NEAR(hit.normal.z, 1.0f, 1e-3f) << "from the projectile towards the wall";
        EXPECT_NEAR(hit.point.z, 4.5f, 0.05f);
        EXPECT_EQ(wallHeard.firstCollision.gameObject.Get(), shot.Get());
        EXPECT_EQ(bool(shot), !row.destroyOnContact);
        if (shot)
        {
            // The face at 4.5 less the ball's radius of 0.1.
            EXPECT_NEAR(shot->transform().position().z, 4.4f, 0.02f) << "stopped at the wall's face";
        }
        TearDown();
    }
}

// The bazooka's rocket crossing a trigger zone: both hear it once, and the rocket flies on.
TEST_F(ScenePhysicsTest, ATriggerCrossedByABodyTellsBothOnce)
{
    Heard rocketHeard;
    Heard zoneHeard;
    GameObject* zone = Box("Zone", glm::vec3(0.0f, 0.0f, 2.0f), glm::vec3(2.0f), true);
    zone->AddComponent<ContactLog>()->heard = &zoneHeard;
    Rigidbody* rocket = Projectile("Rocket", glm::vec3(0.0f, 0.0f, -2.0f), rocketHeard, false);
    // VelocityChange ignores the mass: the 0.5 kg rocket gets 10 m/s, not 20.
    rocket->AddForce(glm::vec3(0.0f, 0.0f, 10.0f), ForceMode::VelocityChange);

    // 1.2 s at 10 m/s carries the rocket 12 m, from z = -2 to 10. The zone ends at z = 3, so it is
    // well behind by then.
    Frames(60);

    ASSERT_EQ(rocketHeard.triggers.size(), 1u);
    ASSERT_EQ(zoneHeard.triggers.size(), 1u);
    EXPECT_EQ(rocketHeard.triggers[0].rfind("Zone@", 0), 0u) << rocketHeard.triggers[0];
    EXPECT_EQ(zoneHeard.triggers[0].rfind("Rocket@", 0), 0u) << zoneHeard.triggers[0];
    EXPECT_TRUE(rocketHeard.collisions.empty());
    EXPECT_EQ(rocket->velocity, glm::vec3(0.0f, 0.0f, 10.0f));
    EXPECT_NEAR(rocket->transform().position().z, -2.0f + 60 * kFrame * 10.0f, 1e-3f);
}

// Force and Acceleration build up over the step, Impulse and VelocityChange act at once, and the
// mass counts only for Force and Impulse. With 10 units on 2 kg: 10 / 2 * 0.02 = 0.1, 10 * 0.02 =
// 0.2, 10 / 2 = 5, and 10.
TEST_F(ScenePhysicsTest, ForceModesChangeTheVelocityAsTheySay)
{
    struct Row
    {
        const char* name;
        ForceMode mode;
        float now;       // velocity right after AddForce
        float afterStep; // after one physics step; nothing more after a second one
    };
    // 10 units along +X on a body of 2 kg, steps of 0.02 s.
    for (const Row& row :
         {Row{"force", ForceMode::Force, 0.0f, 0.1f}, Row{"acceleration", ForceMode::Acceleration, 0.0f, 0.2f},
          Row{"impulse", ForceMode::Impulse, 5.0f, 5.0f},
          Row{"velocity change", ForceMode::VelocityChange, 10.0f, 10.0f}})
    {
        SCOPED_TRACE(row.name);
        SetUp();
        GameObject* object = Create("Crate", glm::vec3(0.0f, 10.0f, 0.0f));
        object->AddComponent<BoxCollider>();
        Rigidbody* body = object->AddComponent<Rigidbody>();
        body->mass = 2.0f;
        body->useGravity = false;

        body->AddForce(glm::vec3(10.0f, 0.0f, 0.0f), row.mode);
        EXPECT_FLOAT_EQ(body->velocity.x, row.now);
        Frames(1);
        EXPECT_NEAR(body->velocity.x, row.afterStep, 1e-5f);
        Frames(1);
        EXPECT_NEAR(body->velocity.x, row.afterStep, 1e-5f) << "a force acts for one step";
        // Both steps must move the crate at the full new velocity, so a step changes velocity
        // first and position second. For Force that is 0.1 * 0.04 = 0.004 m; the other order would
        // give 0.002.
        EXPECT_NEAR(object->transform().position().x, row.afterStep * 2 * kFrame, 1e-5f);
        TearDown();
    }
}

TEST_F(ScenePhysicsTest, DynamicBodiesMoveTheirObjectsKinematicOnesFollowTheirObjects)
{
    GameObject* falling = Create("Falling", glm::vec3(0.0f, 10.0f, 0.0f));
    falling->AddComponent<SphereCollider>();
    Rigidbody* fallingBody = falling->AddComponent<Rigidbody>();
    GameObject* lift = Create("Lift", glm::vec3(5.0f, 10.0f, 0.0f));
    lift->AddComponent<BoxCollider>();
    lift->AddComponent<Rigidbody>()->isKinematic = true;

    Frames(50);
    const float fallen = 10.0f - falling->transform().position().y;
    // Stepping velocity before position falls slightly further than the formula: 9.81 * 0.02² * (1
    // + ... + 50) is about 5.00 m against 4.905, hence the wide tolerance.
    EXPECT_NEAR(fallen, 0.5f * 9.81f * 1.0f, 0.15f);
    EXPECT_NEAR(fallingBody->velocity.y, -9.81f, 1e-3f);
    EXPECT_EQ(lift->transform().position(), glm::vec3(5.0f, 10.0f, 0.0f)) << "gravity does not move it";

    lift->transform().SetPosition(glm::vec3(5.0f, 3.0f, 0.0f));
    // The moved object is followed during a step, so the ray is cast only after one more frame.
    Frames(1);
    const auto hit =
        ScenePhysics::Instance()->Raycast(glm::vec3(5.0f, 20.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), 30.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name(), "Lift");
    // The collider keeps its default size; its top lies 0.5 above the lift's centre at y = 3, and
    // 20 - 3.5 gives the distance of 16.5.
    EXPECT_NEAR(hit->point.y, 3.5f, 1e-4f);
    EXPECT_NEAR(hit->distance, 16.5f, 1e-3f);
}

TEST_F(ScenePhysicsTest, RaycastsSkipDisabledCollidersAndTriggersWhenAsked)
{
    // From y = 10 downwards the ray meets the zone (3 to 1), the crate (0 to -2) and the ground
    // (-4 to -6), so each one left out uncovers the next.
    Box("Zone", glm::vec3(0.0f, 2.0f, 0.0f), glm::vec3(2.0f), true);
    GameObject* crate = Box("Crate", glm::vec3(0.0f, -1.0f, 0.0f), glm::vec3(2.0f));
    Box("Ground", glm::vec3(0.0f, -5.0f, 0.0f), glm::vec3(20.0f, 2.0f, 20.0f));
    Frames(1);
    const ScenePhysics& physics = *ScenePhysics::Instance();
    const auto firstHitBelow = [&physics](bool includeTriggers)
    {
        const auto hit =
            physics.Raycast(glm::vec3(0.0f, 10.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), 100.0f, {}, includeTriggers);
        return hit ? hit->collider->gameObject().name() : std::string("nothing");
    };
    EXPECT_EQ(firstHitBelow(true), "Zone");
    EXPECT_EQ(firstHitBelow(false), "Crate");

    crate->GetComponent<BoxCollider>()->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(firstHitBelow(false), "Ground");
}

TEST_F(ScenePhysicsTest, OnlyOneScenePhysicsRunsTheScene)
{
    std::vector<std::string> errors;
    Log::SetSink(
        [&errors](LogLevel level, std::string_view message)
        {
            if (level == LogLevel::Error)
            {
                errors.emplace_back(message);
            }
        });
    ScenePhysics* first = ScenePhysics::Instance();
    Create("Second physics")->AddComponent<ScenePhysics>();
    // The sink holds a reference to `errors` and must be gone before that vector is. Taking it off
    // here also means the error has to be logged while the component is being added, before any
    // frame runs.
    Log::SetSink(nullptr);

    EXPECT_EQ(ScenePhysics::Instance(), first);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Second physics"), std::string::npos) << errors[0];

    GameObject* falling = Create("Falling", glm::vec3(0.0f, 10.0f, 0.0f));
    falling->AddComponent<SphereCollider>();
    falling->AddComponent<Rigidbody>();
    Frames(1);
    // One step falls 9.81 * 0.02² = 0.0039 m. A second step in the same frame would make it three
    // times as much, far outside the tolerance.
    EXPECT_NEAR(falling->transform().position().y, 10.0f - 9.81f * kFrame * kFrame, 1e-5f) << "stepped once a step";
}

} // namespace
