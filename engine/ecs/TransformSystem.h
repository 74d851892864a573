#pragma once

#include "engine/ecs/EntityManager.h"
#include "engine/ecs/System.h"
#include "engine/ecs/Transforms.h"

#include <utility>
#include <vector>

namespace Engine
{

class EntityQuery;

// Computes LocalToWorld (and LocalToParent for children) from Translation, Rotation and Scale and the
// Parent chain, parents before children. Before that it brings every parent's Buffer<Child> in step
// with the Parent components (templates and hidden entities included): a new child is appended, a
// re-parented, unparented or destroyed child leaves its old list, and a child whose parent no longer
// exists loses its Parent and becomes a root. The first update does it for every entity; later ones only
// for the links the entity manager names as changed (TakeHierarchyChanges).
//
// The world runs it itself, after the default simulation group and before the late group; registering
// it in a group is refused as a duplicate. Only entities that carry LocalToWorld get one written.
class TransformSystem final : public System
{
public:
    FramePart ProfilePart() const override { return FramePart::Transforms; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void UpdateChildLists();
    void UpdateChangedLinks(const EntityManager::HierarchyChanges& changes);
    void Link(Entity child, Entity parent);
    void UpdateRoots();
    void UpdateChildren(Entity parent, const glm::mat4& parentToWorld);

    // Reused every update to avoid reallocating: (child, parent) pairs.
    std::vector<std::pair<Entity, Entity>> _links;
    EntityQuery* _parented = nullptr;
    EntityQuery* _parents = nullptr;
    EntityQuery* _roots = nullptr;
    bool _linked = false; // the first update links everything; later ones only what changed
};

} // namespace Engine
