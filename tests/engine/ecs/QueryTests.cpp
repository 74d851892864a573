/*
 * Checks which entities a query selects, in what order it yields them, and which uses of it abort.
 * Each test builds its own EntityManager, creates entities with chosen component sets, and
 * compares the query's results with exact lists, so order counts as much as membership. Entities
 * with the same component set share a table, and queries walk table by table. The death tests at
 * the end cover structural changes made during iteration and component access that the query's
 * description does not grant.
 */
#include "engine/ecs/EntityManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using namespace Engine;

struct Position
{
    float x = 0.0f;
};

struct Velocity
{
    float x = 0.0f;
};

struct Mass
{
    float kilograms = 1.0f;
};

// Holds no data; only its presence on an entity counts, for None, Has and the choice of table.
struct Frozen
{
};

TEST(QueryMarkers, TemplatesAndHiddenEntitiesAreLeftOutUnlessAsked)
{
    EntityManager entities;
    const Entity plain = entities.Create<Position>();
    const Entity prefab = entities.Create<Position, Prefab>();
    const Entity hidden = entities.Create<Position, Disabled>();
    const Entity hiddenPrefab = entities.Create<Position, Prefab, Disabled>();

    struct Row
    {
        const char* name;
        QueryDesc desc;
        std::vector<Entity> expected;
    };
    // Each of the four entities has its own component set, hence its own table, and the expected
    // lists follow the order in which those tables were made. The last two rows show that
    // requiring a marker lifts only that marker's exclusion: hiddenPrefab carries both and stays
    // out of both results.
    const std::vector<Row> rows{
        {"default", QueryDesc().All<Position>(), {plain}},
        {"include templates", QueryDesc().All<Position>().IncludePrefab(), {plain, prefab}},
        {"include hidden", QueryDesc().All<Position>().IncludeDisabled(), {plain, hidden}},
        {"include both",
         QueryDesc().All<Position>().IncludePrefab().IncludeDisabled(),
         {plain, prefab, hidden, hiddenPrefab}},
        {"naming Prefab selects templates", QueryDesc().All<Position, Prefab>(), {prefab}},
        {"naming Disabled selects hidden", QueryDesc().All<Position, Disabled>(), {hidden}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EntityQuery& query = entities.CreateQuery(row.desc);
        EXPECT_EQ(query.ToEntityArray(), row.expected);
        EXPECT_EQ(query.Count(), int32_t(row.expected.size()));
        std::vector<Entity> visited;
        query.ForEach([&](Entity e) { visited.push_back(e); });
        EXPECT_EQ(visited, row.expected);
    }
}

TEST(QueryFilters, AllAndNoneSelectByComponentSetAndFollowNewTables)
{
    EntityManager entities;
    // Made before any entity exists, so the matches below must come from tables that appear after
    // the query does.
    EntityQuery& moving = entities.CreateQuery(QueryDesc().All<Position, const Velocity>().None<Frozen>());
    EXPECT_TRUE(moving.IsEmpty());

    const Entity a = entities.Create<Position, Velocity>();
    entities.Create<Position>();
    const Entity frozen = entities.Create<Position, Velocity, Frozen>();
    // The same set as a, named in the other order; it must match just as a does.
    const Entity b = entities.Create<Velocity, Position>();

    EXPECT_EQ(moving.ToEntityArray(), (std::vector<Entity>{a, b}));
    // Losing the excluded component brings the entity into the result: a, b and frozen make three.
    entities.Remove<Frozen>(frozen);
    EXPECT_EQ(moving.Count(), 3);
    EXPECT_FALSE(moving.IsEmpty());
}

TEST(QueryOrder, TablesInCreationOrderThenRows)
{
    EntityManager entities;
    const Entity first = entities.Create<Position>();
    const Entity second = entities.Create<Position, Velocity>(); // a second table
    const Entity third = entities.Create<Position>();            // back in the first table
    const Entity fourth = entities.Create<Position>();
    entities.Destroy(first); // the last row of the first table fills the hole

    // The first table held first, third, fourth; destroying first moves fourth into row 0, leaving
    // fourth, third. The second table then adds second.
    EXPECT_EQ(entities.CreateQuery<Position>().ToEntityArray(), (std::vector<Entity>{fourth, third, second}));
}

TEST(QueryIteration, ForEachAndForEachChunkWriteThroughToTheEntities)
{
    EntityManager entities;
    std::vector<Entity> created;
    for (int i = 0; i < 5; ++i)
    {
        // Even indices lack Frozen and odd ones have it, which makes two tables of three and two
        // rows. Velocity is index + 1, so each entity's result can be told apart.
        created.push_back(i % 2 == 0 ? entities.Create<Position, Velocity>()
                                     : entities.Create<Position, Velocity, Frozen>());
        entities.Set(created.back(), Velocity{float(i + 1)});
    }
    EntityQuery& query = entities.CreateQuery<Position, const Velocity>();

    // This pass adds 2 times the velocity and the chunk pass below adds 0.5 times, so both must
    // write through to reach 2.5 times. Entity 3 has velocity 4 and ends at 8 + 2 = 10.
    query.ForEach([](Position& p, const Velocity& v) { p.x += v.x * 2.0f; });
    int chunks = 0;
    query.ForEachChunk(
        [&](ArchetypeChunk chunk)
        {
            ++chunks;
            const std::span<Position> positions = chunk.Get<Position>();
            const std::span<const Velocity> velocities = chunk.Get<const Velocity>();
            // A failed ASSERT returns from this lambda only, before the spans are indexed; the
            // outer test continues.
            ASSERT_EQ(positions.size(), size_t(chunk.Count()));
            for (size_t i = 0; i < positions.size(); ++i)
            {
                positions[i].x += velocities[i].x * 0.5f;
            }
            EXPECT_EQ(chunk.Has<Frozen>(), chunk.Entities()[0] == created[1] || chunk.Entities()[0] == created[3]);
        });

    EXPECT_EQ(chunks, 2);
    for (size_t i = 0; i < created.size(); ++i)
    {
        SCOPED_TRACE("entity " + std::to_string(i));
        EXPECT_FLOAT_EQ(entities.Get<Position>(created[i]).x, float(i + 1) * 2.5f);
    }
}

TEST(QuerySharing, EqualDescriptionsShareOneQuery)
{
    EntityManager entities;
    EntityQuery* shorthand = &entities.CreateQuery<Position, const Velocity>();
    // Neither the order of the types nor splitting them over two All calls makes a different
    // query; constness does.
    EntityQuery* built = &entities.CreateQuery(QueryDesc().All<const Velocity>().All<Position>());
    EntityQuery* writable = &entities.CreateQuery<Position, Velocity>();
    EXPECT_EQ(shorthand, built);
    EXPECT_NE(shorthand, writable) << "read-only and writable access are different queries";
}

using QueryDeathTest = ::testing::Test;

TEST_F(QueryDeathTest, StructuralChangeWhileIteratingIsRefused)
{
    EntityManager entities;
    entities.Create<Position>();
    EntityQuery& query = entities.CreateQuery<Position>();
    // EXPECT_DEATH runs its statement in a child process, so the abort leaves this process's
    // entities and query usable for the next check.
    EXPECT_DEATH(query.ForEach([&](Entity e, Position&) { entities.Add<Frozen>(e); }), "while a query iterates");
    EXPECT_DEATH(query.ForEach([&](Entity) { entities.Create(); }), "while a query iterates");
}

TEST_F(QueryDeathTest, WritingAReadOnlyComponentIsRefused)
{
    EntityManager entities;
    entities.Create<Position, Velocity>();
    EntityQuery& query = entities.CreateQuery<Position, const Velocity>();
    EXPECT_DEATH(query.ForEach([](Velocity& v) { v.x = 1.0f; }), "reads only");
    // Mass is not part of the description, so even read access is refused.
    EXPECT_DEATH(query.ForEach([](const Mass&) {}), "does not require");
}

} // namespace
