#pragma once

#include "engine/tween/Tween.h"

#include <functional>

namespace Engine
{

namespace Detail
{
class SequenceTween;
}

// A timeline of tweens, waits and callbacks played as one tween. Build it right after Create, before its
// first step; tweens put into it must be fresh (created this frame, not yet stepped) and are then played by
// the sequence only. The sequence's length is the end of whatever ends last.
//
// Within a step the sequence first brings every child to the new time (in the order they were added), then
// fires the callbacks it passed, so a callback placed after a tween sees that tween's end state. Each
// callback fires once per pass of the playhead over its time; restart loops pass time 0 again, yoyo loops
// pass every callback again on the way back. Children keep their own ease and loops, not their clock (the
// sequence's counts) nor their OnComplete timing (it fires when the sequence reaches their end).
class Sequence : public Tween
{
public:
    Sequence() = default;

    static Sequence Create();

    // At the current end of the sequence.
    Sequence& Append(const Tween& tween);
    // At the same start as the tween added last (together with it).
    Sequence& Join(const Tween& tween);
    // At `atSeconds` from the start of the sequence.
    Sequence& Insert(float atSeconds, const Tween& tween);
    // Moves the current end `seconds` later.
    Sequence& AppendInterval(float seconds);
    // A call at the current end, and at `atSeconds`.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    explicit Sequence(std::shared_ptr<Detail::TweenCore> core) : Tween(std::move(core)) {}
    Detail::SequenceTween* Core() const;
};

} // namespace Engine
