/*
 * Runs the effects behaviours in small scenes built in code and checks what they leave behind
 * after a known number of frames. A test builds its scene, injects input or calls a behaviour
 * directly, steps frames and then reads velocities, materials or the number of root objects with a
 * given name. Templates written to temporary content supply the bullets, rockets and damage
 * numbers, and the fixtures share one game harness whose frame time turns frame counts into
 * seconds. Input has to be injected before the frame that should see it, and objects that may be
 * destroyed are watched through Ref, which turns false when they are gone.
 */
#include "EffectsTestSupport.h"
#include "harness/TestContent.h"

#include "engine/content/Instantiate.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ScenePhysics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "flow/vfx/BazookaController.h"
#include "flow/vfx/BazookaProjectileController.h"
#include "flow/vfx/DummyFlashController.h"
#include "flow/vfx/DummyHealthController.h"
#include "flow/vfx/DummyMovementController.h"
#include "flow/vfx/ElectricTurretSpawn.h"
#include "flow/vfx/EnemyDamageIndicatorController.h"
#include "flow/vfx/EnemyDamageIndicatorSpawner.h"
#include "flow/vfx/PlayerMovementController.h"
#include "flow/vfx/PlayerRotationController.h"
#include "flow/vfx/ShootingController.h"
#include "flow/vfx/ShootingProjectileController.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Engine;
using namespace VFX::TestScene;
using VFX::EnemyDamageIndicator::EnemyDamageIndicatorSpawner;
using VFX::EnemyDamageIndicator::EnemyDamageIndicatorsPool;

constexpr float kFixedFrame = 0.02f; // one physics step per frame

// Projectiles and effects of the tests: the impact and explosion are bare objects counted by name.
const std::map<std::string, std::string> kProjectileContent{
    {"templates/impact.json", R"({"name": "Impact"})"},
    {"templates/explosion.json", R"({"name": "Explosion"})"},
    {"templates/indicator.json", kTestIndicatorTemplate},
    {"templates/bullet.json", R"({
        "name": "Bullet",
        "components": [
            {"type": "Rigidbody", "mass": 2, "useGravity": false},
            {"type": "SphereCollider", "radius": 0.1},
            {"type": "ShootingProjectileController", "projectileImpactEffect": "template:impact", "speed": 20}
        ]
    })"},
    {"templates/rocket.json", R"({
        "name": "Rocket",
        "components": [
            {"type": "Rigidbody", "mass": 3, "useGravity": false},
            {"type": "SphereCollider", "radius": 0.15, "isTrigger": true},
            {"type": "BazookaProjectileController", "explosionPrefab": "template:explosion", "startVelocity": 12}
        ]
    })"},
};

// The tolerance applies to each axis separately, not to the distance between the points, so a
// diagonal error can be up to about 1.7 times as long and still pass.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

GameObject* Create(Scene& scene, const std::string& name, glm::vec3 position = glm::vec3(0.0f))
{
    GameObject* object = scene.CreateGameObject(name);
    object->transform().SetPosition(position);
    return object;
}

// The box gets a collider but no Rigidbody, so it stays where it is put. The position is its
// centre: a wall at z 6 with a depth of 1 has its front face at z 5.5.
GameObject* StaticBox(Scene& scene, const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false)
{
    GameObject* object = Create(scene, name, position);
    auto* box = object->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return object;
}

// Base fixture of the scene tests. The raw pointers that tests and derived fixtures keep belong to
// the scene, so they are good only while this game and that scene live; anything that may be
// destroyed during a test needs a Ref.
class EffectsScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The templates must be on disk before the harness is created on that path, because tests
        // refer to them by name, such as TemplateRef("bullet").
        content.WriteAll(kProjectileContent);
        game = std::make_unique<EffectsGame>(content.Path(), kFixedFrame);
    }
    void TearDown() override { game.reset(); }

    // A fresh game stepping frames of `seconds` (one harness at a time: the old one goes first).
    void UseFrameTime(float seconds)
    {
        game.reset();
        game = std::make_unique<EffectsGame>(content.Path(), seconds);
    }

    void Frames(int count) { (*game)->StepFrames(count); }
    // The builder has run by the time this returns. Tests rely on that: their builders fill local
    // pointers captured by reference, which are used straight afterwards.
    Scene& Build(std::function<void(Scene&)> builder) { return (*game)->BuildScene(std::move(builder)); }
    static Scene& Active() { return SceneManager::activeScene(); }

    TestContent content;
    std::unique_ptr<EffectsGame> game;
};

// ---- the player ----

TEST_F(EffectsScene, TheKeysPushThePlayerAlongTheWorldAxesWhateverItsMass)
{
    PlayerMovementController* movement = nullptr;
    Rigidbody* body = nullptr;
    Build(
        [&](Scene& scene)
        {
            Create(scene, "Physics")->AddComponent<ScenePhysics>();
            GameObject* player = Create(scene, "Player");
            player->AddComponent<SphereCollider>();
            body = player->AddComponent<Rigidbody>();
            // Any mass other than 1 will do here: it makes a push that is divided by the mass tell
            // itself apart from a plain acceleration.
            body->mass = 4.0f;
            body->useGravity = false;
            movement = player->AddComponent<PlayerMovementController>();
            movement->movementSpeed = 10.0f;
        });
    struct Row
    {
        const char* name;
        std::vector<Key> held;
        glm::vec3 expected;
    };
    const std::vector<Row> rows{
        {"nothing held", {}, {0.0f, 0.0f, 0.0f}},
        {"W forward", {Key::W}, {0.0f, 0.0f, 10.0f}},
        {"S back", {Key::S}, {0.0f, 0.0f, -10.0f}},
        {"A left", {Key::A}, {-10.0f, 0.0f, 0.0f}},
        {"D right", {Key::D}, {10.0f, 0.0f, 0.0f}},
        {"W and S cancel", {Key::W, Key::S}, {0.0f, 0.0f, 0.0f}},
        {"A and D cancel", {Key::A, Key::D}, {0.0f, 0.0f, 0.0f}},
        {"W and D: a diagonal, not normalised", {Key::W, Key::D}, {10.0f, 0.0f, 10.0f}},
        {"S and A", {Key::S, Key::A}, {-10.0f, 0.0f, -10.0f}},
        {"all four", {Key::W, Key::A, Key::S, Key::D}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Keys stay down until released, so without the reset a row would also hold the keys of
        // the rows before it. The velocity is cleared for the same reason: the check below
        // measures the gain of a single step.
        Input::Reset();
        body->velocity = glm::vec3(0.0f);
        for (Key key : row.held)
        {
            Input::InjectKeyDown(key);
        }
        Frames(1);
        EXPECT_EQ(movement->movementForce(), row.expected);
        // With W held the gain is 10 * 0.02 = 0.2 along Z. If the mass of 4 counted, it would be
        // 0.05 and fail the tolerance.
        ExpectNear(body->velocity, row.expected * kFixedFrame, 1e-4f, "one step of the acceleration");
    }
}

// A camera looking straight down on a small patch of ground, and the player beside it turning towards what
// the cursor points at.
class CursorTurn : public EffectsScene
{
protected:
    void BuildCursorScene()
    {
        Build(
            [&](Scene& scene)
            {
                Create(scene, "Physics")->AddComponent<ScenePhysics>();
                // The top of the ground lies at y 0, level with the player, and covers x 0 to 4
                // and z 1 to 5. It is kept small so that the view reaches past its edges, which
                // the empty space test needs.
                StaticBox(scene, "Ground", glm::vec3(2.0f, -0.1f, 3.0f), glm::vec3(4.0f, 0.2f, 4.0f));
                GameObject* camera = Create(scene, "Camera", glm::vec3(2.0f, 20.0f, 3.0f));
                // A quarter turn about X takes the forward axis from +Z to -Y, so the centre of
                // the screen looks at the point right below the camera.
                camera->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
                camera->AddComponent<Camera>();
                player = Create(scene, "Player", glm::vec3(-2.0f, 0.0f, 0.0f));
                auto* rotation = player->AddComponent<PlayerRotationController>();
                rotation->target = Ref<Transform>(player->transform());
            });
        Frames(1); // the ground joins the physics world
    }

    glm::vec3 Facing() const { return player->transform().forward(); }

    GameObject* player = nullptr;
};

TEST_F(CursorTurn, ThePlayerTurnsTowardsTheGroundUnderTheCursor)
{
    BuildCursorScene();
    Input::InjectMouseMove(Input::screenSize() * 0.5f); // straight down onto (2, 0, 3)
    Frames(50);
    // From the player at (-2, 0, 0) to (2, 0, 3) is (4, 0, 3), which is 5 long, hence the
    // direction (0.8, 0, 0.6). The 50 frames give the turn one second to settle.
    ExpectNear(Facing(), glm::vec3(0.8f, 0.0f, 0.6f), 1e-3f, "facing the point under the cursor");
}

TEST_F(CursorTurn, ACursorOverEmptySpaceTurnsThePlayerTowardsTheWorldOrigin)
{
    BuildCursorScene();
    Input::InjectMouseMove(glm::vec2(0.0f, 0.0f)); // a corner of the screen: past the ground patch
    Frames(50);
    // The origin lies straight along +X from the player at (-2, 0, 0). Standing off the origin is
    // what gives this fallback a direction, and one that differs from the direction to the ground
    // patch.
    ExpectNear(Facing(), glm::vec3(1.0f, 0.0f, 0.0f), 1e-3f, "facing the origin");
}

// ---- the machine gun and its bullets ----

TEST_F(EffectsScene, HoldingTheRightButtonFiresEverySixthOrSeventhFrameAtSixtyFrames)
{
    UseFrameTime(1.0f / 60.0f);
    ShootingController* gun = nullptr;
    ParticleSystem* flash = nullptr;
    Build(
        [&](Scene& scene)
        {
            GameObject* player = Create(scene, "Player");
            GameObject* muzzle = scene.CreateGameObject("Muzzle", &player->transform());
            muzzle->transform().SetLocalPosition(glm::vec3(0.0f, 1.0f, 1.0f));
            flash = muzzle->AddComponent<ParticleSystem>();
            // With neither automatic play nor looping, a playing flash can only come from a shot.
            flash->playOnAwake = false;
            flash->looping = false;
            gun = player->AddComponent<ShootingController>();
            gun->shootingProjectilePrefab = TemplateRef("bullet");
            gun->bulletsSpawnPosition = Ref<Transform>(muzzle->transform());
            gun->shotFlash = Ref<ParticleSystem>(flash);
            gun->shotsPerSecond = 10.0f;
        });
    Input::InjectMouseButtonDown(1);
    std::vector<int> shotFrames;
    int bullets = 0;
    for (int frame = 0; frame < 120; ++frame)
    {
        Frames(1);
        // New shots are found by comparing the number of bullets with that of the frame before,
        // which works only while no bullet disappears. The 120 frames here and the 30 after the
        // release make 2.5 s, less than the 3 s a bullet lives.
        const int now = CountRoots(Active(), "Bullet");
        ASSERT_LE(now - bullets, 1) << "two shots in frame " << frame;
        if (now > bullets)
        {
            shotFrames.push_back(frame);
            EXPECT_TRUE(flash->isPlaying()) << "the muzzle flash of the shot in frame " << frame;
        }
        bullets = now;
    }
    // Ten shots a second are six frames apart at sixty frames, and a wait that ends just after a
    // frame slips to the seventh. Even at seven frames throughout, 120 frames hold 17 shots.
    ASSERT_GE(shotFrames.size(), 17u);
    for (size_t i = 1; i < shotFrames.size(); ++i)
    {
        const int gap = shotFrames[i] - shotFrames[i - 1];
        EXPECT_TRUE(gap == 6 || gap == 7) << "shots " << i - 1 << " and " << i << " are " << gap << " frames apart";
    }

    Input::InjectMouseButtonUp(1);
    Frames(30);
    EXPECT_EQ(CountRoots(Active(), "Bullet"), bullets) << "no shots once the button is up";
}

// A bullet from the test template at `position`, shot along +Z the way the gun shoots it.
ShootingProjectileController* FireBullet(glm::vec3 position)
{
    GameObject* bullet = Instantiate(TemplateRef("bullet"), position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns one. A failure therefore comes back as null, and a caller must check
    // the result before using it.
    EXPECT_NE(bullet, nullptr);
    auto* projectile = bullet != nullptr ? bullet->GetComponent<ShootingProjectileController>() : nullptr;
    EXPECT_NE(projectile, nullptr);
    if (projectile != nullptr)
    {
        projectile->Shoot(glm::vec3(0.0f, 0.0f, 1.0f));
    }
    return projectile;
}

// The front of the wall is also covered by a trigger volume, so the bullet's collision and trigger contacts
// arrive in the same physics step.
TEST_F(EffectsScene, ABulletThatHitsEndsOnceWithOneImpact)
{
    Build(
        [&](Scene& scene)
        {
            Create(scene, "Physics")->AddComponent<ScenePhysics>();
            StaticBox(scene, "Wall", glm::vec3(0.0f, 0.0f, 6.0f), glm::vec3(4.0f, 4.0f, 1.0f));
            // The trigger is 1.02 deep, so its front is at z 5.49, just 0.01 ahead of the wall's
            // 5.5. The bullet covers about 0.2 in a step, far more than that gap.
            StaticBox(scene, "Alarm", glm::vec3(0.0f, 0.0f, 6.0f), glm::vec3(4.0f, 4.0f, 1.02f), true);
        });
    ShootingProjectileController* projectile = FireBullet(glm::vec3(0.0f));
    ASSERT_NE(projectile, nullptr);
    // The Ref is taken while the bullet is alive, since the plain projectile pointer cannot tell
    // when its object has been destroyed and must not be used after that.
    const Ref<GameObject> bullet(&projectile->gameObject());
    const glm::vec3 velocity = bullet->GetComponent<Rigidbody>()->velocity;
    EXPECT_NEAR(glm::length(velocity), 10.0f, 1e-3f) << "an impulse of 20 on 2 kg";
    EXPECT_GT(velocity.z / glm::length(velocity), 0.99f) << "spread by at most 0.05";

    // At 10 units a second the wall is reached in under 30 frames. The limit of 200 only keeps a
    // bullet that never ends from hanging the test.
    for (int frame = 0; frame < 200 && bullet; ++frame)
    {
        Frames(1);
    }
    ASSERT_FALSE(bullet) << "the bullet is destroyed on impact";
    EXPECT_EQ(CountRoots(Active(), "Impact"), 1);
    // Steps past the full self-destruct time, 150 frames for 3 s, so that a timer that outlived
    // its bullet would have left a second impact. The extra 10 frames also cover the fraction lost
    // in the cast.
    Frames(static_cast<int>(ShootingProjectileController::TIME_TO_SELF_DESTRUCT / kFixedFrame) + 10);
    EXPECT_EQ(CountRoots(Active(), "Impact"), 1) << "the self-destruct timer went with the bullet";
}

// Contacts delivered in one step (here straight from a behaviour, inside the frame's walk) end it once.
class ContactBurst : public Behaviour
{
public:
    Ref<ShootingProjectileController> projectile;
    Ref<Collider> other;

protected:
    void Update() override
    {
        // Nothing happens until the test has set both references. The later two calls go through
        // the projectile without checking again, so they count on it staying reachable after the
        // first contact until this Update is over.
        if (projectile && other)
        {
            projectile->OnCollisionEnter(Collision{other, {}, Ref<GameObject>(&other->gameObject())});
            projectile->OnTriggerEnter(*other);
            projectile->OnCollisionEnter(Collision{other, {}, Ref<GameObject>(&other->gameObject())});
        }
        // Clearing the reference limits the burst to one frame.
        projectile = {};
    }
};

TEST_F(EffectsScene, ContactsInOneStepEndABulletOnce)
{
    ContactBurst* burst = nullptr;
    Collider* wall = nullptr;
    Build(
        [&](Scene& scene)
        {
            // There is no ScenePhysics in this scene, and the wall is well ahead of the bullet, so
            // the contacts come from the burst alone.
            wall = StaticBox(scene, "Wall", glm::vec3(0.0f, 0.0f, 6.0f), glm::vec3(1.0f))->GetComponent<Collider>();
            burst = Create(scene, "Burst")->AddComponent<ContactBurst>();
        });
    ShootingProjectileController* projectile = FireBullet(glm::vec3(0.0f, 0.0f, 2.0f));
    const Ref<GameObject> bullet(&projectile->gameObject());
    burst->projectile = Ref<ShootingProjectileController>(projectile);
    burst->other = Ref<Collider>(wall);

    Frames(1);

    EXPECT_FALSE(bullet);
    EXPECT_EQ(CountRoots(Active(), "Impact"), 1);
    const GameObject* impact = nullptr;
    for (GameObject* root : Active().rootObjects())
    {
        impact = root->name() == "Impact" ? root : impact;
    }
    ASSERT_NE(impact, nullptr);
    // The bullet was at z 2 and flew along +Z, so one unit back is z 1. The tight tolerance also
    // means that the bullet must not have moved before the contact.
    ExpectNear(impact->transform().position(), glm::vec3(0.0f, 0.0f, 1.0f), 1e-5f, "one unit behind the bullet");
}

TEST_F(EffectsScene, ABulletThatHitsNothingEndsAfterThreeSeconds)
{
    Build([&](Scene& scene) { Create(scene, "Physics")->AddComponent<ScenePhysics>(); });
    ShootingProjectileController* projectile = FireBullet(glm::vec3(0.0f));
    const Ref<GameObject> bullet(&projectile->gameObject());

    // About 145 frames bring the bullet to 2.9 s, and the 10 or so that follow take it to 3.1 s,
    // so the two checks stand on either side of the 3 s limit.
    Frames(static_cast<int>(2.9f / kFixedFrame));
    EXPECT_TRUE(bullet) << "still flying at 2.9 s";
    EXPECT_EQ(CountRoots(Active(), "Impact"), 0);
    Frames(static_cast<int>(0.2f / kFixedFrame));
    EXPECT_FALSE(bullet) << "gone after 3 s";
    EXPECT_EQ(CountRoots(Active(), "Impact"), 1);
    // Two more seconds would show a timer that fires again.
    Frames(100);
    EXPECT_EQ(CountRoots(Active(), "Impact"), 1);
}

// ---- the bazooka ----

TEST_F(EffectsScene, ALeftClickLaunchesOneRocketThatExplodesOnceOnContact)
{
    GameObject* muzzle = nullptr;
    ParticleSystem* flash = nullptr;
    Build(
        [&](Scene& scene)
        {
            Create(scene, "Physics")->AddComponent<ScenePhysics>();
            StaticBox(scene, "Wall", glm::vec3(6.0f, 1.0f, 0.0f), glm::vec3(1.0f, 4.0f, 4.0f));
            // The post sits inside the wall and shares its front face at x 5.5, so the rocket
            // enters both colliders in the same step.
            StaticBox(scene, "Post", glm::vec3(6.0f, 1.0f, 0.0f), glm::vec3(1.0f, 4.0f, 1.0f));
            GameObject* player = Create(scene, "Player");
            muzzle = scene.CreateGameObject("Muzzle", &player->transform());
            muzzle->transform().SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.0f));
            // A quarter turn about Y points the muzzle along +X while the player still faces +Z. A
            // rocket that took the player's direction would fail the checks on its nose and
            // velocity.
            muzzle->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
            flash = muzzle->AddComponent<ParticleSystem>();
            flash->playOnAwake = false;
            flash->looping = false;
            auto* bazooka = player->AddComponent<BazookaController>();
            bazooka->projectilePrefab = TemplateRef("rocket");
            bazooka->projectileSpawnTransform = Ref<Transform>(muzzle->transform());
            bazooka->muzzleFlash = Ref<ParticleSystem>(flash);
        });
    Input::InjectMouseButtonDown(0);
    Frames(1);
    ASSERT_EQ(CountRoots(Active(), "Rocket"), 1);
    EXPECT_TRUE(flash->isPlaying());
    GameObject* rocketObject = nullptr;
    for (GameObject* root : Active().rootObjects())
    {
        // The count checked above is exactly one, so this loop finds that rocket and the pointer
        // is not null.
        rocketObject = root->name() == "Rocket" ? root : rocketObject;
    }
    const Ref<GameObject> rocket(rocketObject);
    ExpectNear(rocket->transform().forward(), glm::vec3(1.0f, 0.0f, 0.0f), 1e-5f, "nose along the muzzle");
    // The rocket weighs 3, so an impulse of 12 would give a speed of only 4. The value shows that
    // the velocity is set directly.
    ExpectNear(rocket->GetComponent<Rigidbody>()->velocity, glm::vec3(12.0f, 0.0f, 0.0f), 1e-4f,
               "startVelocity whatever the mass");

    // At 0.24 units a step the rocket is still far from the wall after these frames, so a count of
    // one means no second launch and not a rocket replaced by another.
    Frames(5); // the button stays held
    EXPECT_EQ(CountRoots(Active(), "Rocket"), 1) << "one rocket per press";
    for (int frame = 0; frame < 100 && rocket; ++frame)
    {
        Frames(1);
    }
    EXPECT_FALSE(rocket);
    EXPECT_EQ(CountRoots(Active(), "Explosion"), 1) << "two colliders met in one step, one explosion";
}

// ---- the dummy ----

class Dummy : public EffectsScene
{
protected:
    void BuildDummy()
    {
        Build(
            [&](Scene& scene)
            {
                GameObject* poolObject = Create(scene, "Pool");
                auto* pool = poolObject->AddComponent<EnemyDamageIndicatorsPool>();
                pool->indicatorPrefab = TemplateRef("indicator");
                pool->prewarmCapacity = 2;
                GameObject* dummy = Create(scene, "Dummy", glm::vec3(5.0f, 1.0f, 0.0f));
                renderer = scene.CreateGameObject("Body", &dummy->transform())->AddComponent<MeshRenderer>();
                // The test keeps its own handle on the shared material, to tell later whether the
                // flash changed it or a copy.
                shared = std::make_shared<Material>(ShaderKind::Lit, glm::vec4(0.8f, 0.5f, 0.3f, 1.0f), "Dummy");
                renderer->SetSharedMaterial(shared);
                flash = dummy->AddComponent<DummyFlashController>();
                flash->meshRenderer = Ref<MeshRenderer>(renderer);
                spawner = dummy->AddComponent<EnemyDamageIndicatorSpawner>();
                spawner->pool = Ref<EnemyDamageIndicatorsPool>(pool);
                health = dummy->AddComponent<DummyHealthController>();
                health->flashController = Ref<DummyFlashController>(flash);
                health->damageIndicatorSpawner = Ref<EnemyDamageIndicatorSpawner>(spawner);
                movement = dummy->AddComponent<DummyMovementController>();
                movement->movementDistance = 2.0f;
                movement->movementDuration = 1.0f;
                // The dummy stays at its start until a test calls StartMovement, which gives the
                // slide test a known first frame.
                movement->startMovementOnStart = false;
            });
        Frames(1);
    }

    // The material is looked up on each call because a flash makes the renderer draw with its own
    // copy. A pointer kept from before the flash would still name the shared one.
    float Strength() const { return renderer->drawnMaterial()->GetFloat("_Silhouette_Strength"); }

    MeshRenderer* renderer = nullptr;
    std::shared_ptr<Material> shared;
    DummyFlashController* flash = nullptr;
    EnemyDamageIndicatorSpawner* spawner = nullptr;
    DummyHealthController* health = nullptr;
    DummyMovementController* movement = nullptr;
};

TEST_F(Dummy, AFlashSetsTheSilhouetteAndFadesItOutOverHalfTheFlashDuration)
{
    BuildDummy();
    flash->Flash();

    ASSERT_NE(renderer->drawnMaterial(), shared) << "the flash plays on the renderer's own copy";
    EXPECT_FLOAT_EQ(Strength(), 1.0f);
    EXPECT_EQ(renderer->drawnMaterial()->GetColor("_Silhouette_Color"), glm::vec4(1.0f));
    EXPECT_FALSE(shared->HasProperty("_Silhouette_Strength")) << "the shared material is left alone";
    // One frame is 0.02 s into a fade of 0.05 s, so the strength lies strictly between its ends.
    // Two more make 0.06 s, just past the end.
    Frames(1);
    EXPECT_GT(Strength(), 0.0f);
    EXPECT_LT(Strength(), 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(Strength(), 0.0f) << "faded after 0.05 s";
}

TEST_F(Dummy, TwoHitsWithinTheStackingWindowShowOneNumberWithTheSumAndFlashTwice)
{
    BuildDummy();
    Frames(25);
    health->TakeDamage(10);
    const auto* first = spawner->currentIndicator();
    EXPECT_FLOAT_EQ(Strength(), 1.0f);
    Frames(10); // 0.2 s: the first flash is over
    EXPECT_FLOAT_EQ(Strength(), 0.0f);

    health->TakeDamage(15);

    EXPECT_FLOAT_EQ(Strength(), 1.0f) << "the second hit flashes again";
    // The first number is still showing, so a hit that did not stack would have needed a different
    // indicator. The same pointer means that the damage was added.
    EXPECT_EQ(spawner->currentIndicator(), first);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->currentDamage(), 25);
    // The total is 25 at once, but the text counts up to it, so it is read only after 0.4 s.
    Frames(20);
    EXPECT_EQ(first->textAnimator->tmp->text, "25");
}

TEST_F(Dummy, TheDummySlidesToAndFroBetweenItsTwoPoints)
{
    BuildDummy();
    EXPECT_EQ(movement->movementPoints()[0], glm::vec3(7.0f, 1.0f, 0.0f));
    EXPECT_EQ(movement->movementPoints()[1], glm::vec3(3.0f, 1.0f, 0.0f));
    movement->StartMovement();
    struct Row
    {
        const char* name;
        int frames;
        float x;
    };
    // The rows continue from one another, so each position depends on the frames of the rows
    // before it. The way out covers 2 units in one second, from 5 to 7, and the way back covers 4
    // units in the same time, from 7 to 3.
    for (const Row& row : {Row{"halfway out", 25, 6.0f}, Row{"at the first point", 25, 7.0f},
                           Row{"passing the start on the way back", 26, 5.0f}, Row{"at the second point", 25, 3.0f}})
    {
        SCOPED_TRACE(row.name);
        Frames(row.frames);
        EXPECT_NEAR(movement->transform().position().x, row.x, 0.1f);
    }
    movement->StopMovement();
    const float stopped = movement->transform().position().x;
    // These 0.6 s are more than half of a slide, so a dummy that was still moving would be well
    // away from where it stopped.
    Frames(30);
    EXPECT_FLOAT_EQ(movement->transform().position().x, stopped);
}

TEST_F(EffectsScene, TheElectroTurretBlinksOutAndShowsAgainAfterATenthOfASecond)
{
    ElectricTurretSpawn* spawn = nullptr;
    GameObject* turret = nullptr;
    ParticleSystem* effect = nullptr;
    Build(
        [&](Scene& scene)
        {
            GameObject* root = Create(scene, "ElectricTurret");
            // The turret and the effect are siblings below the root that carries the behaviour.
            // Hiding the turret therefore hides neither the effect nor the object that has to show
            // it again.
            turret = scene.CreateGameObject("Turret", &root->transform());
            effect = scene.CreateGameObject("SpawnEffect", &root->transform())->AddComponent<ParticleSystem>();
            effect->playOnAwake = false;
            effect->looping = false;
            spawn = root->AddComponent<ElectricTurretSpawn>();
            spawn->turretToShow = Ref<GameObject>(turret);
            spawn->spawnEffect = Ref<ParticleSystem>(effect);
        });

    spawn->Spawn();
    EXPECT_FALSE(turret->activeSelf());
    EXPECT_TRUE(effect->isPlaying());
    Frames(4);
    spawn->Spawn(); // again before it showed: the wait starts over
    // The first wait would end 0.1 s after the first spawn, one frame into these four. A turret
    // still hidden here shows that the second call replaced that wait, and two more frames reach
    // 0.12 s after it, past its end.
    Frames(4);
    EXPECT_FALSE(turret->activeSelf()) << "0.08 s after the second spawn";
    Frames(2);
    EXPECT_TRUE(turret->activeSelf());
}

} // namespace
