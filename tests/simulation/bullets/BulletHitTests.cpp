/*
 * Checks what a direct bullet does with its trigger events: which of them become hits, whom those
 * hits damage, how they use up the bullet and when it disappears. Contacts are written by hand
 * before a frame, so no bodies have to collide. A new hit passes through a per-frame buffer for
 * damage and counting, and is also remembered in a lasting buffer that blocks repeats. Ending
 * takes two frames: the bullet is finished in the hit frame, then its effect appears and it is
 * removed during the next, which is why the tests run one more frame without contacts.
 */
#include "BulletScene.h"

#include "harness/VectorExpectations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace BulletTest;

// Decides which extra component a target gets. An Enemy here is a plain target without one.
enum class Kind
{
    Enemy,
    // Ends the bullet at once, however many hits it has left.
    Obstacle,
    Part, // a TargetForEnemy part naming target 0
};

struct Contact
{
    // Index into the row's targets, which are created in the listed order.
    int target;
    EventState state;
};

// A direct bullet of 10 damage at a fixed spot meets targets of 100 health through hand-written trigger
// events, one fixed step per frame; then one quiet frame lets the effects appear and an ended bullet go.
TEST(BulletHitFilter, EnterEventsBecomeHitsThatAreDamagedCountedAndEndTheBullet)
{
    struct Row
    {
        const char* name;
        int hitAmount;
        std::vector<Kind> targets;
        // One inner list per frame; an empty one is a frame without contacts.
        std::vector<std::vector<Contact>> steps;
        std::vector<int> health;
        std::vector<int> allHits; // targets, in hit order
        // An obstacle also costs one hit, so a bullet with 5 that is ended by one still has 4.
        int hitsLeft;
        int pierceEffects;
        int destroyEffects;
        bool ended;
    };
    const Contact in0{0, EventState::Enter};
    const Contact in1{1, EventState::Enter};
    const Contact in2{2, EventState::Enter};
    // Each hit takes one from hitAmount and leaves a pierce effect while some remain; the hit that
    // reaches zero, or meets an obstacle, leaves the destroy effect instead. In the first row 3
    // goes to 2, 1 and 0, which gives two pierce effects and one destroy effect.
    const Row rows[] = {
        {"hitAmount 3 entering three in one step hits all, the third ends it",
         3,
         {Kind::Enemy, Kind::Enemy, Kind::Enemy},
         {{in0, in1, in2}},
         {90, 90, 90},
         {0, 1, 2},
         0,
         2,
         1,
         true},
        {"hitAmount 1 entering two hits the first event's only, the second is not remembered",
         1,
         {Kind::Enemy, Kind::Enemy},
         {{in0, in1}},
         {90, 100},
         {0},
         0,
         0,
         1,
         true},
        {"leaving and entering again never hits twice",
         3,
         {Kind::Enemy},
         {{in0}, {{0, EventState::Stay}}, {{0, EventState::Exit}}, {}, {in0}, {{0, EventState::Stay}}},
         {90},
         {0},
         2,
         1,
         0,
         false},
        {"hits over several steps pierce, then end",
         2,
         {Kind::Enemy, Kind::Enemy},
         {{in0}, {{0, EventState::Stay}, in1}},
         {90, 90},
         {0, 1},
         0,
         1,
         1,
         true},
        {"an obstacle ends it with hits left",
         5,
         {Kind::Enemy, Kind::Obstacle},
         {{in1}},
         {100, 90},
         {1},
         4,
         0,
         1,
         true},
        {"once ended at an obstacle it takes no new hit before it goes",
         5,
         {Kind::Enemy, Kind::Obstacle},
         {{in1}, {in0}},
         {100, 90},
         {1},
         4,
         0,
         1,
         true},
        {"a part hurts the entity it names, not itself",
         2,
         {Kind::Enemy, Kind::Part},
         {{in1}},
         {90, 100},
         {0},
         1,
         1,
         0,
         false},
        {"a part and the entity it names are one target",
         3,
         {Kind::Enemy, Kind::Part},
         {{in1, in0}},
         {90, 100},
         {0},
         2,
         1,
         0,
         false},
        {"only enter events count",
         3,
         {Kind::Enemy, Kind::Enemy, Kind::Enemy},
         {{{0, EventState::Stay}, {1, EventState::Exit}, {2, EventState::Undefined}}},
         {100, 100, 100},
         {},
         3,
         0,
         0,
         false},
    };
    const glm::vec3 at(1.0f, 2.0f, 3.0f);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        BulletScene scene;
        const Entity bullet = scene.DirectBullet(at, row.hitAmount);
        std::vector<Entity> targets;
        for (Kind kind : row.targets)
        {
            const Entity target = scene.Target(glm::vec3(float(targets.size()), 0.0f, 0.0f));
            if (kind == Kind::Obstacle)
            {
                scene.entities.Add(target, SharedECS::Tags::ObstacleTag{});
            }
            if (kind == Kind::Part)
            {
                // A part names the first target, so a row must list another target before it;
                // front() on an empty vector is undefined.
                scene.entities.Add(target, Enemies::TargetForEnemy{targets.front()});
            }
            targets.push_back(target);
        }

        // What the bullet held after the last frame it lived through.
        std::vector<Entity> allHits;
        int hitsLeft = row.hitAmount;
        for (const std::vector<Contact>& step : row.steps)
        {
            std::vector<std::pair<Entity, EventState>> contacts;
            for (const Contact& contact : step)
            {
                contacts.emplace_back(targets[size_t(contact.target)], contact.state);
            }
            // A bullet that ended in one step is still there at the start of the next but not
            // after it, so a row may have at most one step after the ending one.
            ASSERT_TRUE(scene.entities.Exists(bullet));
            scene.SetContacts(bullet, contacts);
            scene.Frame();
            // Exactly one fixed step per frame keeps each entry of steps equal to one batch of
            // trigger events.
            ASSERT_EQ(scene.world.FixedStepGroup().StepsLastFrame(), 1);
            // If the bullet went in this frame, the values from the frame before stay. In the row
            // that enters target 0 after the obstacle, they date from the obstacle hit, and target
            // 0's health of 100 shows that no hit followed.
            if (scene.entities.Exists(bullet))
            {
                ASSERT_TRUE(scene.entities.GetBuffer<BulletHits>(bullet).empty()) << "hits are emptied every frame";
                allHits = scene.AllHits(bullet);
                hitsLeft = scene.entities.Get<BulletHitAmount>(bullet).hitAmount;
            }
        }
        if (scene.entities.Exists(bullet))
        {
            // Replaces the last step's contacts, so the closing frame brings no new events.
            scene.SetContacts(bullet, {});
        }
        scene.Frame();

        std::vector<Entity> expectedHits;
        for (int index : row.allHits)
        {
            expectedHits.push_back(targets[size_t(index)]);
        }
        // Compares order as well as content, so hits must be recorded in the order of their
        // events.
        EXPECT_EQ(allHits, expectedHits);
        EXPECT_EQ(hitsLeft, row.hitsLeft);

        for (size_t i = 0; i < targets.size(); ++i)
        {
            EXPECT_EQ(scene.Health(targets[i]), row.health[i]) << "target " << i;
            EXPECT_EQ(scene.DamageGiven(targets[i]), 100 - row.health[i]) << "target " << i;
        }
        const std::vector<glm::vec3> pierced = scene.Effects(kPierce);
        const std::vector<glm::vec3> destroyed = scene.Effects(kDestroy);
        EXPECT_EQ(int(pierced.size()), row.pierceEffects);
        EXPECT_EQ(int(destroyed.size()), row.destroyEffects);
        for (const glm::vec3& effect : pierced)
        {
            ExpectVecNear(at, effect);
        }
        for (const glm::vec3& effect : destroyed)
        {
            ExpectVecNear(at, effect);
        }
        EXPECT_EQ(!scene.entities.Exists(bullet), row.ended) << "an ended bullet goes at the end of the next frame";
    }
}

TEST(BulletHitFilter, IsInHitsFindsOnlyListedTargets)
{
    // The second number of an Entity takes part in the comparison: {5, 2} is listed, so {5, 3}
    // must not match although the first number is equal.
    Engine::Buffer<AllBulletHits> hits{{Entity{3, 1}}, {Entity{5, 2}}};
    EXPECT_TRUE(SharedECS::Systems::BulletHitFilterSystem::IsInHits(Entity{5, 2}, hits));
    EXPECT_FALSE(SharedECS::Systems::BulletHitFilterSystem::IsInHits(Entity{5, 3}, hits)) << "another version";
    EXPECT_FALSE(SharedECS::Systems::BulletHitFilterSystem::IsInHits(Entity{4, 1}, hits));
    EXPECT_FALSE(SharedECS::Systems::BulletHitFilterSystem::IsInHits(Entity{3, 1}, {}));
}

// A target the hero's side cannot hurt is still a hit: it uses up the bullet and leaves the effect.
TEST(BulletTriggerDamage, IgnoreDamageFromPlayerStopsOnlyTheHerosBullets)
{
    struct Row
    {
        const char* name;
        bool fromEnemy;
        int health;
    };
    for (const Row& row :
         {Row{"the hero's bullet deals nothing", false, 100}, Row{"an enemy's bullet hurts", true, 75}})
    {
        SCOPED_TRACE(row.name);
        BulletScene scene;
        const Entity bullet = scene.DirectBullet(glm::vec3(0.0f), 1, 25, 10.0f, row.fromEnemy);
        const Entity target = scene.Target(glm::vec3(0.0f, 0.0f, 1.0f));
        scene.entities.Add(target, SharedECS::Tags::IgnoreDamageFromPlayer{});

        scene.SetContacts(bullet, {{target, EventState::Enter}});
        scene.Frame();

        EXPECT_EQ(scene.Health(target), row.health);
        EXPECT_EQ(scene.DamageGiven(target), 100 - row.health);
        // In both rows the single hit is spent, 1 to 0, even where no damage was dealt. This is
        // read before the second frame because the bullet no longer exists after it.
        EXPECT_EQ(scene.entities.Get<BulletHitAmount>(bullet).hitAmount, 0);
        EXPECT_LE(scene.entities.Get<LifeTimeData>(bullet).lifeTime, 0.0f);
        scene.SetContacts(bullet, {});
        scene.Frame();
        EXPECT_EQ(scene.Effects(kDestroy).size(), 1u);
        EXPECT_FALSE(scene.entities.Exists(bullet));
    }
}

// Bullets made without a lifetime are still counted: their hits are emptied and the one that runs out of
// hits ends at the same moment as any other, instead of hurting its target again every frame.
TEST(BulletHitAmount, ABulletWithoutLifetimeIsCountedAndEnded)
{
    BulletScene scene;
    const Entity bullet = scene.DirectBullet(glm::vec3(0.0f), 1);
    scene.entities.Remove<LifeTimeData>(bullet);
    const Entity target = scene.Target(glm::vec3(1.0f, 0.0f, 0.0f));

    scene.SetContacts(bullet, {{target, EventState::Enter}});
    scene.Frame();
    // The bullet is out of hits but must still exist here; it goes during the frame that follows.
    scene.SetContacts(bullet, {});
    scene.Frame();

    EXPECT_EQ(scene.Health(target), 90) << "one hit, damaged once";
    EXPECT_EQ(scene.Effects(kDestroy).size(), 1u);
    EXPECT_FALSE(scene.entities.Exists(bullet));
}

} // namespace
