#pragma once

#include <memory>

namespace Engine
{

namespace Detail
{
// The flag behind one cancellation. It is set once and never cleared.
struct CancellationState
{
    bool cancelled = false;
};
} // namespace Detail

// A read-only view of a cancellation. A default token is never cancelled. Tokens are cheap to copy and stay
// valid after their source is gone: an object's destroy token keeps answering "cancelled" once the object is
// destroyed, so a token never dangles.
class CancellationToken
{
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const { return _state != nullptr && _state->cancelled; }
    // False for the default token, which nothing can cancel.
    bool CanBeCancelled() const { return _state != nullptr; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<const Detail::CancellationState> state) : _state(std::move(state)) {}

    std::shared_ptr<const Detail::CancellationState> _state;
};

// The side that cancels. Copies share one cancellation: cancelling any copy cancels every token handed out.
class CancellationTokenSource
{
public:
    CancellationTokenSource() : _state(std::make_shared<Detail::CancellationState>()) {}

    CancellationToken Token() const { return CancellationToken(_state); }
    // Cancels every token of this source; calling it again does nothing.
    void Cancel() { _state->cancelled = true; }
    bool IsCancellationRequested() const { return _state->cancelled; }

private:
    std::shared_ptr<Detail::CancellationState> _state;
};

} // namespace Engine
