#pragma once

#include <cassert>
#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace Engine
{

namespace Detail
{
struct TaskJob;
}

template <typename T = void>
class Task;

namespace Detail
{

// What every task coroutine carries: the started task it runs in (set when it is started or awaited), the
// coroutine waiting for it, and the exception that escaped it.
struct TaskPromiseBase
{
    TaskJob* job = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;

    // Tasks are lazy: nothing runs until the scheduler starts the task or another task awaits it.
    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter
    {
        bool await_ready() noexcept { return false; }
        template <typename Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> handle) noexcept
        {
            // Hand control straight back to the awaiting task; a started task's own frame stays suspended
            // here until the scheduler sees it is done.
            std::coroutine_handle<> next = handle.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept { exception = std::current_exception(); }
};

template <typename T>
struct TaskPromise : TaskPromiseBase
{
    std::optional<T> value;

    Task<T> get_return_object() noexcept;
    template <typename U>
    void return_value(U&& result)
    {
        value.emplace(std::forward<U>(result));
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase
{
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
};

// The promise of whatever coroutine awaits an engine awaitable; only tasks may.
template <typename Promise>
TaskJob* JobOf(std::coroutine_handle<Promise> handle)
{
    static_assert(std::is_base_of_v<TaskPromiseBase, Promise>, "engine awaitables work only inside an Engine::Task");
    assert(handle.promise().job != nullptr && "a task resumed outside the task scheduler");
    return handle.promise().job;
}

} // namespace Detail

// A coroutine on the frame loop. Write a function returning Task<> (or Task<T>) that uses co_await, then start
// it with TaskScheduler::Start, or co_await it from another task: the awaited task runs inside the awaiting
// one, shares its cancellation and hands back its result; an exception escaping it is rethrown at the
// co_await. A Task owns its coroutine: destroying a Task that was never started destroys the coroutine unrun.
template <typename T>
class [[nodiscard]] Task
{
public:
    using promise_type = Detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) noexcept : _handle(handle) {}
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    bool IsDone() const { return _handle && _handle.done(); }

    struct Awaiter
    {
        Handle child;

        bool await_ready() const noexcept { return child.done(); }
        template <typename Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> parent) noexcept
        {
            child.promise().continuation = parent;
            child.promise().job = Detail::JobOf(parent);
            return child;
        }
        T await_resume()
        {
            if (child.promise().exception)
            {
                std::rethrow_exception(child.promise().exception);
            }
            if constexpr (!std::is_void_v<T>)
            {
                return std::move(*child.promise().value);
            }
        }
    };

    // Runs this task inside the awaiting task and gives its result.
    Awaiter operator co_await() const noexcept
    {
        assert(_handle && "awaiting an empty task");
        return Awaiter{_handle};
    }

    // The scheduler's access to the coroutine it runs.
    Handle handle() const { return _handle; }

private:
    void Reset()
    {
        if (_handle)
        {
            _handle.destroy();
            _handle = {};
        }
    }

    Handle _handle;
};

namespace Detail
{
template <typename T>
Task<T> TaskPromise<T>::get_return_object() noexcept
{
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept
{
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
} // namespace Detail

} // namespace Engine
