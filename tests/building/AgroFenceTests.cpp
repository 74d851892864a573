/*
 * Tests two sides of the agro fence: the damage it deals to enemies in its zone at intervals, and
 * the model and colliders that show and bound that zone. For the damage, a test writes trigger
 * contacts by hand, the hit system turns them into a hit list during fixed steps, and the damage
 * system takes the listed hits off the enemies' health later in the frame. The time of the last
 * tick lives on the trigger, while the damage and the working switch live on its parent fence. For
 * the look, a size index, the purchase in the save and the fence's health decide the outcome.
 * Contacts, health and the purchase must be set before the frame that should see them.
 */
#include "BuildingTestSupport.h"

#include "building/AgroFenceDamageSystem.h"
#include "building/AgroFenceData.h"
#include "building/AgroFenceHitSystem.h"
#include "building/AgroFenceModelSystem.h"
#include "building/AgroFenceModels.h"
#include "building/AgroFenceTriggerAuthoring.h"
#include "engine/ecs/Transforms.h"
#include "engine/physics/StatefulEvents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "simulation/EnemyComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Engine::Entity;
using Engine::EventState;
using SharedECS::Components::DamageData;
using SharedECS::Components::HealthData;
using SharedECS::Components::IgnoreDamage;
using SharedECS::Components::MonoData;

constexpr float kStep = 0.5f;

// A bare world with the agro-fence hit and damage systems, fixed steps of 0.5 s; one working fence (damage 7)
// with one trigger whose contacts a test writes.
class AgroScene
{
public:
    AgroScene()
    {
        // The fixed step equals the default frame length, so one plain Frame() holds one fixed
        // step and frame numbers translate directly into tick times.
        world.FixedStepGroup().SetTimestep(kStep);
        AddAsRegistered<AgroFenceHitSystem>(world.FixedStepGroup());
        // The late group runs once a frame, while the fixed group may run no step or several. The
        // hit list on the trigger has to bridge that difference.
        AddAsRegistered<AgroFenceDamageSystem>(world.LateSimulationGroup());
        fence = entities.Create();
        entities.Add(fence, AgroFenceData{true, 0});
        entities.Add(fence, DamageData{7});
        trigger = entities.Create<Engine::Translation>();
        // The parent link is how the fixture ties the trigger to its fence. The damage of 7 and
        // CanDamage are stored on the fence, not on the trigger that holds the contacts.
        entities.Add(trigger, Engine::Parent{fence});
        entities.Add(trigger, AgroFenceTriggerAuthoring::AgroFenceTriggerModel{});
        // A last tick at 0.0 makes the first one due at 1 s, so the step at 0.5 s hurts nobody.
        entities.Add(trigger, AgroFenceTrigger{0.0});
        entities.AddBuffer<AgroFenceHitData>(trigger);
        entities.AddBuffer<Engine::StatefulTriggerEvent>(trigger);
    }

    // Lost() subtracts from a fixed 100, so its result is right only for enemies made with the
    // default health.
    Entity Enemy(int health = 100)
    {
        const Entity enemy = entities.Create();
        entities.Add(enemy, Enemies::EnemyData{0});
        entities.Add(enemy, HealthData{health, health});
        entities.Add(enemy, MonoData{});
        return enemy;
    }
    // The trigger's events, as the physics step leaves them.
    void Contacts(const std::vector<std::pair<Entity, EventState>>& contacts)
    {
        // The new contacts replace the old ones and then stay in the buffer until the next call,
        // so one written Stay counts in every following frame.
        auto& events = entities.GetBuffer<Engine::StatefulTriggerEvent>(trigger);
        events.clear();
        for (const auto& [other, state] : contacts)
        {
            events.push_back(Engine::StatefulTriggerEvent{0, 0, state, trigger, other});
        }
    }
    int Lost(Entity enemy) { return 100 - entities.Get<HealthData>(enemy).health; }
    double LastTick() { return entities.Get<AgroFenceTrigger>(trigger).LastDamageTime; }
    void Frame(float seconds = kStep) { world.Update(seconds); }

    // The world is declared before the reference into it because members are initialised in
    // declaration order, and entities binds to this world's manager.
    Engine::World world;
    Engine::EntityManager& entities = world.Entities();
    Entity fence = Entity::Null;
    Entity trigger = Entity::Null;
};

// An enemy staying in the zone loses the fence's damage once a second, from the first tick a second into the
// world's time.
TEST(AgroFence, AnEnemyInTheZoneIsHurtOnceEverySecond)
{
    AgroScene scene;
    const Entity enemy = scene.Enemy();
    scene.Contacts({{enemy, EventState::Stay}});
    // The frames end at 0.5, 1.0, 1.5, 2.0, 2.5 and 3.0 s. Ticks fall on the second, fourth and
    // sixth, and each takes 7.
    const int lostAfter[] = {0, 7, 7, 14, 14, 21};
    for (size_t frame = 0; frame < std::size(lostAfter); ++frame)
    {
        scene.Frame();
        EXPECT_EQ(scene.Lost(enemy), lostAfter[frame]) << "after frame " << frame + 1;
    }
}

// The interval belongs to the trigger, not to the enemy: a tick on an empty zone still moves
// LastDamageTime. The enemy is first seen at 1.5 s, half a second after that tick, and is hurt at
// 2.0 s.
TEST(AgroFence, AnEnemyEnteringHalfASecondAfterATickWaitsHalfASecond)
{
    AgroScene scene;
    scene.Frame();
    scene.Frame(); // a tick at 1 s with nobody there
    EXPECT_EQ(scene.LastTick(), 1.0);
    const Entity enemy = scene.Enemy();
    scene.Contacts({{enemy, EventState::Enter}});
    scene.Frame();
    EXPECT_EQ(scene.Lost(enemy), 0);
    scene.Contacts({{enemy, EventState::Stay}});
    scene.Frame();
    EXPECT_EQ(scene.Lost(enemy), 7);
}

// Each tick hurts every enemy in contact once, whatever the contact's state; other bodies are passed over.
TEST(AgroFence, ATickHurtsEachEnemyInContactOnce)
{
    struct Row
    {
        const char* name;
        std::vector<std::pair<int, EventState>> contacts; // enemy index (-1: a body that is no enemy)
        // Losses in the order of the three enemies; one without a contact must stay at 0.
        std::vector<int> lost;
    };
    const Row rows[] = {
        {"two enemies, each once", {{0, EventState::Stay}, {1, EventState::Enter}}, {7, 7, 0}},
        {"one enemy reported by three contacts",
         {{0, EventState::Enter}, {0, EventState::Stay}, {0, EventState::Exit}},
         {7, 0, 0}},
        {"a body that is no enemy does not stop the reading",
         {{-1, EventState::Stay}, {1, EventState::Stay}, {-1, EventState::Enter}, {2, EventState::Stay}},
         {0, 7, 7}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        AgroScene scene;
        const std::vector<Entity> enemies = {scene.Enemy(), scene.Enemy(), scene.Enemy()};
        // The wall has no enemy or health component, so a tick must pass over it before touching
        // health and still read the contacts after it.
        const Entity wall = scene.entities.Create();
        std::vector<std::pair<Entity, EventState>> contacts;
        for (const auto& [index, state] : row.contacts)
        {
            contacts.emplace_back(index < 0 ? wall : enemies[static_cast<size_t>(index)], state);
        }
        scene.Contacts(contacts);
        // The step at 0.5 s is no tick and the one at 1.0 s is the row's only one. An enemy listed
        // by three contacts would show 21 instead of 7 if each contact counted.
        scene.Frame();
        scene.Frame();
        for (size_t index = 0; index < enemies.size(); ++index)
        {
            EXPECT_EQ(scene.Lost(enemies[index]), row.lost[index]) << "enemy " << index;
        }
    }
}

// While CanDamage is false the last tick stays at 0.0, so the wait keeps growing. Five frames
// reach 2.5 s; the step at 3.0 s finds more than a second gone and ticks at once. The seconds
// missed are not made up: the enemy loses 7, not 21.
TEST(AgroFence, NoTickWhileTheFenceDoesNotWorkAndTheFirstComesAtOnceAfter)
{
    AgroScene scene;
    scene.entities.Get<AgroFenceData>(scene.fence).CanDamage = false;
    const Entity enemy = scene.Enemy();
    const Entity spared = scene.Enemy();
    scene.entities.Add(spared, IgnoreDamage{true, false});
    scene.Contacts({{enemy, EventState::Stay}, {spared, EventState::Stay}});
    for (int frame = 0; frame < 5; ++frame)
    {
        scene.Frame();
    }
    EXPECT_EQ(scene.LastTick(), 0.0);
    EXPECT_EQ(scene.Lost(enemy), 0);
    scene.entities.Get<AgroFenceData>(scene.fence).CanDamage = true;
    scene.Frame();
    EXPECT_EQ(scene.LastTick(), 3.0) << "in its first fixed step";
    EXPECT_EQ(scene.Lost(enemy), 7);
    EXPECT_EQ(scene.Lost(spared), 0) << "an enemy that ignores damage is spared";
}

// A tick in the first of a frame's two fixed steps still deals its damage: the second step, which is no tick,
// leaves the list alone. A frame without a fixed step deals nothing twice.
TEST(AgroFence, TheHitsOfATickReachTheDamageWhateverTheFrameHoldsOfFixedSteps)
{
    AgroScene scene;
    const Entity enemy = scene.Enemy();
    scene.Contacts({{enemy, EventState::Stay}});
    scene.Frame(kStep);        // 0.5 s: no tick
    scene.Frame(2.0f * kStep); // steps at 1.0 s (a tick) and 1.5 s
    EXPECT_EQ(scene.LastTick(), 1.0);
    EXPECT_EQ(scene.Lost(enemy), 7);
    scene.Frame(kStep / 2.0f); // 1.75 s: no fixed step
    scene.Frame(kStep / 2.0f); // 2.0 s: a step and a tick
    EXPECT_EQ(scene.Lost(enemy), 14);
    // At 2.25 s the damage system runs again over a trigger whose last tick was at 2.0 s. Health
    // staying at 14 lost shows that a list is dealt once, even when no new step replaces it.
    scene.Frame(kStep / 2.0f); // no step: the list is processed already
    EXPECT_EQ(scene.Lost(enemy), 14);
}

// The fence's look and zone, with scene objects for its model and its four zone triggers.
class AgroModelScene : public BuildingScene
{
public:
    explicit AgroModelScene(int colliderCount = 4) : BuildingScene({}, 0.125f)
    {
        AddAsRegistered<AgroFenceModelSystem>(world().LateSimulationGroup());
        Engine::Scene& scene = Engine::SceneManager::activeScene();
        model = scene.CreateGameObject("Model");
        // Three different scales make it visible that changing the zone's length touches z and
        // leaves x and y alone.
        model->transform().SetLocalScale(glm::vec3(3.0f, 0.5f, 1.0f));
        for (int index = 0; index < colliderCount; ++index)
        {
            colliders.push_back(scene.CreateGameObject("Zone" + std::to_string(index)));
        }
        fence = entities().Create();
        AgroFenceModels models;
        models.modelGO = model;
        for (Engine::GameObject* collider : colliders)
        {
            models.colliders.emplace_back(collider);
        }
        entities().Add(fence, std::move(models));
        // CanDamage starts false, so finding it true after a frame means the model system switched
        // it on.
        entities().Add(fence, AgroFenceData{false, 0});
        entities().Add(fence, HealthData{10, 10});
    }

    // Gives one character per collider in creation order, so "1001" means that the first and the
    // last of four are on.
    std::string On()
    {
        std::string on;
        for (const Engine::GameObject* collider : colliders)
        {
            on += collider->activeSelf() ? '1' : '0';
        }
        return on;
    }
    AgroFenceModels& Models() { return entities().Get<AgroFenceModels>(fence); }

    Engine::GameObject* model = nullptr;
    std::vector<Engine::GameObject*> colliders;
    Entity fence = Entity::Null;
};

// The index is clamped to the colliders first; then the collider at that index and the last one
// are on, and the model's z scale is the index plus 2. With four colliders, 9 becomes 3, which
// gives "0001" and a scale of 5, as index and last are the same. With none, the index ends at 0
// and the scale at 2.
TEST(AgroFenceModels, TheZoneLengthSwitchesItsCollidersAndStretchesTheModel)
{
    struct Row
    {
        const char* name;
        int colliders;
        int index;
        const char* on;
        float zScale;
    };
    const Row rows[] = {
        {"0: the first and the last", 4, 0, "1001", 2.0f},
        {"2 of four: the third and the fourth", 4, 2, "0011", 4.0f},
        {"the last alone", 4, 3, "0001", 5.0f},
        {"past the end is clamped to the last", 4, 9, "0001", 5.0f},
        {"below 0 is clamped to the first", 4, -2, "1001", 2.0f},
        {"no colliders: only the model stretches", 0, 1, "", 2.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        AgroModelScene scene(row.colliders);
        scene.Models().SetZSize(row.index);
        EXPECT_EQ(scene.On(), row.on);
        EXPECT_EQ(scene.model->transform().localScale(), glm::vec3(3.0f, 0.5f, row.zScale));
    }
}

// Purchase and health are both required: full health does not help an unbought fence, and a bought
// one stops at 7 of 10. The model's visibility follows the same condition as the damage switch.
TEST(AgroFenceModels, AFenceWorksOnceBoughtAndRepairedToItsThreshold)
{
    struct Row
    {
        const char* name;
        bool bought;
        int health;
        bool works;
    };
    const Row rows[] = {
        {"not bought, at full health: hidden and harmless", false, 10, false},
        {"bought, at the threshold (0.75 of 10 is 8)", true, 8, true},
        {"bought, below it", true, 7, false},
        {"bought, destroyed", true, 0, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        AgroModelScene scene;
        if (row.bought)
        {
            SaveFile::instance().SetUpgrade(UpgradeType::agroFenceBuilt);
        }
        scene.Health(scene.fence).health = row.health;
        scene.game.StepFrames(1);
        EXPECT_EQ(scene.entities().Get<AgroFenceData>(scene.fence).CanDamage, row.works);
        EXPECT_EQ(scene.model->activeSelf(), row.works);
        EXPECT_EQ(scene.Models().wasSpawnEffectPlayed, row.works) << "the first showing plays the effect";
    }
}

} // namespace
