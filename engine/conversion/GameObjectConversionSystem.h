#pragma once

#include "engine/content/AssetRef.h"
#include "engine/ecs/Entity.h"

#include <glm/glm.hpp>

#include <string>
#include <unordered_map>
#include <vector>

namespace Engine
{

class Behaviour;
class ConversionWorld;
class EntityManager;
class GameObject;
class Template;
class Transform;
class World;

// How one hierarchy converts.
struct ConversionSettings
{
    // The entities carry Prefab: an entity template, left out of every query and copied by Instantiate.
    bool entityTemplate = false;
    // Every entity carries a SceneTransform naming its object, which stays alive.
    bool injectGameObjects = false;
};

// One conversion of a hierarchy of scene objects into entities, and what it offers the authoring
// behaviours' Convert (see IConvertGameObjectToEntity). The steps:
//  1. The objects: the root and its descendants, parent before children, children in sibling order; an
//     object carrying StopConvertToEntity is left out with everything below it.
//  2. One entity per object, named after it, with Translation, Rotation, Scale and LocalToWorld from its
//     transform, Parent and the parent's Buffer<Child> for the hierarchy, Disabled when the object is
//     inactive (itself or a converted parent), Prefab for an entity template, SceneTransform when injecting
//     (and CopyTransformToGameObject on the root, whose object then follows the entity).
//     Poses follow the TransformSystem: a child's Translation, Rotation and Scale are its local pose,
//     relative to its parent's entity; the root's are its world pose, since the objects above it are not
//     converted. LocalToWorld is composed from them the way the TransformSystem composes it, so it is
//     right before that system first runs. Entities carry one uniform scale: a non-uniform scale converts
//     to its x component, with a warning naming the object.
//  3. The root's entity gets a Buffer<LinkedEntityGroup> of every entity, its own first: destroying the
//     root destroys them all, and instantiating it copies them all with their references remapped.
//  4. Every authoring behaviour converts: objects in the order of step 1, components in the order added.
//     A Convert that throws is logged with its class and object; the others still run.
class GameObjectConversionSystem
{
public:
    // Runs the steps above into the target's world and returns the root's entity.
    static Entity ConvertHierarchy(GameObject& root, ConversionWorld& target, const ConversionSettings& settings);

    World& DstWorld() const;
    EntityManager& DstEntityManager() const;
    // Whether this conversion makes an entity template (Prefab) rather than live entities.
    bool ConvertsToEntityTemplate() const { return _settings.entityTemplate; }
    // Whether the objects stay alive beside their entities (and keep drawing themselves).
    bool InjectsGameObjects() const { return _settings.injectGameObjects; }

    // The entity made for an object of this conversion (or for the object of a component or transform);
    // the null entity for nullptr and for objects that are not part of it.
    Entity GetPrimaryEntity(const GameObject* object) const;
    Entity GetPrimaryEntity(const Transform* transform) const;
    Entity GetPrimaryEntity(const Behaviour* component) const;
    // The entity template made from a referenced template, converted through the same steps and cached
    // by the target (ConversionWorld::GetConverted); the null entity for a null reference.
    Entity GetPrimaryEntity(const TemplateRef& original);
    Entity GetPrimaryEntity(const Template& original);

private:
    struct ConvertedObject
    {
        GameObject* object;
        int parent; // index in _objects; -1 for the root
        bool active;
        std::string path;
        Entity entity = Entity::Null;
        glm::mat4 localToWorld{1.0f};
    };

    GameObjectConversionSystem(ConversionWorld& target, const ConversionSettings& settings)
        : _target(target), _settings(settings)
    {
    }

    void Collect(GameObject& object, int parent);
    void CreateEntity(ConvertedObject& converted);
    void LinkGroup();
    void RunConversions();

    ConversionWorld& _target;
    ConversionSettings _settings;
    std::vector<ConvertedObject> _objects;
    std::unordered_map<const GameObject*, Entity> _entityOf;
};

} // namespace Engine
