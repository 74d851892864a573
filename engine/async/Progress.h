#pragma once

#include <functional>
#include <utility>

namespace Engine
{

// A progress reporter: a copyable callback that a long operation calls with how far it has come (a float from
// 0 to 1 for loads). An empty reporter ignores reports, so callees never need to check for one.
template <typename T>
class Progress
{
public:
    Progress() = default;
    explicit Progress(std::function<void(T)> handler) : _handler(std::move(handler)) {}

    void Report(T value) const
    {
        if (_handler)
        {
            _handler(value);
        }
    }

    explicit operator bool() const { return static_cast<bool>(_handler); }

private:
    std::function<void(T)> _handler;
};

} // namespace Engine
