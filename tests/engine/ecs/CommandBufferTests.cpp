/*
 * Checks that an entity command buffer records changes and applies them to an entity manager only
 * at playback. Commands recorded directly run in recording order, while those from a parallel
 * writer are ordered by key first. Create and Instantiate return deferred handles that later
 * commands can use but that never exist in the manager, so the tests find the real entities
 * through queries after playback. Commands whose entity or buffer is absent by then are skipped
 * with a warning, and the rest still run.
 */
#include "LogCapture.h"

#include "engine/ecs/EntityCommandBuffer.h"
#include "engine/ecs/EntityManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Engine;

struct Health
{
    int value = 0;
};

struct Target
{
    Entity value;

    // Hands out the field by reference, so a visitor can overwrite it. Playback has to replace a
    // deferred handle stored here with the real one.
    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(value);
    }
};

// Buffer element that records the order in which commands reached an entity.
struct Step
{
    std::string name;
};

// Copies the names out of the entity's Step buffer, so that the order in which appends were played
// can be compared as one list.
std::vector<std::string> Steps(EntityManager& entities, Entity entity)
{
    std::vector<std::string> names;
    for (const Step& step : entities.GetBuffer<Step>(entity))
    {
        names.push_back(step.name);
    }
    return names;
}

TEST(CommandBufferPlayback, NothingChangesBeforePlaybackThenCommandsPlayInRecordingOrder)
{
    EntityManager entities;
    const Entity log = entities.Create();
    entities.AddBuffer<Step>(log);
    EntityCommandBuffer commands;
    commands.Add(log, Health{1});
    commands.Set(log, Health{2});
    commands.AppendToBuffer(log, Step{"first"});
    // At playback Health goes from 1 to 2, is removed, and comes back as 3. If this ran after the
    // last Add, no Health would be left to read.
    commands.Remove<Health>(log);
    commands.AppendToBuffer(log, Step{"second"});
    commands.Add(log, Health{3});
    EXPECT_FALSE(entities.Has<Health>(log));

    commands.Playback(entities);

    EXPECT_EQ(entities.Get<Health>(log).value, 3);
    EXPECT_EQ(Steps(entities, log), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(commands.IsEmpty());
}

TEST(CommandBufferPlayback, DeferredEntitiesBecomeRealOnesEvenInsideRecordedValues)
{
    EntityManager entities;
    const Entity prefab = entities.Create<Prefab, Health>();
    entities.Set(prefab, Health{50});
    EntityCommandBuffer commands;

    const Entity spawned = commands.Instantiate(prefab);
    const Entity marker = commands.Create();
    EXPECT_FALSE(entities.Exists(spawned)) << "a deferred entity never exists in the manager";
    commands.Add(marker, Target{spawned});
    commands.Set(spawned, Health{75});
    // The buffer is filled while recording, and its element refers to its own deferred owner, so
    // handles inside buffers need replacing as well as those in components.
    commands.AddBuffer<Target>(marker).push_back({marker});
    commands.SetEnabled(spawned, false);

    commands.Playback(entities);

    EntityQuery& markers = entities.CreateQuery<Target>();
    ASSERT_EQ(markers.Count(), 1);
    const Entity realMarker = markers.ToEntityArray()[0];
    const Entity realSpawned = entities.Get<Target>(realMarker).value;
    ASSERT_TRUE(entities.Exists(realSpawned));
    EXPECT_NE(realSpawned, prefab);
    // The recorded Set gives the copy 75, while the template must keep its 50.
    EXPECT_EQ(entities.Get<Health>(realSpawned).value, 75);
    EXPECT_FALSE(entities.Has<Prefab>(realSpawned));
    EXPECT_TRUE(entities.Has<Disabled>(realSpawned));
    EXPECT_EQ(entities.GetBuffer<Target>(realMarker)[0].value, realMarker);
    EXPECT_EQ(entities.Get<Health>(prefab).value, 50);
}

TEST(CommandBufferSortKeys, ParallelCommandsPlayByKeyAndInRecordingOrderWithinAKey)
{
    EntityManager entities;
    const Entity log = entities.Create();
    entities.AddBuffer<Step>(log);
    EntityCommandBuffer commands;
    EntityCommandBuffer::ParallelWriter writer = commands.AsParallelWriter();
    writer.AppendToBuffer(3, log, Step{"key 3"});
    writer.AppendToBuffer(1, log, Step{"key 1 a"});
    writer.AppendToBuffer(2, log, Step{"key 2"});
    // Key 1 is used twice with key 2 recorded in between, so entries with equal keys must keep
    // their recording order: a before b.
    writer.AppendToBuffer(1, log, Step{"key 1 b"});
    writer.AppendToBuffer(-1, log, Step{"key -1"});

    commands.Playback(entities);

    EXPECT_EQ(Steps(entities, log), (std::vector<std::string>{"key -1", "key 1 a", "key 1 b", "key 2", "key 3"}));
}

TEST(CommandBufferSortKeys, DeferredEntityOfAParallelWriterIsUsableUnderLaterKeys)
{
    EntityManager entities;
    EntityCommandBuffer commands;
    EntityCommandBuffer::ParallelWriter writer = commands.AsParallelWriter();
    const Entity created = writer.Create(4);
    // Key 5 plays after key 4, so the entity has been created by the time Health is added to it.
    writer.Add(5, created, Health{9});

    commands.Playback(entities);

    EntityQuery& query = entities.CreateQuery<Health>();
    ASSERT_EQ(query.Count(), 1);
    EXPECT_EQ(entities.Get<Health>(query.ToEntityArray()[0]).value, 9);
}

TEST(CommandBufferPlayback, CommandOnAMissingEntityIsWarnedAboutAndSkipped)
{
    EntityManager entities;
    const Entity gone = entities.Create<Health>();
    const Entity kept = entities.Create<Health>();
    const Entity missingTemplate = entities.Create();
    EntityCommandBuffer commands;
    commands.Set(gone, Health{1});
    commands.Destroy(gone);
    const Entity copy = commands.Instantiate(missingTemplate);
    commands.Add(copy, Health{2});
    commands.Set(kept, Health{3});
    commands.AppendToBuffer(kept, Step{"no buffer"});
    // Destroyed after recording, so both handles were valid when the commands were recorded and
    // are stale at playback.
    entities.Destroy(gone);
    entities.Destroy(missingTemplate);

    LogCapture log;
    commands.Playback(entities);

    EXPECT_EQ(entities.Get<Health>(kept).value, 3) << "playback goes on after a skipped command";
    EXPECT_EQ(entities.Count(), 1);
    const std::string goneName = ToString(gone);
    const std::string health(TypeName<Health>());
    const std::string step(TypeName<Step>());
    // Five commands fail but four lines are expected: the Add on the copy gets no line of its own,
    // because the Instantiate warning already covers it.
    const std::vector<std::string> expected{
        "EntityCommandBuffer playback: Set<" + health + "> on entity " + goneName +
            ": skipped, the entity does not exist",
        "EntityCommandBuffer playback: Destroy on entity " + goneName + ": skipped, the entity does not exist",
        "EntityCommandBuffer playback: Instantiate on entity " + ToString(missingTemplate) +
            ": skipped, the template does not exist (so are later commands on the copy)",
        "EntityCommandBuffer playback: AppendToBuffer<" + step + "> on entity " + ToString(kept) +
            ": skipped, the entity has no such buffer",
    };
    EXPECT_EQ(log.lines, expected);
}

} // namespace
