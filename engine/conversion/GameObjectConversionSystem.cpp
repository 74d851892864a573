/*
 * Turns a tree of scene objects into entities in a target world, in passes that share one list.
 * Collect flattens the tree into _objects with parents ahead of children, and CreateEntity then
 * relies on that order to read a parent's finished entity and matrix. The authoring behaviours run
 * last, when _entityOf can answer for the whole tree and the group buffer exists. The system
 * object lives only for one ConvertHierarchy call, so nothing may keep the reference that Convert
 * receives.
 */
#include "engine/conversion/GameObjectConversionSystem.h"

#include "engine/content/ComponentTypeRegistry.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/conversion/ConversionWorld.h"
#include "engine/conversion/ConvertToEntity.h"
#include "engine/conversion/CopyTransformToGameObject.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/conversion/SceneTransform.h"
#include "engine/conversion/StopConvertToEntity.h"
#include "engine/core/Log.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WalkScope.h"

#include <exception>
#include <typeindex>

namespace Engine
{

namespace
{

// The TransformSystem's composition: rotation, then the uniform scale, then the translation.
glm::mat4 Compose(glm::vec3 translation, glm::quat rotation, float scale)
{
    // The first three columns are the rotated axes, so multiplying them scales a point without
    // touching the translation. With no rotation, scale 2 and translation (1, 0, 0), the point (1,
    // 0, 0) lands on (3, 0, 0).
    glm::mat4 matrix = glm::mat4_cast(rotation);
    matrix[0] *= scale;
    matrix[1] *= scale;
    matrix[2] *= scale;
    matrix[3] = glm::vec4(translation, 1.0f);
    return matrix;
}

std::string Describe(glm::vec3 v)
{
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Reduces a scale to the one factor an entity can hold. The comparison is exact: (2, 3, 2) logs
// the warning and yields 2, while (2, 2, 2) passes silently.
float UniformScale(glm::vec3 scale, const std::string& path)
{
    if (scale.y != scale.x || scale.z != scale.x)
    {
        Log::Warning(Format("Converting object \"{0}\": its scale {1} is not uniform; the entity takes {2}",
                            {path, Describe(scale), std::to_string(scale.x)}));
    }
    return scale.x;
}

} // namespace

Entity GameObjectConversionSystem::ConvertHierarchy(GameObject& root, ConversionWorld& target,
                                                    const ConversionSettings& settings)
{
    // Destroys requested by a Convert wait until the whole hierarchy is converted.
    Detail::WalkScope scope;
    GameObjectConversionSystem system(target, settings);

    // 1. The objects, parent before children, without the subtrees under StopConvertToEntity.
    system.Collect(root, -1);

    // 2. One entity per object, so every Convert below can find any object's entity.
    for (ConvertedObject& converted : system._objects)
    {
        // Fills in the list element by reference; the list must not grow during this loop, or the
        // reference would dangle.
        system.CreateEntity(converted);
    }

    // 3. The root ties the group together.
    system.LinkGroup();

    // 4. The authoring behaviours.
    system.RunConversions();
    // The list is never empty here, because Collect takes the root even when it carries
    // StopConvertToEntity.
    return system._objects.front().entity;
}

World& GameObjectConversionSystem::DstWorld() const
{
    return _target.world();
}

EntityManager& GameObjectConversionSystem::DstEntityManager() const
{
    return _target.world().Entities();
}

// The map fills during step 2, so a lookup before then gives the null entity. Objects skipped by
// Collect, and nullptr, never become keys and fall through to the same answer.
Entity GameObjectConversionSystem::GetPrimaryEntity(const GameObject* object) const
{
    const auto found = _entityOf.find(object);
    return found != _entityOf.end() ? found->second : Entity::Null;
}

Entity GameObjectConversionSystem::GetPrimaryEntity(const Transform* transform) const
{
    return transform != nullptr ? GetPrimaryEntity(&transform->gameObject()) : Entity::Null;
}

Entity GameObjectConversionSystem::GetPrimaryEntity(const Behaviour* component) const
{
    return component != nullptr ? GetPrimaryEntity(&component->gameObject()) : Entity::Null;
}

Entity GameObjectConversionSystem::GetPrimaryEntity(const TemplateRef& original)
{
    return _target.GetConverted(original);
}

Entity GameObjectConversionSystem::GetPrimaryEntity(const Template& original)
{
    return _target.GetConverted(original);
}

// Appends the object and then its subtree, depth first. `parent` is an index rather than a pointer
// because the recursion grows _objects and may move its elements.
void GameObjectConversionSystem::Collect(GameObject& object, int parent)
{
    const bool isRoot = parent < 0;
    if (!isRoot && object.GetComponent<StopConvertToEntity>() != nullptr)
    {
        // Returning before the flag below leaves a ConvertToEntity on this object or beneath it
        // unmarked by this conversion.
        return;
    }
    if (ConvertToEntity* nested = object.GetComponent<ConvertToEntity>(); nested != nullptr && !isRoot)
    {
        nested->_covered = true; // this conversion takes the object; its own ConvertToEntity must not
    }
    // Activity is inherited down the list: under an inactive parent, a child whose own flag is set
    // still becomes inactive. Ancestors above the root are not consulted.
    const bool parentActive = isRoot || _objects[size_t(parent)].active;
    const std::string path = isRoot ? object.name() : _objects[size_t(parent)].path + "/" + object.name();
    _objects.push_back({&object, parent, parentActive && object.activeSelf(), path});
    const int index = int(_objects.size()) - 1;
    for (int i = 0; i < object.transform().childCount(); ++i)
    {
        Collect(object.transform().GetChild(i)->gameObject(), index);
    }
}

void GameObjectConversionSystem::CreateEntity(ConvertedObject& converted)
{
    EntityManager& entities = DstEntityManager();
    const Transform& transform = converted.object->transform();
    const bool isRoot = converted.parent < 0;
    // The objects above the root get no entity here, so their effect has to be folded into the
    // root's own values by reading its world pose.
    const glm::vec3 position = isRoot ? transform.position() : transform.localPosition();
    const glm::quat rotation = isRoot ? transform.rotation() : transform.localRotation();
    const float scale = UniformScale(isRoot ? transform.lossyScale() : transform.localScale(), converted.path);

    const Entity entity = entities.Create();
    entities.SetName(entity, converted.object->name());
    entities.Add(entity, Translation{position});
    entities.Add(entity, Rotation{rotation});
    entities.Add(entity, Scale{scale});
    converted.localToWorld = Compose(position, rotation, scale);
    if (!isRoot)
    {
        const ConvertedObject& parent = _objects[size_t(converted.parent)];
        // The parent's matrix is already final because parents come first. A parent at (10, 0, 0)
        // with scale 2 and no rotation puts a child with local position (1, 0, 0) at (12, 0, 0).
        converted.localToWorld = parent.localToWorld * converted.localToWorld;
        entities.Add(entity, Parent{parent.entity});
        // The first child creates the parent's buffer and later siblings append to it, which keeps
        // sibling order. The pointer is used before any further component is added.
        Buffer<Child>* children = entities.TryGet<Buffer<Child>>(parent.entity);
        if (children == nullptr)
        {
            children = &entities.AddBuffer<Child>(parent.entity);
        }
        children->push_back({entity});
    }
    entities.Add(entity, LocalToWorld{converted.localToWorld});
    if (!converted.active)
    {
        entities.Add<Disabled>(entity);
    }
    if (_settings.entityTemplate)
    {
        entities.Add<Prefab>(entity);
    }
    if (_settings.injectGameObjects)
    {
        entities.Add(entity, SceneTransform{Ref<Transform>(converted.object->transform())});
        // The root's object follows the entity; the objects below it follow their parents in the scene.
        if (isRoot)
        {
            entities.Add<CopyTransformToGameObject>(entity);
        }
    }
    // Recorded for the later passes: children read it as their parent, LinkGroup lists it, and
    // GetPrimaryEntity finds it through the map.
    converted.entity = entity;
    _entityOf[converted.object] = entity;
}

// Runs once, after every entity exists and before any Convert. It lists just the converted
// objects' entities, so one that a Convert creates itself is not added here.
void GameObjectConversionSystem::LinkGroup()
{
    EntityManager& entities = DstEntityManager();
    Buffer<LinkedEntityGroup>& group = entities.AddBuffer<LinkedEntityGroup>(_objects.front().entity);
    for (const ConvertedObject& converted : _objects)
    {
        group.push_back({converted.entity});
    }
}

void GameObjectConversionSystem::RunConversions()
{
    EntityManager& entities = DstEntityManager();
    const ComponentTypeRegistry& types = _target.library().Components();
    for (const ConvertedObject& converted : _objects)
    {
        for (IConvertGameObjectToEntity* authoring : converted.object->GetComponents<IConvertGameObjectToEntity>())
        {
            // The try block surrounds a single call, so one failure does not stop the loop.
            // Components added before the throw stay on the entity, and exceptions not derived
            // from std::exception still propagate.
            try
            {
                authoring->Convert(converted.entity, entities, *this);
            }
            catch (const std::exception& e)
            {
                // Dereferencing the pointer makes typeid report the behaviour's actual class
                // instead of the interface.
                Log::Error(Format("{0}.Convert on object \"{1}\" failed: {2}",
                                  {types.NameOf(typeid(*authoring)), converted.path, e.what()}));
            }
        }
    }
}

} // namespace Engine
