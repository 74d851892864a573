#pragma once

#include "engine/content/Fields.h"
#include "engine/content/Json.h"
#include "engine/content/ObjectReference.h"
#include "engine/content/ReadContext.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Engine
{

// One component type that scene and template documents may name in a component block's "type".
struct ComponentType
{
    std::string name;
    std::type_index type;
    // Adds a new, default-valued instance to the object (see GameObject::AddComponent for when it wakes).
    std::function<Behaviour*(GameObject& object)> add;
    // Reads the block's field keys into the instance ("type" is the block's own key); false after reporting.
    std::function<bool(Behaviour& component, const Json& block, ReadContext& context)> read;
};

// The behaviour and authoring types that content may put on objects, by the class name written in
// content. Registration is explicit, like AssetTypeRegistry: each layer of the game registers its types
// through one function, called in layer order at start-up (RegisterGameTypes); tests register their own.
// A new registry already knows the engine's own components (RegisterEngineTypes).
//
// A content name is the class's name without namespaces ("GameManager" for Managers::GameManager). Where
// two classes share that name, both are registered under their qualified names instead
// ("Enemies::SpawnSystem::EnemySpawner" and "::EnemySpawner"), so neither takes the plain name and content
// written for one can never load as the other.
class ComponentTypeRegistry : public TypeRegistry<ComponentTypeRegistry, ComponentType>
{
public:
    // T derives from Behaviour, is default-constructible and declares its own fields (OUTPOST_FIELDS, an
    // empty list for a class without authored fields); Register<T>() and RegisterQualified<T>() make it
    // placeable.
    ComponentTypeRegistry();

    // The registered name of a type, else its C++ name: what messages call it.
    std::string NameOf(std::type_index type) const;

    // The entry of T under `name`: how Register makes and reads it.
    template <typename T>
    static ComponentType MakeEntry(std::string name)
    {
        static_assert(std::is_base_of_v<Behaviour, T>, "a component type derives from Engine::Behaviour");
        static_assert(Reflected<T>, "a component type declares its own fields with OUTPOST_FIELDS");
        static constexpr std::string_view kReserved[] = {"type"};
        return ComponentType{std::move(name), std::type_index(typeid(T)),
                             [](GameObject& object) -> Behaviour* { return object.AddComponent<T>(); },
                             [](Behaviour& component, const Json& block, ReadContext& context)
                             { return ReadFields(static_cast<T&>(component), block, context, kReserved); }};
    }
};

} // namespace Engine
