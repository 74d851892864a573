/*
 * Checks the transform update against an independent calculation. Tests build hierarchies from
 * Translation, Rotation, Scale and Parent, call World::Update, and compare the stored LocalToWorld
 * and LocalToParent with hand-worked positions or with FullWorld and FullLocal, which recompute
 * everything from the source components. Most matrix comparisons are on bits, not within a
 * tolerance. Other tests follow the child lists through changes of parent, the place of the update
 * within the frame, and a large random forest updated first on one thread and then on several.
 */
#include "engine/core/ParallelFor.h"
#include "engine/core/Random.h"
#include "engine/ecs/EntityCommandBuffer.h"
#include "engine/ecs/TransformSystem.h"
#include "engine/ecs/World.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace Engine;

// Compares each component within an absolute 1e-5, for values that pass through angleAxis and so
// carry rounding.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Makes a root: it has no Parent until the caller adds one, and no LocalToParent, so its local
// matrix is not stored. Callers add further components one at a time, which moves the entity to
// another table.
Entity MakeNode(EntityManager& entities, glm::vec3 translation)
{
    const Entity entity = entities.Create<Translation, LocalToWorld>();
    entities.Set(entity, Translation{translation});
    return entity;
}

// Copies the child list, so the result stays valid when entities change later. A parent with no
// buffer and one with an empty buffer both give an empty vector; the callers do not tell them
// apart.
std::vector<Entity> Children(EntityManager& entities, Entity parent)
{
    std::vector<Entity> children;
    if (const auto* buffer = entities.TryGet<Buffer<Child>>(parent))
    {
        for (const Child& child : *buffer)
        {
            children.push_back(child.Value);
        }
    }
    return children;
}

TEST(TransformSystem, ParentChainComposesTranslationRotationAndScale)
{
    World world;
    EntityManager& entities = world.Entities();
    // Created leaf first, so that table and creation order differ from the hierarchy's order.
    const Entity grandchild = MakeNode(entities, {0.0f, 1.0f, 0.0f});
    const Entity child = MakeNode(entities, {0.0f, 0.0f, 1.0f});
    // Only the child stores its local matrix, which is read back below; the grandchild must come
    // out right without one.
    entities.Add<LocalToParent>(child);
    const Entity root = MakeNode(entities, {1.0f, 0.0f, 0.0f});
    entities.Add(root, Rotation{glm::angleAxis(glm::half_pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f))});
    entities.Add(root, Scale{2.0f});
    entities.Add(child, Parent{root});
    entities.Add(grandchild, Parent{child});

    world.Update(0.02f);

    // The root turns +Z into +X and doubles lengths.
    ExpectNear(entities.Get<LocalToWorld>(root).Position(), {1.0f, 0.0f, 0.0f}, "root");
    ExpectNear(entities.Get<LocalToWorld>(root).Forward(), {1.0f, 0.0f, 0.0f}, "root forward");
    // The child's offset (0, 0, 1) is doubled to (0, 0, 2), turned to (2, 0, 0) and moved by the
    // root's (1, 0, 0), which gives (3, 0, 0).
    ExpectNear(entities.Get<LocalToWorld>(child).Position(), {3.0f, 0.0f, 0.0f}, "child");
    // The local matrix holds the child's own offset, untouched by the root's turn and scale.
    ExpectNear(glm::vec3(entities.Get<LocalToParent>(child).Value[3]), {0.0f, 0.0f, 1.0f}, "child local");
    // In the root's space the grandchild sits at (0, 1, 1); doubled and turned that is (2, 2, 0),
    // and the root's offset makes it (3, 2, 0).
    ExpectNear(entities.Get<LocalToWorld>(grandchild).Position(), {3.0f, 2.0f, 0.0f}, "grandchild");
    // The turn takes +X to -Z. The expected length is 1 although the scale is 2, so the axis
    // getters must normalise.
    ExpectNear(entities.Get<LocalToWorld>(grandchild).Right(), {0.0f, 0.0f, -1.0f}, "grandchild right");

    // Moving the root moves the chain in the next update.
    entities.Set(root, Translation{{0.0f, 0.0f, 5.0f}});
    world.Update(0.02f);
    // The turned and doubled offset (2, 2, 0) is unchanged; only the root's position, now (0, 0,
    // 5), is added to it.
    ExpectNear(entities.Get<LocalToWorld>(grandchild).Position(), {2.0f, 2.0f, 5.0f}, "grandchild after move");
}

// The matrices as the plain formula makes them: rotation matrix, scaled, translated, times the parent's.
glm::mat4 FullLocal(EntityManager& entities, Entity entity)
{
    const Rotation* rotation = entities.TryGet<Rotation>(entity);
    glm::mat4 matrix = rotation != nullptr ? glm::mat4_cast(rotation->Value) : glm::mat4(1.0f);
    if (const Scale* scale = entities.TryGet<Scale>(entity))
    {
        // Scaling the columns in place also multiplies their zeros: with scale -1 the first column
        // (1, 0, 0, 0) becomes (-1, -0, -0, -0). Those signs are part of what the bit comparison
        // checks.
        matrix[0] *= scale->Value;
        matrix[1] *= scale->Value;
        matrix[2] *= scale->Value;
    }
    if (const Translation* translation = entities.TryGet<Translation>(entity))
    {
        matrix[3] = glm::vec4(translation->Value, 1.0f);
    }
    return matrix;
}

// Walks up to the root and multiplies each parent's world matrix by the local one on the way back.
// It never reads a stored LocalToWorld, so an error in the system cannot hide here, and an
// ancestor without that component still counts. The grouping matters, since float products are not
// associative and another one could change the last bits. The Parent links must not form a cycle,
// or the recursion would not end.
glm::mat4 FullWorld(EntityManager& entities, Entity entity)
{
    const Parent* parent = entities.TryGet<Parent>(entity);
    const glm::mat4 local = FullLocal(entities, entity);
    return parent != nullptr ? FullWorld(entities, parent->Value) * local : local;
}

// Compares bit patterns because == would accept -0 for 0 and would reject a NaN even against
// itself.
void ExpectBitEqual(const glm::mat4& actual, const glm::mat4& expected, const std::string& what)
{
    SCOPED_TRACE(what);
    for (glm::length_t column = 0; column < 4; ++column)
    {
        for (glm::length_t row = 0; row < 4; ++row)
        {
            EXPECT_EQ(std::bit_cast<uint32_t>(actual[column][row]), std::bit_cast<uint32_t>(expected[column][row]))
                << "column " << column << " row " << row << ": " << actual[column][row] << " against "
                << expected[column][row];
        }
    }
}

// The world matrices feed what the determinism check hashes: the shortcuts for unturned and unscaled
// entities must give the plain formula's matrices to the bit, negative zeros included, at every depth.
TEST(TransformSystem, WorldMatricesAreThePlainFormulasToTheBit)
{
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    struct Row
    {
        const char* name;
        // An empty optional means the component is not added at all, which is a different case
        // from adding it with an identity value.
        std::optional<glm::vec3> translation;
        std::optional<glm::quat> rotation;
        std::optional<float> scale;
    };
    // Quaternions are written w first. The rows pair each shortcut with its near misses: a
    // component left out, one holding the identity, an identity with negative zeros, and values
    // that really turn, scale or mirror.
    const Row rows[] = {
        {"nothing", {}, {}, {}},
        {"moved, identity, unit scale", glm::vec3(1.5f, -0.0f, 2.0f), identity, 1.0f},
        {"negative zeros in the identity", glm::vec3(0.0f, 1.0f, 0.0f), glm::quat(1.0f, -0.0f, 0.0f, -0.0f), 1.0f},
        {"negative zero w", glm::vec3(0.0f), glm::quat(-0.0f, 0.0f, 1.0f, 0.0f), {}},
        {"turned", {}, glm::angleAxis(0.7f, glm::normalize(glm::vec3(1.0f, 2.0f, 3.0f))), {}},
        {"scaled", glm::vec3(-3.0f, 0.0f, 0.0f), identity, 2.0f},
        {"mirrored", glm::vec3(0.0f, 0.0f, -0.0f), identity, -1.0f},
    };
    // Every row under every row, two deep, so that each kind of local meets each kind of parent.
    World world;
    EntityManager& entities = world.Entities();
    const auto make = [&](const Row& row)
    {
        // Starts with the output component alone and adds what the row asks for, so rows with
        // different sets of components land in different tables.
        const Entity entity = entities.Create<LocalToWorld>();
        if (row.translation)
        {
            entities.Add(entity, Translation{*row.translation});
        }
        if (row.rotation)
        {
            entities.Add(entity, Rotation{*row.rotation});
        }
        if (row.scale)
        {
            entities.Add(entity, Scale{*row.scale});
        }
        return entity;
    };
    // Seven roots, 49 children and 343 grandchildren make 399 entities, each with the path of row
    // names that a failure prints.
    std::vector<std::pair<Entity, std::string>> made;
    for (const Row& top : rows)
    {
        const Entity root = make(top);
        made.emplace_back(root, top.name);
        for (const Row& middle : rows)
        {
            const Entity child = make(middle);
            entities.Add(child, Parent{root});
            made.emplace_back(child, std::string(top.name) + " / " + middle.name);
            for (const Row& bottom : rows)
            {
                const Entity grandchild = make(bottom);
                // Given to the bottom level only, so the update meets entities that store their
                // local matrix and others that do not.
                entities.Add<LocalToParent>(grandchild);
                entities.Add(grandchild, Parent{child});
                made.emplace_back(grandchild, std::string(top.name) + " / " + middle.name + " / " + bottom.name);
            }
        }
    }
    world.Update(0.02f);
    for (const auto& [entity, name] : made)
    {
        ExpectBitEqual(entities.Get<LocalToWorld>(entity).Value, FullWorld(entities, entity), name);
        if (entities.Has<LocalToParent>(entity))
        {
            ExpectBitEqual(entities.Get<LocalToParent>(entity).Value, FullLocal(entities, entity), name + " (local)");
        }
    }
}

// The walk takes each table's arrays once per update: entities that move to other tables between updates
// (a component gained or lost, on a child or on a parent that holds the child list), and tables that grow
// (and so move their arrays), must be read and written where they are now.
TEST(TransformSystem, EntitiesThatChangeTablesBetweenUpdatesAreReadWhereTheyAreNow)
{
    struct Nodes
    {
        Entity root, child, grandchild, sibling;
    };
    struct Step
    {
        const char* name;
        // A plain function pointer: the lambdas capture nothing and get the manager and the nodes
        // as arguments.
        void (*change)(EntityManager&, const Nodes&);
    };
    const Step steps[] = {
        {"as made", [](EntityManager&, const Nodes&) {}},
        {"the child turned and scaled",
         [](EntityManager& e, const Nodes& n)
         {
             e.Add(n.child, Rotation{glm::angleAxis(glm::half_pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f))});
             e.Add(n.child, Scale{2.0f});
         }},
        {"the grandchild loses its translation and gains a local matrix",
         [](EntityManager& e, const Nodes& n)
         {
             e.Remove<Translation>(n.grandchild);
             e.Add<LocalToParent>(n.grandchild);
         }},
        {"the root moves table and the child loses its rotation",
         [](EntityManager& e, const Nodes& n)
         {
             e.Add(n.root, Scale{0.5f});
             e.Remove<Rotation>(n.child);
         }},
        {"the sibling's table grows while the sibling moves",
         [](EntityManager& e, const Nodes& n)
         {
             // The new nodes have the sibling's set of components, so its table gains 100 rows and
             // its arrays may be reallocated, while the root's child list grows as well.
             for (int i = 0; i < 100; ++i)
             {
                 e.Add(MakeNode(e, {float(i), 0.0f, 0.0f}), Parent{n.root});
             }
             e.Set(n.sibling, Translation{{0.0f, -5.0f, 0.0f}});
         }},
        {"the grandchild gets its translation back, elsewhere",
         [](EntityManager& e, const Nodes& n) {
             e.Add(n.grandchild, Translation{{4.0f, 0.0f, 0.0f}});
         }},
    };
    World world;
    EntityManager& entities = world.Entities();
    const Nodes nodes{MakeNode(entities, {1.0f, 0.0f, 0.0f}), MakeNode(entities, {0.0f, 2.0f, 0.0f}),
                      MakeNode(entities, {0.0f, 0.0f, 3.0f}), MakeNode(entities, {0.0f, 0.0f, 0.0f})};
    entities.Add(nodes.child, Parent{nodes.root});
    entities.Add(nodes.sibling, Parent{nodes.root});
    entities.Add(nodes.grandchild, Parent{nodes.child});
    // All steps act on one world and build on each other: the fourth removes the rotation that the
    // second added, and the last restores the translation that the third took away. They cannot be
    // reordered or run singly.
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.change(entities, nodes);
        world.Update(0.02f);
        // All four nodes are checked after each step, because a change to one may also move the
        // rows of others.
        for (const Entity entity : {nodes.root, nodes.child, nodes.grandchild, nodes.sibling})
        {
            ExpectBitEqual(entities.Get<LocalToWorld>(entity).Value, FullWorld(entities, entity),
                           entities.Describe(entity));
        }
        // The grandchild has no local matrix until the third step adds one.
        if (entities.Has<LocalToParent>(nodes.grandchild))
        {
            ExpectBitEqual(entities.Get<LocalToParent>(nodes.grandchild).Value, FullLocal(entities, nodes.grandchild),
                           "grandchild local");
        }
    }
}

TEST(TransformSystem, ChildListsFollowParentComponents)
{
    World world;
    EntityManager& entities = world.Entities();
    const Entity first = MakeNode(entities, {});
    const Entity second = MakeNode(entities, {});
    const Entity a = MakeNode(entities, {});
    const Entity b = MakeNode(entities, {});
    const Entity c = MakeNode(entities, {});
    for (Entity child : {a, b, c})
    {
        entities.Add(child, Parent{first});
    }
    world.Update(0.02f);
    EXPECT_EQ(Children(entities, first), (std::vector<Entity>{a, b, c}));

    entities.Set(b, Parent{second}); // re-parented
    entities.Remove<Parent>(c);      // unparented
    entities.Destroy(a);             // destroyed
    world.Update(0.02f);
    // Its three children left in three different ways within one frame, and none may linger in the
    // list.
    EXPECT_EQ(Children(entities, first), std::vector<Entity>{});
    EXPECT_EQ(Children(entities, second), std::vector<Entity>{b});

    // The orphan has an offset of its own, and its parent moves just before it is destroyed. The
    // expected (0, 4, 0) rather than (1, 4, 0) shows that the lost parent no longer contributes.
    entities.Set(b, Translation{{0.0f, 4.0f, 0.0f}});
    entities.Set(second, Translation{{1.0f, 0.0f, 0.0f}});
    entities.Destroy(second); // the child of a destroyed parent becomes a root
    world.Update(0.02f);
    // The update itself takes the Parent off an entity whose parent is gone.
    EXPECT_FALSE(entities.Has<Parent>(b));
    ExpectNear(entities.Get<LocalToWorld>(b).Position(), {0.0f, 4.0f, 0.0f}, "orphan");
}

// The lists are re-linked only in frames where the hierarchy changed: each kind of change alone, after
// frames with none, must still reach them.
TEST(TransformSystem, EachKindOfLinkChangeAloneReachesTheChildLists)
{
    // The nodes: a parent, a child and its sibling under it, and another node.
    struct Nodes
    {
        Entity parent, child, sibling, other;
    };
    struct Row
    {
        const char* name;
        void (*change)(EntityManager&, const Nodes&);
        // Pointers to members, because the entities of a row exist only once its own world has
        // been built; they are resolved against that row's nodes below.
        std::vector<Entity Nodes::*> parentsChildren;
        bool otherHasTheChild;
    };
    // The first three rows make the same change through different calls, since each way of writing
    // a Parent has to be noticed. The last row changes no link but moves the child to another
    // table; the list must keep both children in their old order.
    const Row rows[] = {
        {"re-parented with Set",
         [](EntityManager& e, const Nodes& n) { e.Set(n.child, Parent{n.other}); },
         {&Nodes::sibling},
         true},
        {"re-parented by adding a Parent again",
         [](EntityManager& e, const Nodes& n) { e.Add(n.child, Parent{n.other}); },
         {&Nodes::sibling},
         true},
        {"re-parented by a command buffer",
         [](EntityManager& e, const Nodes& n)
         {
             EntityCommandBuffer buffer;
             buffer.Set(n.child, Parent{n.other});
             buffer.Playback(e);
         },
         {&Nodes::sibling},
         true},
        {"unparented", [](EntityManager& e, const Nodes& n) { e.Remove<Parent>(n.child); }, {&Nodes::sibling}, false},
        {"destroyed", [](EntityManager& e, const Nodes& n) { e.Destroy(n.child); }, {&Nodes::sibling}, false},
        {"a new child",
         [](EntityManager& e, const Nodes& n) { e.Add(n.other, Parent{n.parent}); },
         {&Nodes::child, &Nodes::sibling, &Nodes::other},
         false},
        {"a component added to a child",
         [](EntityManager& e, const Nodes& n) { e.Add<LocalToParent>(n.child); },
         {&Nodes::child, &Nodes::sibling},
         false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        World world;
        EntityManager& entities = world.Entities();
        Nodes nodes{MakeNode(entities, {}), MakeNode(entities, {}), MakeNode(entities, {}), MakeNode(entities, {})};
        entities.Add(nodes.child, Parent{nodes.parent});
        entities.Add(nodes.sibling, Parent{nodes.parent});
        // The first update links the lists and the second finds nothing to do, so the change that
        // follows has to trigger the re-link by itself.
        world.Update(0.02f);
        world.Update(0.02f); // a frame with no change
        row.change(entities, nodes);
        world.Update(0.02f);
        std::vector<Entity> expected;
        for (Entity Nodes::*member : row.parentsChildren)
        {
            expected.push_back(nodes.*member);
        }
        EXPECT_EQ(Children(entities, nodes.parent), expected);
        // The other node is checked too, so a child that left one list but never reached the next
        // is caught.
        EXPECT_EQ(Children(entities, nodes.other),
                  row.otherHasTheChild ? std::vector<Entity>{nodes.child} : std::vector<Entity>{});
    }
}

// Moves its entities in the default group; the late reader must see the move in the same frame.
struct Mover : System
{
    void OnUpdate() override
    {
        GetQuery<Translation>().ForEach([](Translation& t) { t.Value.x += 1.0f; });
    }
};

struct LateReader : System
{
    std::vector<float> seen;
    void OnUpdate() override
    {
        GetQuery<const LocalToWorld>().ForEach([&](const LocalToWorld& l) { seen.push_back(l.Position().x); });
    }
};

TEST(TransformSystem, LateGroupSeesTheWorldMatricesOfThisFramesMovement)
{
    World world;
    world.SimulationGroup().Add<Mover>();
    LateReader& reader = world.LateSimulationGroup().Add<LateReader>();
    // A single entity at the origin, so the reader stores one value per frame.
    MakeNode(world.Entities(), {});
    world.Update(0.02f);
    world.Update(0.02f);
    // Reading matrices a frame late would give 0 and 1 instead.
    EXPECT_EQ(reader.seen, (std::vector<float>{1.0f, 2.0f}));
}

// A forest big enough to be cut into several ranges of roots: roots in several tables (so ranges start
// and end inside tables), subtrees from none to six levels deep and of every width, turned, scaled and
// mirrored nodes, children with and without LocalToParent, and nodes without LocalToWorld inside chains.
constexpr int kForestRoots = 1200;

// Builds the trees one after another, depth first with an explicit stack, and returns all nodes in
// creation order. Snapshot and the final check rely on that order, as they pair matrices with
// entities by index.
std::vector<Entity> MakeForest(EntityManager& entities, uint32_t seed)
{
    Random random(seed);
    std::vector<Entity> made;
    const auto make = [&]
    {
        const Entity entity = entities.Create<Translation>();
        entities.Set(entity, Translation{{random.NextFloat(-5.0f, 5.0f), random.NextFloat(-5.0f, 5.0f),
                                          random.NextFloat(-5.0f, 5.0f)}});
        // One draw picks the kind, so a node is never both turned and scaled: 0 to 2 turn it, 3
        // adds an explicit identity rotation, 4 scales it, 5 mirrors it, and other values leave it
        // with its translation alone.
        const int kind = random.NextInt(0, 8);
        if (kind < 3)
        {
            // The x component is at least 0.1, so the axis never has zero length and normalize is
            // well defined.
            const glm::vec3 axis(random.NextFloat(0.1f, 1.0f), random.NextFloat(-1.0f, 1.0f),
                                 random.NextFloat(-1.0f, 1.0f));
            entities.Add(entity, Rotation{glm::angleAxis(random.NextFloat(-3.0f, 3.0f), glm::normalize(axis))});
        }
        else if (kind == 3)
        {
            entities.Add(entity, Rotation{glm::quat(1.0f, 0.0f, 0.0f, 0.0f)});
        }
        if (kind == 4 || kind == 5)
        {
            entities.Add(entity, Scale{kind == 4 ? random.NextFloat(0.5f, 2.0f) : -1.0f});
        }
        // A draw of 0 leaves the node without LocalToWorld; its children must still be placed
        // through it.
        if (random.NextInt(0, 40) != 0)
        {
            entities.Add<LocalToWorld>(entity);
        }
        made.push_back(entity);
        return entity;
    };
    std::vector<std::pair<Entity, int>> open; // (parent, its depth)
    for (int root = 0; root < kForestRoots; ++root)
    {
        const Entity entity = make();
        // Roots that drew no LocalToWorld get one here, so gaps occur only below the root.
        if (!entities.Has<LocalToWorld>(entity))
        {
            entities.Add<LocalToWorld>(entity);
        }
        open.emplace_back(entity, 0);
        // Emptied before the next root is made, so the nodes of one tree are created
        // consecutively.
        while (!open.empty())
        {
            const auto [parent, depth] = open.back();
            open.pop_back();
            // The upper bound passed to the draw shrinks with depth: 4, 4, 3, 3, 2, 2 for depths 0
            // to 5. Nodes at depth 6 get no children, which keeps the forest finite.
            const int children = depth < 6 ? random.NextInt(0, 4 - depth / 2) : 0;
            for (int i = 0; i < children; ++i)
            {
                const Entity child = make();
                entities.Add(child, Parent{parent});
                if (random.NextInt(0, 2) == 0)
                {
                    entities.Add<LocalToParent>(child);
                }
                open.emplace_back(child, depth + 1);
            }
        }
    }
    return made;
}

// Entry i of both vectors belongs to entity i of the list that the snapshot was taken from.
struct Matrices
{
    std::vector<glm::mat4> world;
    std::vector<glm::mat4> local;
};

Matrices Snapshot(EntityManager& entities, const std::vector<Entity>& made)
{
    Matrices matrices;
    for (const Entity entity : made)
    {
        const LocalToWorld* world = entities.TryGet<LocalToWorld>(entity);
        const LocalToParent* local = entities.TryGet<LocalToParent>(entity);
        // A zero matrix stands in for a missing component, so that the indices stay aligned; the
        // final check expects the same placeholder.
        matrices.world.push_back(world != nullptr ? world->Value : glm::mat4(0.0f));
        matrices.local.push_back(local != nullptr ? local->Value : glm::mat4(0.0f));
    }
    return matrices;
}

// Every matrix the update writes, set to NaN so that one it forgets to write shows.
void Poison(EntityManager& entities, const std::vector<Entity>& made)
{
    // The single-value constructor puts the NaN on the diagonal and zeros elsewhere, so a matrix
    // that is never rewritten differs in its diagonal. A child computed from a parent not yet
    // rewritten would pick up the NaN as well.
    const glm::mat4 nan(std::numeric_limits<float>::quiet_NaN());
    for (const Entity entity : made)
    {
        if (LocalToWorld* world = entities.TryGet<LocalToWorld>(entity))
        {
            world->Value = nan;
        }
        if (LocalToParent* local = entities.TryGet<LocalToParent>(entity))
        {
            local->Value = nan;
        }
    }
}

// Both vectors must have the same length. The out parameter receives the lowest differing index,
// or the length when nothing differs. Comparing bytes makes NaN and negative zero count as what
// they are.
size_t CountBitDifferences(const std::vector<glm::mat4>& a, const std::vector<glm::mat4>& b, size_t& first)
{
    size_t differences = 0;
    first = a.size();
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (std::memcmp(&a[i], &b[i], sizeof(glm::mat4)) != 0)
        {
            first = std::min(first, i);
            ++differences;
        }
    }
    return differences;
}

// The update split over threads writes the same bits as the one on the calling thread alone, every
// matrix of a forest big enough to be cut; both are the plain formulas.
TEST(TransformSystem, SplitUpdateWritesTheSameBitsAsTheSingleThreadedOne)
{
    World world;
    EntityManager& entities = world.Entities();
    const std::vector<Entity> made = MakeForest(entities, 20240611);
    // Guards the premise: with too few nodes the comparison would say little about a split update.
    ASSERT_GT(made.size(), 6000u);

    Matrices single;
    {
        // Holds the limit until the end of the block, so the updates after it may use several
        // threads again. The snapshot is declared outside because it is the reference for all of
        // them.
        const ScopedParallelThreadLimit limit(1);
        world.Update(0.02f);
        single = Snapshot(entities, made);
    }
    if (ParallelThreadCount() < 2)
    {
        GTEST_SKIP() << "one hardware thread: nothing to split";
    }
    ASSERT_GT(ParallelRangeCount(kForestRoots, TransformSystem::kRootsPerRange), 1u)
        << "the forest's roots must be cut into several ranges";
    // Repeated because threads may interleave differently each time. Nothing in the hierarchy
    // changes between rounds, so each must reproduce the reference exactly.
    for (int update = 0; update < 3; ++update)
    {
        SCOPED_TRACE("split update " + std::to_string(update));
        // The matrices still hold correct values from the update before; without this a skipped
        // one would pass unnoticed.
        Poison(entities, made);
        world.Update(0.02f);
        const Matrices split = Snapshot(entities, made);
        size_t first = 0;
        EXPECT_EQ(CountBitDifferences(split.world, single.world, first), 0u) << "first at entity " << first;
        EXPECT_EQ(CountBitDifferences(split.local, single.local, first), 0u) << "first local at entity " << first;
    }

    // The reference itself is checked too, since two updates could agree and both be wrong.
    // Differences are counted, so a failure prints one number instead of thousands of messages.
    size_t wrong = 0;
    for (size_t i = 0; i < made.size(); ++i)
    {
        const glm::mat4 expected = entities.Has<LocalToWorld>(made[i]) ? FullWorld(entities, made[i]) : glm::mat4(0.0f);
        wrong += std::memcmp(&single.world[i], &expected, sizeof(glm::mat4)) != 0 ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0u) << "world matrices that are not the plain formula's";
}

TEST(LocalToWorldHelpers, AxesPositionAndRotationOfARotatedScaledMatrix)
{
    const glm::quat turn = glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3(1.0f, 2.0f, 0.5f)));
    LocalToWorld matrix;
    // Scale first, then turn, then move. The uniform scale of 3 must not show in the axes or the
    // rotation, which are compared with unit vectors and the pure turn.
    matrix.Value = glm::translate(glm::mat4(1.0f), glm::vec3(4.0f, -2.0f, 7.0f)) * glm::mat4_cast(turn) *
                   glm::scale(glm::mat4(1.0f), glm::vec3(3.0f));
    ExpectNear(matrix.Position(), {4.0f, -2.0f, 7.0f}, "position");
    ExpectNear(matrix.Forward(), turn * glm::vec3(0.0f, 0.0f, 1.0f), "forward");
    ExpectNear(matrix.Up(), turn * glm::vec3(0.0f, 1.0f, 0.0f), "up");
    ExpectNear(matrix.Right(), turn * glm::vec3(1.0f, 0.0f, 0.0f), "right");
    // A quaternion and its negation are the same rotation, so the dot product of two equal unit
    // rotations may be 1 or -1; the absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(matrix.Rotation(), turn)), 1.0f, 1e-5f);
}

} // namespace
