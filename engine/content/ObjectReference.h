#pragma once

// References from one field of a scene or template document to an object of the same document, written
// "#<path>": "#" is the document's root object, "#Canvas/Fill" the child "Fill" of its child "Canvas"
// (names below the root, the first child of a name wins, inactive objects included). A Ref<GameObject>
// field takes the object, a Ref<Transform> its transform, and a Ref<T> of a component type the first
// component of type T (or derived from it) on that object. Every object and component of the document
// exists before any field is read, so a reference may point anywhere in the file. Each copy of a template
// gets references to its own objects. null (or a missing key) is an empty reference.

#include "engine/content/DocumentObjects.h"
#include "engine/content/FieldCodec.h"
#include "engine/content/Json.h"
#include "engine/content/ReadContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>

namespace Engine
{

// The path after '#' of an object reference ("#Canvas/Fill" -> "Canvas/Fill", "#" -> ""), or nothing when
// the value is not a string starting with '#'.
std::optional<std::string> ParseObjectPath(const Json& json);

template <typename T>
struct FieldCodec<Ref<T>>
{
    static constexpr bool kIsObject = std::is_same_v<T, GameObject>;
    static constexpr bool kIsTransform = std::is_same_v<T, Transform>;

    static std::string Expected() { return "a reference \"#<path>\" to an object of this document, or null"; }

    static bool Read(const Json& json, Ref<T>& out, ReadContext& context)
    {
        if (json.is_null())
        {
            out = Ref<T>();
            return true;
        }
        const std::optional<std::string> path = ParseObjectPath(json);
        if (!path)
        {
            context.Fail(Expected(), &json);
            return false;
        }
        DocumentObjects* document = context.Document();
        if (document == nullptr)
        {
            context.Fail(Expected(), &json, " (only scene and template documents hold object references)");
            return false;
        }
        GameObject* object = document->FindObject(*path);
        if (object == nullptr)
        {
            context.Fail("a reference to an object of this document", &json, " (no object at that path)");
            return false;
        }
        T* target = Pick(*object);
        if (target == nullptr)
        {
            context.Fail("a reference to an object with a " + document->ComponentTypeName(typeid(T)) + " component",
                         &json);
            return false;
        }
        out = Ref<T>(target);
        return true;
    }

private:
    static T* Pick(GameObject& object)
    {
        if constexpr (kIsObject)
        {
            return &object;
        }
        else if constexpr (kIsTransform)
        {
            return &object.transform();
        }
        else
        {
            return object.GetComponent<T>();
        }
    }
};

} // namespace Engine
