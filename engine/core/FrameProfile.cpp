/*
 * Keeps a stack of the parts now open and one clock mark, and charges the time since that mark to
 * the top of the stack whenever a part opens or closes. Enter and Leave share both, so they must
 * pair up in nesting order, which Scope's constructor and destructor see to.
 */
#include "engine/core/FrameProfile.h"

#include <cassert>
#include <chrono>

namespace Engine
{

namespace
{

using Clock = std::chrono::steady_clock;

// Parts nest only a few deep (a system inside the frame, a pose inside a behaviour walk).
constexpr size_t kMaxDepth = 32;

struct OpenParts
{
    std::array<FramePart, kMaxDepth> stack{};
    size_t depth = 0;
    Clock::time_point since;
};

OpenParts& Open()
{
    static OpenParts open;
    return open;
}

} // namespace

void FrameProfile::SetEnabled(bool enabled)
{
    assert(Open().depth == 0 && "the profile is switched between frames");
    _enabled = enabled;
}

void FrameProfile::Reset()
{
    _seconds.fill(0.0);
}

std::string_view FrameProfile::Name(FramePart part)
{
    switch (part)
    {
    case FramePart::Physics:
        return "physics";
    case FramePart::Behaviours:
        return "behaviours";
    case FramePart::AnimationAndPose:
        return "animation and pose";
    case FramePart::Transforms:
        return "transforms";
    case FramePart::GameSystems:
        return "game systems";
    }
    return "?";
}

void FrameProfile::Enter(FramePart part)
{
    OpenParts& open = Open();
    const Clock::time_point now = Clock::now();
    if (open.depth > 0)
    {
        // The outer part is paid up to now before the inner one covers it. With A open from 0 s to
        // 6 s and B inside it from 2 s to 5 s, A gets 2 + 1 and B gets 3.
        _seconds[static_cast<size_t>(open.stack[open.depth - 1])] +=
            std::chrono::duration<double>(now - open.since).count();
    }
    assert(open.depth < kMaxDepth && "frame parts nest too deep");
    open.stack[open.depth++] = part;
    open.since = now;
}

void FrameProfile::Leave()
{
    OpenParts& open = Open();
    assert(open.depth > 0 && "a part left that was never entered");
    const Clock::time_point now = Clock::now();
    _seconds[static_cast<size_t>(open.stack[--open.depth])] += std::chrono::duration<double>(now - open.since).count();
    // Moving the mark here keeps the part below from being charged for the time just given to the
    // nested one.
    open.since = now;
}

} // namespace Engine
