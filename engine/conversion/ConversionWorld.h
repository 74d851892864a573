#pragma once

#include "engine/content/AssetRef.h"
#include "engine/ecs/Entity.h"

#include <unordered_map>
#include <vector>

namespace Engine
{

class GameObject;
class Template;
class TemplateLibrary;
class World;

// The entity world that scene objects convert into, with its cache of templates converted into entity
// templates. The Engine::Runtime makes one for the world its frame loop runs and sets it as the default,
// which ConvertToEntity uses when its object wakes. Main thread only.
class ConversionWorld
{
public:
    // The world and the library must outlive it.
    ConversionWorld(World& world, TemplateLibrary& library);
    // Stops being the default when it is.
    ~ConversionWorld();
    ConversionWorld(const ConversionWorld&) = delete;
    ConversionWorld& operator=(const ConversionWorld&) = delete;

    // The target of ConvertToEntity; nullptr when none is set. The caller keeps it alive while it is set.
    static ConversionWorld* Default();
    static void SetDefault(ConversionWorld* target);

    World& world() const { return _world; }
    TemplateLibrary& library() const { return _library; }

    // Converts a live hierarchy (see GameObjectConversionSystem) and returns the root's entity. With
    // `injectGameObjects` every entity carries a SceneTransform naming its object; the objects are left
    // alone either way.
    Entity Convert(GameObject& root, bool injectGameObjects);

    // The entity template made from a template: built without waking, converted into entities that carry
    // Prefab and are tied together by the root's LinkedEntityGroup, then the temporary objects are
    // destroyed. Converted once and cached; a cached entity template that no longer exists (the level's
    // entities were cleared) is converted again. The null entity for a null reference (quietly) and for a
    // template that fails to load or refers back to itself while converting (with a logged error).
    Entity GetConverted(const TemplateRef& original);
    Entity GetConverted(const Template& original);

private:
    World& _world;
    TemplateLibrary& _library;
    std::unordered_map<const Template*, Entity> _converted;
    // Templates whose conversion is running: a template that needs itself would never finish.
    std::vector<const Template*> _converting;
};

} // namespace Engine
