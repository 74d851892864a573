/*
 * Checks that the forms of SetEntityEnabled record into a command buffer, leave the entities alone
 * until Playback, and then hide or show exactly the entities that form covers. Each test builds a
 * fresh Family, records, plays back and looks at the outcome. Two of them compare the disabled
 * entities, gathered in a fixed order, with an expected list. The last reads the recording order
 * from the warnings that playback logs for destroyed targets.
 */
#include "engine/core/Log.h"
#include "engine/ecs/EntityCommandBuffer.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Markers.h"
#include "engine/ecs/Transforms.h"
#include "simulation/EntityCommandBufferExt.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using Engine::Buffer;
using Engine::Entity;
using Engine::EntityCommandBuffer;
using Engine::EntityManager;

// A root with a linked group {root, first, second}, and a parent with children {left, right}, where left
// has a child of its own.
struct Family
{
    explicit Family(EntityManager& entities)
    {
        // The loop goes through member pointers so that every handle is real before a buffer below
        // stores it.
        for (Entity* entity : {&root, &first, &second, &parent, &left, &right, &grandchild, &loner})
        {
            *entity = entities.Create();
        }
        auto& group = entities.AddBuffer<Engine::LinkedEntityGroup>(root);
        // The root is the first element of its own group, so a form given only this buffer still
        // reaches the root.
        group.assign({{root}, {first}, {second}});
        entities.AddBuffer<Engine::Child>(parent).assign({{left}, {right}});
        entities.AddBuffer<Engine::Child>(left).assign({{grandchild}});
    }

    // Expected lists must follow this order, because vectors are compared position by position.
    std::vector<Entity> All() const { return {root, first, second, parent, left, right, grandchild, loner}; }

    Entity root, first, second, parent, left, right, grandchild, loner;
};

// Filters All() and so keeps its order, whatever order the commands ran in. A wrong recording
// order can't show up here, which is why it has a test of its own.
std::vector<Entity> Hidden(const EntityManager& entities, const Family& family)
{
    std::vector<Entity> hidden;
    for (const Entity entity : family.All())
    {
        if (!entities.IsEnabled(entity))
        {
            hidden.push_back(entity);
        }
    }
    return hidden;
}

TEST(SetEntityEnabled, HidesExactlyTheEntitiesEachFormNames)
{
    using Ext = EntityCommandBufferExt;
    struct Row
    {
        const char* name;
        // Takes the manager as well as the buffer, because the lookup and buffer forms read groups
        // or children from it while recording.
        std::function<void(EntityCommandBuffer&, EntityManager&, const Family&)> record;
        // A function rather than a list, since the handles exist only once the row's own Family is
        // built.
        std::function<std::vector<Entity>(const Family&)> expected;
    };
    const std::vector<Row> rows{
        {"single", [](auto& ecb, auto&, const Family& f) { Ext::SetEntityEnabled(ecb, f.root, false); },
         [](const Family& f) { return std::vector<Entity>{f.root}; }},
        {"lookup, with a group",
         [](auto& ecb, auto& entities, const Family& f) { Ext::SetEntityEnabled(ecb, f.root, false, entities); },
         [](const Family& f) {
             return std::vector<Entity>{f.root, f.first, f.second};
         }},
        {"lookup, without a group",
         [](auto& ecb, auto& entities, const Family& f) { Ext::SetEntityEnabled(ecb, f.loner, false, entities); },
         [](const Family& f) { return std::vector<Entity>{f.loner}; }},
        {"group buffer",
         [](auto& ecb, auto& entities, const Family& f) {
             // Loner is passed with the root's group, and loner is expected to stay enabled: this
             // form takes its targets from the buffer alone. The template keyword is needed
             // because entities has a dependent type in a generic lambda.
             Ext::SetEntityEnabled(ecb, f.loner, false, entities.template GetBuffer<Engine::LinkedEntityGroup>(f.root));
         },
         [](const Family& f) {
             return std::vector<Entity>{f.root, f.first, f.second};
         }},
        {"child buffer, one level only",
         [](auto& ecb, auto& entities, const Family& f)
         { Ext::SetEntityEnabled(ecb, f.parent, false, entities.template GetBuffer<Engine::Child>(f.parent)); },
         [](const Family& f) {
             // The grandchild is missing on purpose: left has a Child buffer too, but it is not
             // followed.
             return std::vector<Entity>{f.parent, f.left, f.right};
         }},
        {"parallel single",
         [](auto& ecb, auto&, const Family& f) { Ext::SetEntityEnabled(ecb.AsParallelWriter(), 3, f.root, false); },
         [](const Family& f) { return std::vector<Entity>{f.root}; }},
        {"parallel lookup",
         [](auto& ecb, auto& entities, const Family& f)
         { Ext::SetEntityEnabled(ecb.AsParallelWriter(), 3, f.root, false, entities); },
         [](const Family& f) {
             return std::vector<Entity>{f.root, f.first, f.second};
         }},
        {"parallel group buffer",
         [](auto& ecb, auto& entities, const Family& f)
         {
             Ext::SetEntityEnabled(ecb.AsParallelWriter(), 3, f.loner, false,
                                   entities.template GetBuffer<Engine::LinkedEntityGroup>(f.root));
         },
         [](const Family& f) {
             return std::vector<Entity>{f.root, f.first, f.second};
         }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A new manager for each row keeps entities hidden by one row out of the next row's
        // result.
        EntityManager entities;
        const Family family(entities);
        EntityCommandBuffer ecb;

        row.record(ecb, entities, family);
        EXPECT_EQ(Hidden(entities, family), std::vector<Entity>{}) << "nothing changes before playback";
        ecb.Playback(entities);

        EXPECT_EQ(Hidden(entities, family), row.expected(family));
    }
}

TEST(SetEntityEnabled, ShowingWithTheChildBufferRemovesTheMarkerAgain)
{
    EntityManager entities;
    const Family family(entities);
    // Everything starts hidden, so whatever is still hidden at the end shows how far the call
    // reached.
    for (const Entity entity : family.All())
    {
        entities.SetEnabled(entity, false);
    }
    EntityCommandBuffer ecb;

    EntityCommandBufferExt::SetEntityEnabled(ecb, family.parent, true,
                                             entities.GetBuffer<Engine::Child>(family.parent));
    ecb.Playback(entities);

    // Of the eight, parent, left and right are shown again. The grandchild stays hidden, as this
    // form goes one level down.
    EXPECT_EQ(Hidden(entities, family),
              (std::vector<Entity>{family.root, family.first, family.second, family.grandchild, family.loner}));
}

TEST(SetEntityEnabled, TheChildBufferFormRecordsTheEntityFirstThenTheChildrenInOrder)
{
    EntityManager entities;
    const Family family(entities);
    EntityCommandBuffer ecb;
    EntityCommandBufferExt::SetEntityEnabled(ecb, family.parent, false,
                                             entities.GetBuffer<Engine::Child>(family.parent));
    // One command for the parent and one for each of its two children.
    ASSERT_EQ(ecb.CommandCount(), 3);

    // With the three gone before playback, each command reports its target, so the log shows the order.
    for (const Entity entity : {family.parent, family.left, family.right})
    {
        // Destroying has to wait until after recording, which reads the parent's Child buffer.
        entities.Destroy(entity);
    }
    std::vector<std::string> warnings;
    // The sink holds a reference to the local vector, so it must be replaced before that vector
    // goes out of scope.
    Engine::Log::SetSink(
        [&warnings](Engine::LogLevel level, std::string_view message)
        {
            if (level == Engine::LogLevel::Warning)
            {
                warnings.emplace_back(message);
            }
        });
    ecb.Playback(entities);
    Engine::Log::SetSink(nullptr);

    // Stops the test here on a wrong count, since the loop below indexes three elements.
    ASSERT_EQ(warnings.size(), 3u);
    const Entity expected[] = {family.parent, family.left, family.right};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_NE(warnings[i].find("SetEnabled on entity " + Engine::ToString(expected[i])), std::string::npos)
            << warnings[i];
    }
}

} // namespace
