#pragma once

#include <algorithm>
#include <vector>

namespace Engine::Detail
{

// The behaviours of one kind that are enabled and active right now, in the order they became so. Each kind
// adds itself in OnEnable and removes itself in OnDisable, which the scene calls before any destruction, so
// the list never holds a destroyed behaviour. The renderer walks these lists instead of the scene.
template <typename T>
class ActiveList
{
public:
    static void Add(T* item) { _items.push_back(item); }
    static void Remove(T* item) { std::erase(_items, item); }
    static const std::vector<T*>& Items() { return _items; }

private:
    static inline std::vector<T*> _items;
};

} // namespace Engine::Detail
