#include "engine/ecs/TransformSystem.h"

#include "engine/ecs/EntityManager.h"

#include <algorithm>

namespace Engine
{

namespace
{

glm::mat4 Compose(const Translation* translation, const Rotation* rotation, const Scale* scale)
{
    glm::mat4 matrix = rotation != nullptr ? glm::mat4_cast(rotation->Value) : glm::mat4(1.0f);
    if (scale != nullptr)
    {
        matrix[0] *= scale->Value;
        matrix[1] *= scale->Value;
        matrix[2] *= scale->Value;
    }
    if (translation != nullptr)
    {
        matrix[3] = glm::vec4(translation->Value, 1.0f);
    }
    return matrix;
}

template <class T>
const T* At(std::span<const T> values, size_t row)
{
    return values.empty() ? nullptr : &values[row];
}

} // namespace

void TransformSystem::OnCreate()
{
    _parented = &GetQuery(QueryDesc().All<const Parent>().IncludePrefab().IncludeDisabled());
    _parents = &GetQuery(QueryDesc().All<Buffer<Child>>().IncludePrefab().IncludeDisabled());
    _roots = &GetQuery(QueryDesc().All<LocalToWorld>().None<Parent>());
}

void TransformSystem::OnUpdate()
{
    // The links change far less often than the poses, and only where the entity manager says: after the
    // first update, only the lists it names are brought up to date.
    EntityManager::HierarchyChanges changes = Entities().TakeHierarchyChanges();
    if (!_linked)
    {
        UpdateChildLists();
        _linked = true;
    }
    else if (!changes.children.empty() || !changes.formerParents.empty())
    {
        UpdateChangedLinks(changes);
    }
    UpdateRoots();
}

void TransformSystem::UpdateChildLists()
{
    EntityManager& entities = Entities();

    // 1. Every (child, parent) link, collected first: attaching may add buffers, a structural change.
    _links.clear();
    _parented->ForEach([&](Entity child, const Parent& parent) { _links.emplace_back(child, parent.Value); });

    // 2. Each child is in its parent's list; a child whose parent is gone becomes a root.
    for (const std::pair<Entity, Entity>& link : _links)
    {
        Link(link.first, link.second);
    }

    // 3. Entries of children that were destroyed, unparented or moved to another parent leave the list.
    _parents->ForEach(
        [&](Entity parent, Buffer<Child>& children)
        {
            std::erase_if(children,
                          [&](const Child& c)
                          {
                              const Parent* link = entities.TryGet<Parent>(c.Value);
                              return link == nullptr || link->Value != parent;
                          });
        });
}

void TransformSystem::UpdateChangedLinks(const EntityManager::HierarchyChanges& changes)
{
    EntityManager& entities = Entities();
    // 1. Former parents drop the entries of children that were destroyed, unparented or moved away.
    for (const Entity parent : changes.formerParents)
    {
        if (Buffer<Child>* children = entities.Exists(parent) ? entities.TryGet<Buffer<Child>>(parent) : nullptr)
        {
            std::erase_if(*children,
                          [&](const Child& c)
                          {
                              const Parent* link = entities.TryGet<Parent>(c.Value);
                              return link == nullptr || link->Value != parent;
                          });
        }
    }
    // 2. Changed children join their parent's list; a child whose parent is gone becomes a root.
    for (const Entity child : changes.children)
    {
        const Parent* link = entities.Exists(child) ? entities.TryGet<Parent>(child) : nullptr;
        if (link != nullptr)
        {
            Link(child, link->Value);
        }
    }
}

void TransformSystem::Link(Entity child, Entity parent)
{
    EntityManager& entities = Entities();
    if (!entities.Exists(parent))
    {
        entities.Remove<Parent>(child);
        return;
    }
    Buffer<Child>* children = entities.TryGet<Buffer<Child>>(parent);
    if (children == nullptr)
    {
        children = &entities.AddBuffer<Child>(parent);
    }
    const auto listed = [child](const Child& c) { return c.Value == child; };
    if (std::none_of(children->begin(), children->end(), listed))
    {
        children->push_back({child});
    }
}

void TransformSystem::UpdateRoots()
{
    _roots->ForEachChunk(
        [&](ArchetypeChunk chunk)
        {
            const std::span<LocalToWorld> localToWorld = chunk.Get<LocalToWorld>();
            const std::span<const Translation> translations = chunk.TryGet<const Translation>();
            const std::span<const Rotation> rotations = chunk.TryGet<const Rotation>();
            const std::span<const Scale> scales = chunk.TryGet<const Scale>();
            for (size_t i = 0; i < localToWorld.size(); ++i)
            {
                localToWorld[i].Value = Compose(At(translations, i), At(rotations, i), At(scales, i));
            }
            if (!chunk.Has<Buffer<Child>>())
            {
                return;
            }
            // Children carry a Parent, so they never sit in a root table: these spans stay untouched.
            const std::span<const Entity> roots = chunk.Entities();
            for (size_t i = 0; i < roots.size(); ++i)
            {
                UpdateChildren(roots[i], localToWorld[i].Value);
            }
        });
}

void TransformSystem::UpdateChildren(Entity parent, const glm::mat4& parentToWorld)
{
    // Each entity sits in exactly one list (its parent's) and roots sit in none, so this walk is a tree
    // walk even when Parent components form a cycle: a cycle is never reached from a root.
    EntityManager& entities = Entities();
    const Buffer<Child>* children = entities.TryGet<Buffer<Child>>(parent);
    if (children == nullptr)
    {
        return;
    }
    for (const Child& child : *children)
    {
        const glm::mat4 local = Compose(entities.TryGet<Translation>(child.Value),
                                        entities.TryGet<Rotation>(child.Value), entities.TryGet<Scale>(child.Value));
        if (auto* localToParent = entities.TryGet<LocalToParent>(child.Value))
        {
            localToParent->Value = local;
        }
        const glm::mat4 world = parentToWorld * local;
        if (auto* localToWorld = entities.TryGet<LocalToWorld>(child.Value))
        {
            localToWorld->Value = world;
        }
        UpdateChildren(child.Value, world);
    }
}

} // namespace Engine
