/*
 * Runs the hero spawner in a small game scene and checks the order of its set-up: the hero entity
 * is created, waits for a level, is placed at the spawn point, the camera is shown, and only then
 * is the hero ready and time stopped. Some tests author the level inactive and switch it on later,
 * which holds the set-up at the waiting step. The entity's translation, the hero's scene object
 * and a probe on the camera's object are the three views the checks compare. Changing the hero
 * runs the same sequence again for a new entity.
 */
#include "HeroTestSupport.h"

#include "engine/ecs/Buffer.h"
#include "engine/render/FollowCamera.h"
#include "flow/CameraManager.h"
#include "simulation/Components.h"
#include "simulation/Tags.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using Engine::Entity;
using SharedECS::Components::MovementData;

// Compares by the absolute dot product because q and -q are the same rotation: their dot is -1,
// which counts as equal here. For unit quaternions the value is the cosine of half the angle
// between them, so a tolerance of 1e-5 lets through about half a degree.
void ExpectRotationNear(glm::quat actual, glm::quat expected)
{
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f)
        << "rotation (" << actual.w << ", " << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// The follow camera's target when it follows the hero's animation controller object.
Engine::Transform* FollowTarget()
{
    // Null covers three cases: no camera manager, no follow camera, or a camera without a target.
    Managers::CameraManager* cameras = Managers::CameraManager::instance.Get();
    return cameras != nullptr && cameras->playerFollow() != nullptr ? cameras->playerFollow()->follow.Get() : nullptr;
}

// The hero's animation controller object ("Model" of the hero template).
Engine::Transform* ModelOf(Engine::GameObject* hero)
{
    return hero != nullptr ? hero->transform().Find("Model") : nullptr;
}

TEST(HeroSpawner, PlacesTheHeroOnceTheLevelExistsThenCameraReadyAndTimeStopInThatOrder)
{
    TestContent content;
    WriteGameContent(content, /*levelLater=*/true);
    // The constructor clears the probe's record, which is static and would otherwise carry over
    // from an earlier test.
    HeroGame game(content);
    game.Start();
    game.game.StepFrames(3);

    // No level yet: the hero exists (created at the origin) but is neither placed nor ready.
    const Entity hero = game.spawner().player();
    ASSERT_TRUE(game.entities().Exists(hero));
    EXPECT_TRUE(game.entities().Has<SharedECS::Tags::PlayerData>(hero));
    EXPECT_EQ(game.HeroTranslation(), glm::vec3(0.0f));
    EXPECT_FALSE(game.spawner().initialized());
    EXPECT_FALSE(CameraProbe::seen.shown) << "the camera waits for the hero to be placed";
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);

    // The level appears between frames; the hero is placed at the next check, not inside the set-up.
    game.ActivateLevel();
    EXPECT_FALSE(game.spawner().initialized());
    game.game.StepFrames(1);

    EXPECT_EQ(game.spawner().player(), hero);
    EXPECT_EQ(game.HeroTranslation(), kSpawnPosition);
    ExpectRotationNear(game.entities().Get<Engine::Rotation>(hero).Value, kSpawnRotation);
    EXPECT_TRUE(game.spawner().initialized());
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "time stands still behind the start screen";

    // The moment the camera was shown: the hero was placed already, not yet ready, time still running.
    ASSERT_TRUE(CameraProbe::seen.shown);
    // The record starts at -1000 on each axis, so this also fails if the probe found no hero
    // translation.
    EXPECT_EQ(CameraProbe::seen.heroTranslation, kSpawnPosition);
    EXPECT_FALSE(CameraProbe::seen.heroInitialized);
    EXPECT_EQ(CameraProbe::seen.timeScale, 1.0f);

    Engine::Transform* model = ModelOf(game.HeroObject());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(game.spawner().playerTransform(), model) << "the hero's animation controller object";
    EXPECT_EQ(FollowTarget(), model);
    EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
}

TEST(HeroSpawner, CreatesTheSelectedHeroAtTheSpawnPointOfALevelThatExistsFirst)
{
    struct Row
    {
        const char* name;
        HeroType selected;
        float maxVelocity;
        int missingTypeErrors;
    };
    // The speed tells which settings were used: 5 comes from the first hero's asset, 9 from the
    // second's. Dino is in neither entry, so it gets the first hero's 5 and logs one error.
    for (const Row& row : {Row{"soldier", HeroType::soldier, 5.0f, 0}, Row{"roller", HeroType::roller, 9.0f, 0},
                           Row{"a hero the catalogue lacks: its first hero", HeroType::dino, 5.0f, 1}})
    {
        SCOPED_TRACE(row.name);
        TestContent content;
        WriteGameContent(content);
        HeroGame game(content);
        // Set before the scene loads, since the spawner reads the selection when it creates the
        // hero.
        SaveFile::instance().selectedHero = row.selected;
        game.Start();
        game.game.StepFrames(2);

        const Entity hero = game.spawner().player();
        ASSERT_TRUE(game.entities().Exists(hero));
        EXPECT_EQ(game.entities().Get<MovementData>(hero).maxVelocity, row.maxVelocity);
        ASSERT_NE(game.HeroObject(), nullptr);
        EXPECT_EQ(game.HeroObject()->transform().position(), kSpawnPosition) << "created where it will stand";
        // The object's position and the entity's translation are separate data, so both are
        // checked.
        EXPECT_EQ(game.HeroTranslation(), kSpawnPosition);
        EXPECT_TRUE(game.spawner().initialized());
        EXPECT_EQ(game.game.ErrorsContaining("no hero of type \"dino\""), row.missingTypeErrors);
        EXPECT_EQ(game.game.errors().size(), static_cast<size_t>(row.missingTypeErrors));
    }
}

TEST(HeroSpawner, ChangingTheHeroRemovesTheOldOneAndSetsUpTheNewOneLikeTheFirst)
{
    TestContent content;
    WriteGameContent(content);
    HeroGame game(content);
    game.Start();
    game.game.StepFrames(2);
    ASSERT_TRUE(game.spawner().initialized());

    const Entity oldHero = game.spawner().player();
    // The handles are copied out because the child buffer belongs to the old hero and goes away
    // with it.
    std::vector<Entity> oldChildren;
    for (const Engine::Child& child : game.entities().GetBuffer<Engine::Child>(oldHero))
    {
        oldChildren.push_back(child.Value);
    }
    // Only direct children count: Model, LeftWeapon and RightWeapon. The gun sits under the right
    // weapon and is not in this buffer.
    ASSERT_EQ(oldChildren.size(), 3u) << "the model and the two hand weapons";
    // These handles turn empty when their target is destroyed, which a raw pointer could not show.
    const Engine::Ref<Engine::GameObject> oldObject(game.HeroObject());
    const Engine::Ref<Engine::Transform> oldModel(ModelOf(game.HeroObject()));
    ASSERT_TRUE(oldObject);
    // Play had started.
    Engine::Time::SetTimeScale(1.0f);

    // The selection has to change first, because ChangePlayer creates the new hero before it
    // returns.
    SaveFile::instance().selectedHero = HeroType::roller;
    game.spawner().ChangePlayer();

    // At once: the old hero is gone, entities and objects, and the new one is not ready yet.
    EXPECT_FALSE(game.spawner().initialized());
    EXPECT_FALSE(game.entities().Exists(oldHero));
    for (const Entity child : oldChildren)
    {
        EXPECT_FALSE(game.entities().Exists(child)) << Engine::ToString(child);
    }
    EXPECT_FALSE(oldObject) << "the old hero's object is destroyed";
    EXPECT_FALSE(oldModel);
    const Entity newHero = game.spawner().player();
    ASSERT_NE(newHero, oldHero);
    ASSERT_TRUE(game.entities().Exists(newHero));
    EXPECT_EQ(game.entities().Get<MovementData>(newHero).maxVelocity, 9.0f);

    game.game.StepFrames(1);

    EXPECT_TRUE(game.spawner().initialized());
    EXPECT_EQ(game.HeroTranslation(), kSpawnPosition);
    // The scale was put back to 1 above, so this zero comes from the second set-up and is not left
    // over from the first.
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "time stops again behind the start screen";
    EXPECT_EQ(FollowTarget(), ModelOf(game.HeroObject()));
    // Needed beside the comparison above, which would also pass if both sides were null.
    EXPECT_NE(FollowTarget(), nullptr);
    EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
}

TEST(HeroSpawner, AHeroReplacedBeforeTheLevelExistsLeavesOnlyTheNewOneToPlace)
{
    TestContent content;
    WriteGameContent(content, /*levelLater=*/true);
    HeroGame game(content);
    game.Start();
    game.game.StepFrames(1);
    const Entity first = game.spawner().player();
    ASSERT_TRUE(game.entities().Exists(first));

    SaveFile::instance().selectedHero = HeroType::roller;
    game.spawner().ChangePlayer();
    const Entity second = game.spawner().player();
    ASSERT_NE(second, first);
    // Both heroes' sequences are now waiting for a level, and neither may finish without one.
    game.game.StepFrames(2);
    EXPECT_FALSE(game.spawner().initialized());

    game.ActivateLevel();
    game.game.StepFrames(1);

    // The first hero's sequence finds another hero handed over and leaves it to that hero's own sequence.
    EXPECT_EQ(game.spawner().player(), second);
    EXPECT_TRUE(game.spawner().initialized());
    EXPECT_EQ(game.HeroTranslation(), kSpawnPosition);
    EXPECT_EQ(FollowTarget(), ModelOf(game.HeroObject()));
    EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
}

TEST(HeroSpawner, AHeroEntityThatNoLongerExistsIsNotPlaced)
{
    TestContent content;
    WriteGameContent(content, /*levelLater=*/true);
    HeroGame game(content);
    game.Start();
    game.game.StepFrames(1);
    const Entity hero = game.spawner().player();
    // Destroys the entity behind the spawner's back while its set-up is still waiting, so the
    // spawner holds a stale handle when the level appears.
    ASSERT_TRUE(game.entities().Destroy(hero));

    game.ActivateLevel();
    game.game.StepFrames(2);

    EXPECT_FALSE(game.spawner().initialized());
    EXPECT_FALSE(CameraProbe::seen.shown);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    // Two frames ran after the level appeared, so a count of exactly one shows that the sequence
    // ended there and does not report again on the next frame.
    EXPECT_EQ(game.game.ErrorsContaining("no longer exists; it is not placed"), 1);
    EXPECT_EQ(game.game.errors().size(), 1u);
}

} // namespace
