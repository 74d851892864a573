#pragma once

#include "engine/ecs/EntityFields.h"

#include <type_traits>
#include <vector>

namespace Engine
{

// A per-entity dynamic array: add it with `EntityManager::AddBuffer<T>(e)` and use it like a
// std::vector. It is a component of its own (the component type is `Buffer<T>`), so queries can ask for
// `Buffer<T>` and callbacks take `Buffer<T>&`. References to it are invalidated by any structural
// change of its entity's table, like every component reference.
template <class T>
class Buffer : public std::vector<T>
{
public:
    using ElementType = T;
    using std::vector<T>::vector;
};

template <class T>
struct IsBufferType : std::false_type
{
};

template <class T>
struct IsBufferType<Buffer<T>> : std::true_type
{
};

template <class T>
concept BufferType = IsBufferType<T>::value;

// A buffer of elements that declare Entity fields declares every element's fields in order.
template <DeclaresEntityFields T>
struct EntityFields<Buffer<T>>
{
    template <class F>
    static void Visit(Buffer<T>& buffer, F&& visitor)
    {
        for (T& element : buffer)
        {
            VisitEntityFields(element, visitor);
        }
    }
};

} // namespace Engine
