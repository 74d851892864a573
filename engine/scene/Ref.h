#pragma once

#include "engine/async/CancellationToken.h"

#include <cassert>
#include <cstddef>
#include <type_traits>

namespace Engine
{

// A weak handle to a scene object (GameObject, Transform or a behaviour). It holds the object's pointer
// together with the object's destroy token, so it answers empty from the moment the object is destroyed and
// never hands out a dangling pointer, even after the memory is reused. Everything outside the scene that
// refers to a scene object (other behaviours, entity components, tasks, tweens) holds a Ref, never a raw
// pointer. A destroyed object's Ref compares equal to an empty Ref.
//
// T must offer `CancellationToken DestroyCancellationToken() const`; T may be incomplete where a Ref is only
// declared.
template <typename T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _object(object)
    {
        if (object != nullptr)
        {
            _lifetime = object->DestroyCancellationToken();
        }
    }
    Ref(T& object) : Ref(&object) {}

    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : _object(other._object), _lifetime(other._lifetime)
    {
    }

    // The object, or nullptr when there is none or it has been destroyed.
    T* Get() const { return _lifetime.IsCancellationRequested() ? nullptr : _object; }
    explicit operator bool() const { return Get() != nullptr; }

    // Dereferencing requires a live object (checked by an assert).
    T* operator->() const
    {
        T* object = Get();
        assert(object != nullptr && "dereferenced a Ref to a destroyed or missing object");
        return object;
    }
    T& operator*() const { return *operator->(); }

    // Cancelled when the object is destroyed; the default token for an empty Ref.
    CancellationToken DestroyCancellationToken() const { return _lifetime; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

private:
    template <typename U>
    friend class Ref;

    T* _object = nullptr;
    CancellationToken _lifetime;
};

} // namespace Engine
