#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/tween/Ease.h"

#include <functional>

namespace Engine
{

// How a looping tween starts its next loop: from the beginning again, or running back the way it came.
enum class LoopType
{
    Restart,
    Yoyo,
};

namespace Detail
{

// The timeline every tween shares: its own elapsed time (double seconds, owned here, never read from a
// clock), loops, and the playhead within one loop. Derived classes say what a playhead position means:
// values for value tweens, children and callbacks for sequences, a call for delayed calls.
//
// Loops: loop k runs its local time 0..duration; the playhead equals local time, except on the odd loops of
// a yoyo, where it runs back from duration to 0. A restart loop begins "before the start", so whatever
// sits at time 0 (a sequence callback) happens again on every loop.
class TweenCore
{
public:
    virtual ~TweenCore() = default;

    // ---- configuration, set before the first step ----
    double duration = 0.0;
    int loops = 1; // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    CancellationToken owner; // the tween dies, without completing, once this is cancelled
    std::function<void()> onComplete;

    // ---- state ----
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool nested = false; // owned by a sequence, which steps it; the manager leaves it alone

    bool IsAlive() const { return !killed && !completed; }
    bool IsOwnerGone() const { return owner.IsCancellationRequested(); }
    bool IsInfinite() const { return loops < 0; }
    // All loops together; infinity for endless loops.
    double TotalDuration() const;
    double Elapsed() const { return static_cast<double>(_loop) * duration + _local; }

    // Moves time forward by `seconds` (infinity: to the end), loop by loop, so every boundary crossed is seen.
    // On reaching the end of the last loop: renders the end state, then the completion callbacks.
    void Advance(double seconds);
    // Puts time back to an earlier `elapsed` (a sequence playing backwards). Clears completion.
    void SeekBack(double elapsed);
    // To the end now: the remaining loops (for endless loops, the one in progress) play out at once.
    void Complete();
    // Back to time 0 with the start state shown, for a sequence starting a new loop; no callbacks fire.
    void Rewind();

protected:
    // Once, before the first render: capture start values.
    virtual void Startup() {}
    // Shows the state at `playhead` (0..duration), having been at `previous` (-1: before the start).
    virtual void Render(double previous, double playhead) = 0;
    // Shows the state of time 0 without firing anything.
    virtual void ShowStart() {}
    // A restart loop begins (sequences rewind their children).
    virtual void OnRestartLoop() {}
    // The last loop reached its end, before onComplete (delayed calls fire their call here).
    virtual void OnFinish() {}

private:
    void MovePlayhead();
    void BeginNextLoop();
    void Finish();

    int _loop = 0;
    double _local = 0.0;
    double _playhead = -1.0;
};

} // namespace Detail

} // namespace Engine
