#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine::Detail
{

// The behaviours of one kind that are enabled and active right now, in the order they became so. Each kind
// adds itself in OnEnable and removes itself in OnDisable, which the scene calls before any destruction, so
// the list never holds a destroyed behaviour. The renderer walks these lists instead of the scene.
//
// Removal costs no search of the list: every item keeps the number it was added under, the numbers rise along
// the list, and a removed item leaves a gap that is closed later in one pass (order kept: the renderer draws
// in this order). A level torn down takes its thousands of renderers out one by one, and enemies die every
// frame, so a removal must not cost a pass over the list.
template <typename T>
class ActiveList
{
public:
    // Requires that the item is not in the list.
    static void Add(T* item)
    {
        const auto [place, added] = _numbers.emplace(item, _nextNumber);
        assert(added && "an item is added once until it is removed");
        if (!added)
        {
            return;
        }
        _items.push_back(item);
        _itemNumbers.push_back(_nextNumber++);
    }

    // An item that is not in the list is ignored.
    static void Remove(T* item)
    {
        const auto place = _numbers.find(item);
        if (place == _numbers.end())
        {
            return;
        }
        const auto at = std::lower_bound(_itemNumbers.begin(), _itemNumbers.end(), place->second);
        _items[static_cast<size_t>(at - _itemNumbers.begin())] = nullptr;
        _numbers.erase(place);
        ++_gaps;
        // Without a walk to close them (a run without the renderer), the gaps are closed once they are half.
        if (_gaps * 2 > _items.size())
        {
            Compact();
        }
    }

    // The items in the order they were added, without gaps. Invalidated by Add and Remove.
    static const std::vector<T*>& Items()
    {
        if (_gaps > 0)
        {
            Compact();
        }
        return _items;
    }

private:
    static void Compact()
    {
        size_t kept = 0;
        for (size_t i = 0; i < _items.size(); ++i)
        {
            if (_items[i] != nullptr)
            {
                _items[kept] = _items[i];
                _itemNumbers[kept] = _itemNumbers[i];
                ++kept;
            }
        }
        _items.resize(kept);
        _itemNumbers.resize(kept);
        _gaps = 0;
    }

    static inline std::vector<T*> _items;
    static inline std::vector<uint64_t> _itemNumbers; // beside _items, rising
    static inline std::unordered_map<T*, uint64_t> _numbers;
    static inline uint64_t _nextNumber = 0;
    static inline size_t _gaps = 0;
};

} // namespace Engine::Detail
