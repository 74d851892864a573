#include "BulletScene.h"

#include "harness/VectorExpectations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{

using namespace BulletTest;

// An area bullet of radius 3 and 30 damage at (1, 0, 1), knock-back 10, touches something. Around it:
// enemies, a building whose health entity two parts name, a far fence, and the hero, whose own part names
// itself. Heights never matter.
TEST(AreaDamage, HurtsTheOtherSideWithinTheHorizontalRadiusOnce)
{
    struct Row
    {
        const char* name;
        bool fromEnemy;
        // enemy 3 away 10 higher, enemy 3.01 away, enemy ignoring the hero's side, building, fence, hero
        std::vector<int> health;
        int hits; // entries left in the bullet's hits for the knock-back
    };
    const Row rows[] = {
        {"the hero's blast hurts enemies only", false, {70, 100, 100, 100, 100, 100}, 1},
        {"an enemy's blast hurts what enemies attack, once per part", true, {100, 100, 100, 40, 100, 70}, 3},
    };
    const glm::vec3 at(1.0f, 0.0f, 1.0f);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        BulletScene scene;
        const Entity bullet = scene.AreaBullet(at, 3.0f, 30, row.fromEnemy);
        scene.entities.Add(bullet, BulletImpulse{10.0f});

        const Entity near = scene.Enemy(at + glm::vec3(3.0f, 10.0f, 0.0f));
        const Entity beyond = scene.Enemy(at + glm::vec3(0.0f, 0.0f, -3.01f));
        const Entity ignoring = scene.Enemy(at + glm::vec3(1.8f, -5.0f, 2.4f));
        scene.entities.Add(ignoring, SharedECS::Tags::IgnoreDamageFromPlayer{});
        const Entity building = scene.Target(at + glm::vec3(-2.0f, 0.0f, 0.0f));
        for (const glm::vec3 part : {glm::vec3(20, 0, 0), glm::vec3(-20, 0, 0)})
        {
            scene.entities.Add(scene.Target(part, 100), Enemies::TargetForEnemy{building});
        }
        const Entity fence = scene.Target(at + glm::vec3(6.0f, 0.0f, 0.0f));
        scene.entities.Add(scene.Target(at, 100), Enemies::TargetForEnemy{fence});
        const Entity hero = scene.Target(at + glm::vec3(0.0f, 3.0f, 2.9f));
        scene.entities.Add(hero, Enemies::TargetForEnemy{hero});
        const std::vector<Entity> things{near, beyond, ignoring, building, fence, hero};

        scene.SetContacts(bullet, {{scene.Target(at), EventState::Enter}});
        scene.Frame();

        for (size_t i = 0; i < things.size(); ++i)
        {
            EXPECT_EQ(scene.Health(things[i]), row.health[i]) << "thing " << i;
            EXPECT_EQ(scene.DamageGiven(things[i]), 100 - row.health[i]) << "thing " << i;
        }
        EXPECT_EQ(int(scene.entities.GetBuffer<BulletHits>(bullet).size()), row.hits);
        EXPECT_LE(scene.entities.Get<LifeTimeData>(bullet).lifeTime, 0.0f);
        // The knock-back of the same frame pushed what the hero's blast hurt, away from the blast.
        ExpectVecNear(row.fromEnemy ? glm::vec3(0.0f) : glm::vec3(10.0f, 0.0f, 0.0f), scene.Velocity(near));
        ExpectVecNear(glm::vec3(0.0f), scene.Velocity(beyond));

        // Still touching next frame: no second blast, and the bullet goes at the end of that frame.
        scene.Frame();
        for (size_t i = 0; i < things.size(); ++i)
        {
            EXPECT_EQ(scene.Health(things[i]), row.health[i]) << "thing " << i << " after the next frame";
        }
        const std::vector<glm::vec3> effects = scene.Effects(kDestroy);
        ASSERT_EQ(effects.size(), 1u);
        ExpectVecNear(at, effects.front());
        EXPECT_FALSE(scene.entities.Exists(bullet));
    }
}

// The trigger buffer holds the frame's last fixed step only; a contact whose first step fell earlier in
// the frame is reported as going on or as over, and is still the first contact.
TEST(AreaDamage, BlowsUpAtTheFirstContactOfALiveBulletOnly)
{
    struct Row
    {
        const char* name;
        float lifeTime;
        std::vector<EventState> events;
        bool blows;
    };
    const Row rows[] = {
        {"no contact", 10.0f, {}, false},
        {"an enter", 10.0f, {EventState::Enter}, true},
        {"a contact going on", 10.0f, {EventState::Stay}, true},
        {"a contact just over", 10.0f, {EventState::Exit}, true},
        {"an undefined event is no contact", 10.0f, {EventState::Undefined}, false},
        {"a bullet whose life is over", 0.0f, {EventState::Enter}, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        BulletScene scene;
        const Entity bullet = scene.AreaBullet(glm::vec3(0.0f), 2.0f, 30, false, row.lifeTime);
        const Entity enemy = scene.Enemy(glm::vec3(1.0f, 0.0f, 0.0f));
        std::vector<std::pair<Entity, EventState>> contacts;
        for (EventState state : row.events)
        {
            contacts.emplace_back(enemy, state);
        }
        scene.SetContacts(bullet, contacts);

        scene.Frame();
        scene.Frame();

        EXPECT_EQ(scene.Health(enemy), row.blows ? 70 : 100);
        EXPECT_EQ(scene.Effects(kDestroy).size(), row.blows ? 1u : 0u);
        EXPECT_EQ(scene.entities.Exists(bullet), !row.blows && row.lifeTime > 0.0f);
    }
}

} // namespace
