#include "building/AgentData.h"
#include "building/EngineerBuildingSystem.h"
#include "building/EngineerSystem.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "simulation/BuildingComponents.h"
#include "simulation/Components.h"
#include "simulation/EngineerData.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace SharedECS::Components;

namespace
{

// One building as the engineers see it: where it stands, its work priority, its health and its worker.
struct BuildingRow
{
    glm::vec3 position;
    int32_t priority = 0;
    int32_t health = 50;
    int32_t startHealth = 100;
    Engine::Entity worker = Engine::Entity::Null;
};

Engine::Entity MakeBuilding(Engine::EntityManager& entities, const BuildingRow& row, float timePerHp = 1.0f)
{
    const Engine::Entity building = entities.Create();
    entities.Add(building, Engine::Translation{row.position});
    entities.Add(building, EngineerTarget{row.worker, row.priority, 0.0f, timePerHp});
    entities.Add(building, HealthData{row.health, row.startHealth});
    return building;
}

Engine::Entity MakeEngineer(Engine::EntityManager& entities)
{
    const Engine::Entity engineer = entities.Create();
    entities.Add(engineer, Engine::Translation{glm::vec3(0.0f)});
    entities.Add(engineer, EngineerData{});
    entities.Add(engineer, AgentData{});
    return engineer;
}

Engine::StatefulTriggerEvent Contact(Engine::Entity site, Engine::Entity other, Engine::EventState state)
{
    Engine::StatefulTriggerEvent contact;
    contact.State = state;
    contact.entityA = site;
    contact.entityB = other;
    return contact;
}

} // namespace

// The choice walks the buildings in list order: a higher priority than the best so far wins, else a nearer
// one; claimed buildings and those not in need of work are skipped.
TEST(EngineerChoice, PriorityAgainstDistanceInListOrderAndTheSkippedBuildings)
{
    const glm::vec3 far(20.0f, 0.0f, 0.0f);
    const glm::vec3 near(2.0f, 0.0f, 0.0f);
    const glm::vec3 middle(0.0f, 0.0f, 6.0f);
    Engine::EntityManager entities;
    const Engine::Entity liveEngineer = MakeEngineer(entities);
    const Engine::Entity gone = entities.Create();
    entities.Destroy(gone);
    const Engine::Entity notAnEngineer = entities.Create();
    struct Row
    {
        const char* name;
        std::vector<BuildingRow> buildings;
        std::optional<glm::vec3> expected;
    };
    const std::vector<Row> rows = {
        {"priority 2 far, then priority 1 near: the near one lowers the best", {{far, 2}, {near, 1}}, near},
        {"priority 1 near, then priority 2 far: the higher priority", {{near, 1}, {far, 2}}, far},
        {"all priority 0: the nearest", {{far}, {middle}, {near}}, near},
        {"none damaged: none", {{near, 0, 100, 100}, {far, 3, 100, 100}}, std::nullopt},
        {"above full health counts as not damaged", {{near, 0, 120, 100}, {far}}, far},
        {"a claimed building is skipped", {{near, 0, 50, 100, liveEngineer}, {far}}, far},
        {"a worker that no longer exists holds no claim", {{far}, {near, 0, 50, 100, gone}}, near},
        {"a worker that is no engineer holds no claim", {{far}, {near, 0, 50, 100, notAnEngineer}}, near},
        {"no buildings: none", {}, std::nullopt},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::vector<Engine::Entity> buildings;
        for (const BuildingRow& building : row.buildings)
        {
            buildings.push_back(MakeBuilding(entities, building));
        }
        const std::optional<glm::vec3> chosen = EngineerSystem::Choose(buildings, glm::vec3(0.0f), entities);
        ASSERT_EQ(chosen.has_value(), row.expected.has_value());
        if (chosen)
        {
            EXPECT_EQ(*chosen, *row.expected);
        }
        for (const Engine::Entity building : buildings)
        {
            entities.Destroy(building);
        }
    }
}

// The work site's contacts, step by step at 0.25 s with 1 s per point: the first engineer in claims and works,
// a second one is ignored, a point comes every 5 steps of stay (at 1.0 s the time has not yet passed the
// point), leaving keeps the gathered time for the next worker, and full health releases the worker at once.
TEST(EngineerWork, ScriptedContactsClaimWorkAndRelease)
{
    constexpr float kStep = 0.25f;
    Engine::EntityManager entities;
    const Engine::Entity building = MakeBuilding(entities, {glm::vec3(0.0f), 0, 97, 100});
    entities.Add(building, MonoData{});
    const Engine::Entity site = entities.Create();
    const Engine::Entity first = MakeEngineer(entities);
    const Engine::Entity second = MakeEngineer(entities);
    using State = Engine::EventState;
    auto step = [&](std::vector<Engine::StatefulTriggerEvent> contacts)
    {
        Engine::Buffer<Engine::StatefulTriggerEvent> buffer;
        buffer.assign(contacts.begin(), contacts.end());
        EngineerBuildingSystem::Work(site, building, buffer, entities, kStep);
    };
    const EngineerTarget& target = entities.Get<EngineerTarget>(building);
    const HealthData& health = entities.Get<HealthData>(building);

    // The first one in claims; the second, entering in the same step, is ignored.
    step({Contact(site, first, State::Enter), Contact(site, second, State::Enter)});
    EXPECT_EQ(target.worker, first);
    EXPECT_EQ(entities.Get<EngineerData>(first).state, EngineerState::building);
    EXPECT_EQ(entities.Get<EngineerData>(first).target, building);
    EXPECT_EQ(entities.Get<EngineerData>(second).state, EngineerState::searching);

    // A point every 5 steps of stay, shown on the bar.
    for (int i = 1; i <= 10; ++i)
    {
        step({Contact(site, first, State::Stay), Contact(site, second, State::Stay)});
        SCOPED_TRACE("stay step " + std::to_string(i));
        EXPECT_EQ(health.health, 97 + i / 5);
        EXPECT_EQ(target.worker, first);
    }
    EXPECT_FLOAT_EQ(entities.Get<MonoData>(building).healthRestored, 2.0f);
    EXPECT_EQ(entities.Get<EngineerData>(second).target, Engine::Entity::Null) << "the ignored one got a claim";

    // Three steps of work, then the first one leaves: released, and the time gathered stays.
    for (int i = 0; i < 3; ++i)
    {
        step({Contact(site, first, State::Stay)});
    }
    step({Contact(site, first, State::Exit)});
    EXPECT_EQ(target.worker, Engine::Entity::Null);
    EXPECT_FLOAT_EQ(target.timer, 0.75f);
    EXPECT_EQ(entities.Get<EngineerData>(first).state, EngineerState::searching);

    // The second one takes over and needs only two more steps for the last point, which makes the building
    // whole: it is released in that same step.
    step({Contact(site, second, State::Enter)});
    step({Contact(site, second, State::Stay)});
    EXPECT_EQ(health.health, 99);
    step({Contact(site, second, State::Stay)});
    EXPECT_EQ(health.health, 100);
    EXPECT_EQ(target.worker, Engine::Entity::Null);
    EXPECT_EQ(entities.Get<EngineerData>(second).state, EngineerState::searching);
    EXPECT_EQ(entities.Get<EngineerData>(second).target, Engine::Entity::Null);

    // Whole, the building takes no worker; with no contacts at all its worker is cleared.
    step({Contact(site, first, State::Enter)});
    EXPECT_EQ(target.worker, Engine::Entity::Null);
    entities.Get<HealthData>(building).health = 10;
    entities.Get<EngineerTarget>(building).worker = first;
    step({});
    EXPECT_EQ(target.worker, Engine::Entity::Null);
}

// A worker that no longer exists (or is no engineer) holds no claim: the next engineer in is taken.
TEST(EngineerWork, AWorkerThatIsGoneHoldsNoClaim)
{
    for (const bool destroyed : {true, false})
    {
        SCOPED_TRACE(destroyed ? "the worker was destroyed" : "the worker is no engineer");
        Engine::EntityManager entities;
        const Engine::Entity stale = destroyed ? MakeEngineer(entities) : entities.Create();
        if (destroyed)
        {
            entities.Destroy(stale);
        }
        const Engine::Entity building = MakeBuilding(entities, {glm::vec3(0.0f), 0, 10, 100, stale});
        const Engine::Entity site = entities.Create();
        const Engine::Entity engineer = MakeEngineer(entities);
        Engine::Buffer<Engine::StatefulTriggerEvent> contacts;
        contacts.push_back(Contact(site, engineer, Engine::EventState::Enter));
        EngineerBuildingSystem::Work(site, building, contacts, entities, 0.25f);
        EXPECT_EQ(entities.Get<EngineerTarget>(building).worker, engineer);
        EXPECT_EQ(entities.Get<EngineerData>(engineer).state, EngineerState::building);
    }
}

// The claim check: an engineer whose building no longer names it, or is whole, or is gone, searches again.
TEST(EngineerSystemClaims, ALostClaimTurnsTheEngineerBackToSearching)
{
    struct Row
    {
        const char* name;
        bool namesEngineer;
        int32_t health;
        bool destroyBuilding;
        EngineerState expected;
    };
    for (const Row& row : {Row{"the claim holds", true, 50, false, EngineerState::building},
                           Row{"another worker", false, 50, false, EngineerState::searching},
                           Row{"whole again", true, 100, false, EngineerState::searching},
                           Row{"the building is gone", true, 50, true, EngineerState::searching}})
    {
        SCOPED_TRACE(row.name);
        Engine::World world;
        world.InitializationGroup().Add<EngineerSystem>();
        Engine::EntityManager& entities = world.Entities();
        const Engine::Entity engineer = MakeEngineer(entities);
        const Engine::Entity other = MakeEngineer(entities);
        const Engine::Entity building = MakeBuilding(
            entities, {glm::vec3(3.0f, 0.0f, 0.0f), 0, row.health, 100, row.namesEngineer ? engineer : other});
        MakeBuilding(entities, {glm::vec3(9.0f, 0.0f, 0.0f)}); // a building still exists to choose from
        entities.Get<EngineerData>(engineer) = EngineerData{EngineerState::building, building};
        if (row.destroyBuilding)
        {
            entities.Destroy(building);
        }
        world.Update(0.1f);
        EXPECT_EQ(entities.Get<EngineerData>(engineer).state, row.expected);
        EXPECT_EQ(entities.Get<EngineerData>(engineer).target,
                  row.expected == EngineerState::building ? building : Engine::Entity::Null);
    }
}
