/*
 * Turns elapsed seconds into loops and playhead positions, and decides when a tween completes.
 * Advance moves forward one loop boundary at a time, SeekBack jumps to an earlier time, and both
 * show the result through MovePlayhead, which calls the derived Render. Finish is reached only
 * from Advance, so going backwards or rewinding never completes a tween.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::Detail
{

double TweenCore::TotalDuration() const
{
    if (IsInfinite())
    {
        return std::numeric_limits<double>::infinity();
    }
    return duration * static_cast<double>(std::max(loops, 1));
}

void TweenCore::Advance(double seconds)
{
    if (!IsAlive())
    {
        return;
    }
    if (!started)
    {
        started = true;
        Startup();
    }
    // Without this branch an endless tween of zero length would never leave the loop below, as no
    // loop would use up any time.
    if (!(duration > 0.0))
    {
        // An instant tween shows its end state in its first step.
        _local = 0.0;
        MovePlayhead();
        if (!killed)
        {
            Finish();
        }
        return;
    }
    double remaining = std::max(seconds, 0.0);
    while (true)
    {
        const double room = duration - _local;
        const bool lastLoop = !IsInfinite() && _loop >= std::max(loops, 1) - 1;
        // With a duration of 1, 3 loops and a step of 2.5, two passes render the loop ends and
        // leave 0.5 for the third. The last loop takes whatever remains, even infinity, and is cut
        // off at the duration.
        if (remaining < room || lastLoop)
        {
            _local = std::min(duration, _local + remaining);
            MovePlayhead();
            break;
        }
        remaining -= room;
        _local = duration;
        MovePlayhead();
        if (killed)
        {
            return; // killed by something it rendered (a sequence callback, a setter)
        }
        BeginNextLoop();
    }
    if (!killed && !IsInfinite() && _loop >= std::max(loops, 1) - 1 && _local >= duration)
    {
        Finish();
    }
}

void TweenCore::SeekBack(double elapsed)
{
    if (killed || !started || !(duration > 0.0))
    {
        return;
    }
    completed = false;
    const int lastLoop = IsInfinite() ? std::numeric_limits<int>::max() : std::max(loops, 1) - 1;
    const double target = std::max(elapsed, 0.0);
    // Capped so that the very end belongs to the last loop: with duration 1 and 3 loops, 3.0 gives
    // loop 2 at local time 1, not loop 3 at 0.
    _loop = std::min(static_cast<int>(std::floor(target / duration)), lastLoop);
    _local = std::min(duration, target - static_cast<double>(_loop) * duration);
    MovePlayhead();
}

void TweenCore::Complete()
{
    if (!IsAlive())
    {
        return;
    }
    if (IsInfinite())
    {
        // Makes the loop in progress the last one, so the infinite step below can end.
        loops = _loop + 1;
    }
    Advance(std::numeric_limits<double>::infinity());
}

void TweenCore::Rewind()
{
    _loop = 0;
    _local = 0.0;
    _playhead = -1.0;
    completed = false;
    // `started` is kept, so Startup does not run again and the start value captured first is
    // reused.
    if (started && !killed)
    {
        ShowStart();
    }
}

void TweenCore::MovePlayhead()
{
    const bool backwards = loopType == LoopType::Yoyo && _loop % 2 == 1;
    // With a duration of 2, local time 0.5 in loop 1 of a yoyo gives playhead 1.5.
    const double playhead = backwards ? duration - _local : _local;
    Render(_playhead, playhead);
    _playhead = playhead;
}

void TweenCore::BeginNextLoop()
{
    ++_loop;
    _local = 0.0;
    if (loopType == LoopType::Restart)
    {
        _playhead = -1.0;
        OnRestartLoop();
    }
}

void TweenCore::Finish()
{
    // Set before the callbacks, so a Complete call made from inside them finds the tween no longer
    // alive and does nothing.
    completed = true;
    OnFinish();
    if (onComplete)
    {
        // A copy: the callback may replace onComplete while it runs.
        const std::function<void()> callback = onComplete;
        callback();
    }
}

} // namespace Engine::Detail
