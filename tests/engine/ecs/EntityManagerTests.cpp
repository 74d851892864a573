/*
 * Checks the entity manager's promises about handles, component storage, buffers, linked groups,
 * names, enabling and destruction by query. A handle pairs a slot index with a version, so a stale
 * one is recognised after its slot is reused. Adding or removing a component moves an entity to
 * another table, and several tests force such moves and then read every value back through the
 * handle. Each test builds its own manager; the live count of Tracked is the one piece of state
 * that outlasts a test.
 */
#include "engine/ecs/EntityManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Engine;

struct Health
{
    int value = 100;
};

struct Label
{
    std::string text;
    std::vector<int> history;
};

struct Dead
{
};

// Counts live instances, so that every move, copy and destruction is seen to balance.
struct Tracked
{
    // Shared by all instances, so a test that checks the count sets it to zero first.
    static inline int live = 0;
    int id = 0;
    Tracked() { ++live; }
    explicit Tracked(int i) : id(i) { ++live; }
    Tracked(const Tracked& other) : id(other.id) { ++live; }
    Tracked(Tracked&& other) noexcept : id(other.id) { ++live; }
    // Assignment leaves the count alone because it neither creates nor ends an object. A
    // moved-from instance still counts until its destructor runs.
    Tracked& operator=(const Tracked&) = default;
    Tracked& operator=(Tracked&&) = default;
    ~Tracked() { --live; }
};

TEST(EntityHandles, DestroyedEntityHandleGoesStaleAndItsSlotIsReusedWithANewVersion)
{
    EntityManager entities;
    const Entity first = entities.Create<Health>();
    ASSERT_TRUE(entities.Destroy(first));
    EXPECT_FALSE(entities.Exists(first));
    // Lookups through a stale handle are allowed and report absence, as a null pointer or false.
    EXPECT_EQ(entities.TryGet<Health>(first), nullptr);
    EXPECT_FALSE(entities.Has<Health>(first));
    EXPECT_FALSE(entities.Destroy(first)) << "a second destroy of a stale handle is ignored";

    const Entity reused = entities.Create<Health>();
    // The freed slot is taken again, so only the version tells the two handles apart.
    EXPECT_EQ(reused.index, first.index);
    EXPECT_NE(reused.version, first.version);
    EXPECT_FALSE(entities.Exists(first)) << "the old handle must not reach the new entity in its slot";
    EXPECT_TRUE(entities.Exists(reused));
    EXPECT_FALSE(entities.Exists(Entity::Null));
    EXPECT_EQ(entities.Count(), 1);
}

TEST(EntityStorage, ValuesSurviveStructuralChangesOfTheirOwnAndNeighbouringEntities)
{
    EntityManager entities;
    std::vector<Entity> created;
    for (int i = 0; i < 40; ++i)
    {
        const Entity entity = entities.Create<Health, Label>();
        entities.Set(entity, Health{i});
        entities.Set(entity, Label{"enemy " + std::to_string(i), {i, i + 1}});
        created.push_back(entity);
    }
    // Every third entity moves to another table and back part of the way; its neighbours are swapped
    // into the holes it leaves.
    for (size_t i = 0; i < created.size(); i += 3)
    {
        // Each of these three calls changes the entity's set of components, so Label is carried
        // through three moves and must arrive intact, text and vector included.
        entities.Add<Dead>(created[i]);
        entities.Add<Tracked>(created[i], Tracked(int(i)));
        entities.Remove<Health>(created[i]);
    }
    // Index 1 is not a multiple of three, so this removes an entity that still has its first set
    // of components, after the moves have already shifted rows around.
    entities.Destroy(created[1]);

    for (size_t i = 0; i < created.size(); ++i)
    {
        SCOPED_TRACE("entity " + std::to_string(i));
        if (i == 1)
        {
            continue;
        }
        const Label& label = entities.Get<Label>(created[i]);
        EXPECT_EQ(label.text, "enemy " + std::to_string(i));
        EXPECT_EQ(label.history, (std::vector<int>{int(i), int(i) + 1}));
        // Indices 0, 3 and so on up to 39 were moved, 14 of the 40. They lost Health and gained
        // Dead and Tracked; the others still hold the Health set at creation.
        const bool moved = i % 3 == 0;
        EXPECT_EQ(entities.Has<Dead>(created[i]), moved);
        EXPECT_EQ(entities.Has<Health>(created[i]), !moved);
        if (moved)
        {
            EXPECT_EQ(entities.Get<Tracked>(created[i]).id, int(i));
        }
        else
        {
            EXPECT_EQ(entities.Get<Health>(created[i]).value, int(i));
        }
    }
}

TEST(EntityStorage, EveryComponentIsDestroyedExactlyOnce)
{
    Tracked::live = 0;
    {
        EntityManager entities;
        std::vector<Entity> created;
        for (int i = 0; i < 30; ++i)
        {
            created.push_back(entities.Create());
            // The temporary dies at the end of the statement, so each pass leaves one more live
            // instance, the stored one.
            entities.Add(created.back(), Tracked(i));
        }
        for (int i = 0; i < 30; i += 2)
        {
            // Gives the 15 even entities a second component, which moves their Tracked to another
            // table; the count must stay at 30.
            entities.Add<Health>(created[size_t(i)]);
        }
        entities.Destroy(created[5]);
        entities.Remove<Tracked>(created[6]);
        // 30 were stored, one went with entity 5 and one was removed from entity 6, which leaves
        // 28. Leaving the scope destroys the manager and must bring the count to 0.
        EXPECT_EQ(Tracked::live, 28);
    }
    EXPECT_EQ(Tracked::live, 0);
}

TEST(EntityComponents, AddReplacesAnExistingValueAndRemoveReportsAbsence)
{
    EntityManager entities;
    const Entity entity = entities.Create();
    entities.Add(entity, Health{5});
    // Adding a component that is already there is no error; the value 5 is overwritten with 7.
    entities.Add(entity, Health{7});
    EXPECT_EQ(entities.Get<Health>(entity).value, 7);
    EXPECT_TRUE(entities.Remove<Health>(entity));
    EXPECT_FALSE(entities.Remove<Health>(entity));
    EXPECT_EQ(entities.TryGet<Health>(entity), nullptr);

    entities.Add<Dead>(entity);
    EXPECT_TRUE(entities.Has<Dead>(entity));
}

TEST(EntityBuffers, BufferIsAVectorThatTravelsWithItsEntity)
{
    EntityManager entities;
    const Entity entity = entities.Create();
    Buffer<int>& values = entities.AddBuffer<int>(entity);
    values.push_back(3);
    values.push_back(4);
    entities.Add<Health>(entity); // moves the entity, and its buffer, to another table
    // The buffer is fetched again instead of read through values, because that reference was taken
    // before the move.
    EXPECT_EQ(entities.GetBuffer<int>(entity), (Buffer<int>{3, 4}));
    EXPECT_TRUE(entities.AddBuffer<int>(entity).empty()) << "adding a buffer again starts it empty";
}

TEST(LinkedEntityGroups, DestroyingTheRootDestroysEveryMemberAndNothingElse)
{
    EntityManager entities;
    const Entity root = entities.Create();
    const Entity member = entities.Create<Health>();
    const Entity bystander = entities.Create<Health>();
    // The reference is filled at once, before any further change to the manager. The root lists
    // itself as well as the member.
    Buffer<LinkedEntityGroup>& group = entities.AddBuffer<LinkedEntityGroup>(root);
    group.push_back({root});
    group.push_back({member});

    entities.Destroy(root);
    EXPECT_FALSE(entities.Exists(root));
    EXPECT_FALSE(entities.Exists(member));
    EXPECT_TRUE(entities.Exists(bystander));
}

TEST(EntityNames, NameIsKeptUntilTheEntityIsDestroyed)
{
    EntityManager entities;
    const Entity entity = entities.Create();
    entities.SetName(entity, "Gate");
    EXPECT_EQ(entities.GetName(entity), "Gate");
    EXPECT_EQ(entities.Describe(entity), ToString(entity) + " \"Gate\"");
    entities.Destroy(entity);
    // The new entity can take the freed slot, so a name left behind by the old one would show up
    // here.
    const Entity reused = entities.Create();
    EXPECT_EQ(entities.GetName(reused), "");
    EXPECT_EQ(entities.Describe(reused), ToString(reused));
}

TEST(EntityEnabling, SetEnabledAddsAndRemovesTheDisabledMarker)
{
    EntityManager entities;
    const Entity entity = entities.Create<Health>();
    entities.SetEnabled(entity, false);
    // Disabling twice must not stack: the single enable below is enough to undo both calls.
    entities.SetEnabled(entity, false);
    EXPECT_TRUE(entities.Has<Disabled>(entity));
    EXPECT_FALSE(entities.IsEnabled(entity));
    entities.SetEnabled(entity, true);
    EXPECT_FALSE(entities.Has<Disabled>(entity));
    EXPECT_TRUE(entities.IsEnabled(entity));
    EXPECT_EQ(entities.Get<Health>(entity).value, 100);
}

TEST(EntityDestroyByQuery, DestroysTemplatesAndHiddenEntitiesWhenTheQueryIncludesThem)
{
    EntityManager entities;
    const Entity visible = entities.Create<Health>();
    const Entity hidden = entities.Create<Health, Disabled>();
    const Entity prefab = entities.Create<Health, Prefab>();
    const Entity other = entities.Create<Label>();

    // The query asks for Health and opts in to both markers, so it matches the first three
    // entities; the last has only a Label and survives.
    entities.Destroy(entities.CreateQuery(QueryDesc().All<Health>().IncludePrefab().IncludeDisabled()));
    EXPECT_FALSE(entities.Exists(visible));
    EXPECT_FALSE(entities.Exists(hidden));
    EXPECT_FALSE(entities.Exists(prefab));
    EXPECT_TRUE(entities.Exists(other));
}

} // namespace
