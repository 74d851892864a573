/*
 * Turns scene objects into entities and remembers one entity template per content template.
 * GetConverted loads a reference if needed, has the library build the objects under a StagingArea,
 * converts them and caches the root entity under the Template's address. _converting acts as a
 * stack of the conversions in progress, because converting one template can call GetConverted for
 * another.
 */
#include "engine/conversion/ConversionWorld.h"

#include "engine/content/StagingArea.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/conversion/GameObjectConversionSystem.h"
#include "engine/core/Log.h"
#include "engine/ecs/World.h"

#include <algorithm>

namespace Engine
{

namespace
{

ConversionWorld* gDefault = nullptr;

} // namespace

ConversionWorld::ConversionWorld(World& world, TemplateLibrary& library) : _world(world), _library(library) {}

ConversionWorld::~ConversionWorld()
{
    if (gDefault == this)
    {
        gDefault = nullptr;
    }
}

ConversionWorld* ConversionWorld::Default()
{
    return gDefault;
}

void ConversionWorld::SetDefault(ConversionWorld* target)
{
    gDefault = target;
}

Entity ConversionWorld::Convert(GameObject& root, bool injectGameObjects)
{
    // The first flag is false for live objects; GetConverted sets it to make an entity template.
    return GameObjectConversionSystem::ConvertHierarchy(root, *this, {false, injectGameObjects});
}

Entity ConversionWorld::GetConverted(const TemplateRef& original)
{
    if (!original)
    {
        return Entity::Null;
    }
    const TemplateResult loaded = _library.Load(original);
    return loaded ? GetConverted(*loaded.loaded) : Entity::Null;
}

Entity ConversionWorld::GetConverted(const Template& original)
{
    if (const auto cached = _converted.find(&original);
        cached != _converted.end() && _world.Entities().Exists(cached->second))
    {
        return cached->second;
    }
    // Finds longer cycles too: when A needs B and B needs A, the stack holds A and B as A is asked
    // for again, and the null entity ends the recursion.
    if (std::find(_converting.begin(), _converting.end(), &original) != _converting.end())
    {
        Log::Error(original.File() + ": the template needs its own entity template while it is being converted "
                                     "into one; that reference stays the null entity");
        return Entity::Null;
    }

    // Built under an inactive holder, so nothing wakes; the objects go with the staging area.
    _converting.push_back(&original);
    Entity converted = Entity::Null;
    {
        StagingArea staging;
        if (GameObject* root = _library.Build(original, staging.scene(), &staging.holder()))
        {
            converted = GameObjectConversionSystem::ConvertHierarchy(*root, *this, {true, false});
        }
    }
    _converting.pop_back();
    // A failure is not cached, so the next call tries again.
    if (converted != Entity::Null)
    {
        _converted[&original] = converted;
    }
    return converted;
}

} // namespace Engine
