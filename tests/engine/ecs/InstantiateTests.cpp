/*
 * Checks that instantiating an entity copies its whole linked group and redirects references
 * between members to the matching copies. Small components hold entity references in plain fields,
 * in buffer elements and in a type that declares its field from outside, so each way of finding a
 * reference is exercised. A builder wires them into one template, and the tests compare the copies
 * with the originals, including references that must stay as they were.
 */
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace Engine;

// Declares its fields through the member visitor.
struct Aim
{
    Entity target;
    Entity owner;
    float range = 0.0f;

    // Passes the fields themselves, not copies, so a visitor taking a reference can overwrite
    // them. An entity field left out here would not be offered for remapping; range is no
    // reference and stays out.
    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(target);
        visit(owner);
    }
};

// Cannot be changed (think of a library type): declares its field through the trait.
struct Leash
{
    Entity anchor;
};

struct Waypoint
{
    Entity stop;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(stop);
    }
};

// Holds a string, so a copy needs a real copy of the member and not just of its bytes.
struct Tag
{
    std::string name;
};

} // namespace

// A specialization cannot be written inside the unnamed namespace, which is why that one is closed
// above and reopened below. It has to come before the first use that would instantiate the general
// template for Leash.
template <>
struct Engine::EntityFields<Leash>
{
    template <class F>
    static void Visit(Leash& leash, F&& visit)
    {
        visit(leash.anchor);
    }
};

namespace
{

struct Template
{
    Entity root;
    Entity body;
    Entity weapon;
};

// A three-member template: root -> body, root -> weapon, with references inside the group and one
// reference (`outside`) to an entity that is not part of it.
Template MakeTemplate(EntityManager& entities, Entity outside)
{
    Template t;
    // All three exist before any component is filled in, since the references run both ways: the
    // body's leash names the weapon and the weapon's aim names the body.
    t.root = entities.Create<Prefab, Tag>();
    t.body = entities.Create<Prefab, Parent, Leash>();
    t.weapon = entities.Create<Prefab, Parent, Aim>();
    entities.Set(t.root, Tag{"zombie"});
    entities.Set(t.body, Parent{t.root});
    entities.Set(t.body, Leash{t.weapon});
    entities.Set(t.weapon, Parent{t.root});
    entities.Set(t.weapon, Aim{t.body, outside, 4.5f});
    Buffer<Child>& children = entities.AddBuffer<Child>(t.root);
    children.push_back({t.body});
    children.push_back({t.weapon});
    Buffer<Waypoint>& route = entities.AddBuffer<Waypoint>(t.root);
    route.push_back({t.weapon});
    route.push_back({outside});
    // The group lists the root itself as its first entry; the test relies on this order to tell
    // the copies apart.
    Buffer<LinkedEntityGroup>& group = entities.AddBuffer<LinkedEntityGroup>(t.root);
    group.push_back({t.root});
    group.push_back({t.body});
    group.push_back({t.weapon});
    return t;
}

TEST(Instantiate, CopiesTheGroupAndPointsReferencesInsideItAtTheCopies)
{
    EntityManager entities;
    const Entity outside = entities.Create();
    const Template prefab = MakeTemplate(entities, outside);

    const Entity root = entities.Instantiate(prefab.root);

    // The outside entity, three originals and three copies make 7; a copied outside entity would
    // make 8.
    ASSERT_EQ(entities.Count(), 7);
    EXPECT_FALSE(entities.Has<Prefab>(root));
    EXPECT_EQ(entities.Get<Tag>(root).name, "zombie");
    const Buffer<LinkedEntityGroup>& group = entities.GetBuffer<LinkedEntityGroup>(root);
    ASSERT_EQ(group.size(), 3u);
    EXPECT_EQ(group[0].Value, root);
    // Instantiate returns just the root, so the other copies are found through its group, whose
    // own entries must already point at copies.
    const Entity body = group[1].Value;
    const Entity weapon = group[2].Value;
    for (Entity copy : {body, weapon})
    {
        EXPECT_TRUE(entities.Exists(copy));
        EXPECT_FALSE(entities.Has<Prefab>(copy));
        EXPECT_NE(copy, prefab.body);
        EXPECT_NE(copy, prefab.weapon);
    }

    EXPECT_EQ(entities.Get<Parent>(body).Value, root);
    EXPECT_EQ(entities.Get<Parent>(weapon).Value, root);
    EXPECT_EQ(entities.Get<Leash>(body).anchor, weapon) << "trait-declared field";
    const Aim& aim = entities.Get<Aim>(weapon);
    EXPECT_EQ(aim.target, body);
    EXPECT_EQ(aim.owner, outside) << "a reference outside the group is left alone";
    EXPECT_EQ(aim.range, 4.5f);
    const Buffer<Child>& children = entities.GetBuffer<Child>(root);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0].Value, body);
    EXPECT_EQ(children[1].Value, weapon);
    const Buffer<Waypoint>& route = entities.GetBuffer<Waypoint>(root);
    ASSERT_EQ(route.size(), 2u);
    EXPECT_EQ(route[0].stop, weapon) << "buffer elements are remapped one by one";
    EXPECT_EQ(route[1].stop, outside);

    // The template itself is untouched.
    EXPECT_TRUE(entities.Has<Prefab>(prefab.root));
    // Remapping must write to the copies alone; a write through the source would show up here.
    EXPECT_EQ(entities.Get<Aim>(prefab.weapon).target, prefab.body);
    EXPECT_EQ(entities.GetBuffer<Child>(prefab.root)[0].Value, prefab.body);
}

TEST(Instantiate, EntityWithoutAGroupIsCopiedAlone)
{
    EntityManager entities;
    const Entity other = entities.Create<Tag>();
    const Entity single = entities.Create<Tag, Aim>();
    entities.Set(single, Tag{"coin"});
    // One reference to itself and one to a stranger: without a group the entity still counts as
    // its own single member, so the first is redirected and the second kept.
    entities.Set(single, Aim{single, other, 1.0f});
    entities.SetName(single, "Coin");

    const Entity copy = entities.Instantiate(single);

    EXPECT_EQ(entities.Count(), 3);
    EXPECT_EQ(entities.Get<Tag>(copy).name, "coin");
    EXPECT_EQ(entities.Get<Aim>(copy).target, copy) << "a reference to itself follows the copy";
    EXPECT_EQ(entities.Get<Aim>(copy).owner, other);
    EXPECT_EQ(entities.GetName(copy), "Coin");
}

TEST(Instantiate, CopyOfAnInstanceKeepsItsMarkersButPrefab)
{
    EntityManager entities;
    const Entity hiddenTemplate = entities.Create<Prefab, Disabled, Tag>();
    const Entity copy = entities.Instantiate(hiddenTemplate);
    EXPECT_FALSE(entities.Has<Prefab>(copy));
    EXPECT_TRUE(entities.Has<Disabled>(copy)) << "a hidden template makes hidden copies";
}

} // namespace
