/*
 * Plays tweens and callbacks on one shared timeline. The Sequence methods build it: each works out
 * a time and hands it to the SequenceTween core, which Create has added to the main TweenManager;
 * on a handle without a core they do nothing. Building has to be finished before play starts,
 * because the core refuses changes from then on. During play, Render first brings the children to
 * the sequence's time, then calls the callbacks that the step passed.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

namespace Detail
{

// Its duration covers the latest end of whatever was added. A child that is killed stays in the
// list and is skipped, so its time slot remains and the others keep their start times.
class SequenceTween final : public TweenCore
{
public:
    // Records a child starting at `start`; false (logged) when it cannot be added.
    bool AddChild(double start, const std::shared_ptr<TweenCore>& tween)
    {
        if (!CanChange())
        {
            return false;
        }
        if (!tween || tween.get() == this || tween->nested || tween->started || !tween->IsAlive())
        {
            Log::Error("A sequence takes only fresh tweens (not yet playing, not in another sequence); ignored");
            return false;
        }
        if (tween->IsInfinite())
        {
            Log::Error("An endless tween cannot be part of a sequence; it plays its loop once");
            // Must precede the TotalDuration() call below, which feeds the sequence's own
            // duration.
            tween->loops = 1;
        }
        // Marks the tween as taken, so a later AddChild refuses it.
        tween->nested = true;
        _children.push_back({start, tween});
        _lastStart = start;
        // Appending 1 s and then 2 s gives 3; joining a 4 s tween then starts it at 1 and raises
        // the duration to 5.
        duration = std::max(duration, start + tween->TotalDuration());
        return true;
    }

    void AddCallback(double time, std::function<void()> callback)
    {
        if (CanChange())
        {
            _callbacks.push_back({time, std::move(callback)});
            // Stretches the sequence if needed, so that the playhead can reach the callback.
            duration = std::max(duration, time);
        }
    }

    void Extend(double seconds)
    {
        if (CanChange())
        {
            duration += seconds;
        }
    }

    double lastStart() const { return _lastStart; }

protected:
    void Render(double previous, double playhead) override
    {
        // 1. Every child to the new time.
        for (const Child& child : _children)
        {
            MoveChild(child, playhead);
            // A kill during the child's move ends the step at once: later children stay where they
            // are and no callback runs.
            if (killed)
            {
                return;
            }
        }
        // 2. The callbacks the playhead passed, in either direction.
        const bool forward = playhead >= previous;
        for (const Callback& callback : _callbacks)
        {
            // The end a step arrives at is included and the one it leaves is not, so neighbouring
            // steps do not repeat a callback. One at 2 is called by the step 1.5 to 2, but not by
            // 2 to 2.5; going back, 2.5 to 2 calls it and 2 to 1.5 does not.
            const bool passed = forward ? previous < callback.time && callback.time <= playhead
                                        : playhead <= callback.time && callback.time < previous;
            if (passed && callback.call)
            {
                callback.call();
            }
            if (killed)
            {
                return;
            }
        }
    }

    void ShowStart() override { RewindChildren(); }
    void OnRestartLoop() override { RewindChildren(); }

private:
    struct Child
    {
        double start;
        std::shared_ptr<TweenCore> tween;
    };
    struct Callback
    {
        double time;
        std::function<void()> call;
    };

    bool CanChange() const
    {
        if (started)
        {
            Log::Error("A sequence cannot change once it plays; ignored");
            return false;
        }
        return true;
    }

    static void MoveChild(const Child& child, double playhead)
    {
        TweenCore& tween = *child.tween;
        if (tween.killed)
        {
            return;
        }
        if (tween.IsOwnerGone())
        {
            tween.killed = true;
            return;
        }
        const double local = playhead - child.start;
        // A child that has started goes on instead, so that seeking back before its start returns
        // it to 0.
        if (local < 0.0 && !tween.started)
        {
            return; // not reached yet: its start value is read when it is
        }
        // For a child of 2 s starting at 1, playhead 2.5 gives 1.5, and playhead 4 gives 2, its
        // end.
        const double target = std::clamp(local, 0.0, tween.TotalDuration());
        const double now = tween.Elapsed();
        // The second test lets a child start when the playhead stands exactly on its start, where
        // the advance is 0.
        if (target > now || !tween.started)
        {
            tween.Advance(target - now);
        }
        else if (target < now)
        {
            tween.SeekBack(target);
        }
    }

    // Later children first, so where two animate the same value the earlier one's start state shows.
    void RewindChildren()
    {
        for (auto it = _children.rbegin(); it != _children.rend(); ++it)
        {
            it->tween->Rewind();
        }
    }

    std::vector<Child> _children;
    std::vector<Callback> _callbacks;
    double _lastStart = 0.0;
};

} // namespace Detail

namespace
{

// Times given by the caller: a negative or non-finite one is logged and taken as 0.
double CheckedSeconds(float seconds, const char* what)
{
    if (std::isfinite(seconds) && seconds >= 0.0f)
    {
        return seconds;
    }
    Log::Error(Format("Sequence {0}: {1} seconds is not a time; 0 is used", {what, std::to_string(seconds)}));
    return 0.0;
}

} // namespace

Sequence Sequence::Create()
{
    auto core = std::make_shared<Detail::SequenceTween>();
    TweenManager::Main().Add(core);
    return Sequence(std::move(core));
}

Detail::SequenceTween* Sequence::Core() const
{
    // The cast is unchecked: _core must be null or hold a SequenceTween, as Create makes it.
    return static_cast<Detail::SequenceTween*>(_core.get());
}

Sequence& Sequence::Append(const Tween& tween)
{
    if (_core)
    {
        Core()->AddChild(_core->duration, tween._core);
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween)
{
    if (_core)
    {
        // Starts with the child added last, by Insert as well as Append, or at 0 when there is
        // none; intervals and callbacks do not move that point.
        Core()->AddChild(Core()->lastStart(), tween._core);
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween)
{
    if (_core)
    {
        Core()->AddChild(CheckedSeconds(atSeconds, "Insert"), tween._core);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    if (_core)
    {
        // Only the duration grows, so the next Append starts after the gap; with nothing after it,
        // the gap delays the sequence's end.
        Core()->Extend(CheckedSeconds(seconds, "AppendInterval"));
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    if (_core)
    {
        Core()->AddCallback(_core->duration, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback)
{
    if (_core)
    {
        Core()->AddCallback(CheckedSeconds(atSeconds, "InsertCallback"), std::move(callback));
    }
    return *this;
}

} // namespace Engine
