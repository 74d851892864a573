/*
 * Keeps a list of named clips and moves them each frame: a start picks the current clip and sets
 * target weights, and LateUpdate moves the weights towards those targets, advances the clips that
 * still have a share and gathers the callbacks that fall due. The callbacks run after the loop
 * over the clips, so they may change the list. Clips are only appended or replaced in place, so
 * the current index stays good. Samples hands times and weights to whoever builds a pose.
 */
#include "engine/anim/AnimationPlayer.h"

#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

void AnimationPlayer::Awake()
{
    for (const AssetRef<AnimationClip>& clip : clips)
    {
        if (clip)
        {
            AddClip(*clip);
        }
    }
    if (playAutomatically && !clips.empty() && clips.front())
    {
        Play(clips.front()->clipName);
    }
}

// ---- clips ----

void AnimationPlayer::AddClip(const AnimationClip& clip)
{
    AddClip(clip.clipName, clip.length, clip.loop);
}

void AnimationPlayer::AddClip(const AnimationClip& clip, std::string name)
{
    AddClip(std::move(name), clip.length, clip.loop);
}

void AnimationPlayer::AddClip(std::string name, float length, bool loop)
{
    // Written as a negated comparison so that a NaN length is refused too. Advance relies on a
    // positive length to end its loop.
    if (!(length > 0.0f) || name.empty())
    {
        Log::Error(Format("{0}: clip \"{1}\" needs a name and a positive length (got {2}); it is not added",
                          {Describe(), name, std::to_string(length)}));
        return;
    }
    // Replacing in place keeps the clip's index, speed, weight and events. Its time is cut to the
    // new length: 1.5 s into a clip that now lasts 1 s becomes 1 s.
    if (const int existing = IndexOf(name); existing >= 0)
    {
        Clip& clip = _clips[existing];
        clip.length = length;
        clip.loop = loop;
        clip.time = std::min(clip.time, length);
        return;
    }
    Clip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.loop = loop;
    _clips.push_back(std::move(clip));
}

int AnimationPlayer::IndexOf(std::string_view name) const
{
    const auto found = std::ranges::find(_clips, name, &Clip::name);
    return found == _clips.end() ? -1 : static_cast<int>(found - _clips.begin());
}

int AnimationPlayer::Require(std::string_view name, const char* operation) const
{
    const int index = IndexOf(name);
    if (index < 0)
    {
        Log::Error(Format("{0}: {1} of clip \"{2}\", which it does not have; ignored", {Describe(), operation, name}));
    }
    return index;
}

// ---- playing ----

void AnimationPlayer::Restart(Clip& clip)
{
    clip.time = 0.0f;
    clip.ended = false;
    for (ClipEvent& event : clip.events)
    {
        event.firedThisPass = false;
    }
}

bool AnimationPlayer::Play(std::string_view name)
{
    const int index = Require(name, "Play");
    if (index < 0)
    {
        return false;
    }
    Clip& clip = _clips[index];
    // One that still shows goes on from where it is.
    if (clip.weight <= 0.0f || clip.ended)
    {
        Restart(clip);
    }
    // This clears the chosen clip as well, so the restart test above has to read its weight first.
    for (Clip& other : _clips)
    {
        other.weight = 0.0f;
        other.targetWeight = 0.0f;
        other.fadeRate = 0.0f;
    }
    clip.weight = 1.0f;
    clip.targetWeight = 1.0f;
    _current = index;
    return true;
}

bool AnimationPlayer::CrossFade(std::string_view name, float fadeSeconds)
{
    if (fadeSeconds <= 0.0f)
    {
        return Play(name);
    }
    const int index = Require(name, "CrossFade");
    if (index < 0)
    {
        return false;
    }
    // The rate is for a full change from 0 to 1. A fade of 0.5 s gives 2 per second, so a clip
    // already at 0.5 arrives after 0.25 s.
    const float rate = 1.0f / fadeSeconds;
    // Weights are left alone here and move in LateUpdate. The chosen clip's target is zeroed too,
    // then raised again below.
    for (Clip& other : _clips)
    {
        other.targetWeight = 0.0f;
        other.fadeRate = rate;
    }
    Clip& clip = _clips[index];
    // One that still shows (fading out, or fading in already) goes on from where it is.
    if (clip.weight <= 0.0f || clip.ended)
    {
        Restart(clip);
    }
    clip.targetWeight = 1.0f;
    _current = index;
    return true;
}

void AnimationPlayer::Stop()
{
    // Times stay where they were; the next start sees a weight of 0 and restarts the clip.
    for (Clip& clip : _clips)
    {
        clip.weight = 0.0f;
        clip.targetWeight = 0.0f;
    }
    _current = -1;
}

bool AnimationPlayer::IsPlaying(std::string_view name) const
{
    return _current >= 0 && _clips[_current].name == name && !_clips[_current].ended;
}

bool AnimationPlayer::isPlaying() const
{
    return _current >= 0 && !_clips[_current].ended;
}

std::string_view AnimationPlayer::currentClip() const
{
    return _current >= 0 ? std::string_view(_clips[_current].name) : std::string_view();
}

void AnimationPlayer::LateUpdate()
{
    FrameProfile::Scope measured(FramePart::AnimationAndPose);
    const float deltaTime = Time::deltaTime();
    std::vector<std::function<void()>> due;
    for (size_t i = 0; i < _clips.size(); ++i)
    {
        Clip& clip = _clips[i];
        // A clip without a share stands still. The target is tested as well, because a clip just
        // faded to still has weight 0.
        if (clip.weight <= 0.0f && clip.targetWeight <= 0.0f)
        {
            continue;
        }
        clip.weight = Math::MoveTowards(clip.weight, clip.targetWeight, clip.fadeRate * deltaTime);
        // Only the current clip calls back; the others pass their events silently.
        Advance(clip, deltaTime * clip.speed, static_cast<int>(i) != _current, due);
    }
    // Last, and from copies: a callback may add events or clips, or play something else.
    for (const std::function<void()>& callback : due)
    {
        if (callback)
        {
            callback();
        }
    }
}

void AnimationPlayer::Advance(Clip& clip, float advance, bool silent, std::vector<std::function<void()>>& due)
{
    if (clip.ended)
    {
        return;
    }
    // A negative step counts as 0, so time never runs backwards.
    float time = clip.time + std::max(0.0f, advance);
    // 1. Every pass this frame completes: its remaining events, then a fresh pass.
    for (int passes = 0; clip.loop && time >= clip.length;)
    {
        Reach(clip, clip.length, silent, due);
        for (ClipEvent& event : clip.events)
        {
            event.firedThisPass = false;
        }
        time -= clip.length;
        if (++passes == kMaxPassesPerFrame)
        {
            // Brings what is left below one length, dropping the events of the passes skipped.
            time = std::fmod(time, clip.length);
            break;
        }
    }
    // 2. A clip that does not loop holds at its end.
    if (!clip.loop && time >= clip.length)
    {
        time = clip.length;
        // Set before the last Reach, which still fires events lying exactly at the end. Later
        // frames return at the top until a restart.
        clip.ended = true;
    }
    // 3. The events of the pass now running, up to where it got.
    Reach(clip, time, silent, due);
    clip.time = time;
}

void AnimationPlayer::Reach(Clip& clip, float time, bool silent, std::vector<std::function<void()>>& due)
{
    for (ClipEvent& event : clip.events)
    {
        // The comparison includes equality, so an event at 0 fires on the first advance and one at
        // the clip's length fires at its end.
        if (!event.firedThisPass && event.time <= time)
        {
            // Marked even when silent, so a clip faded back in does not call back late for an
            // event it passed while fading out.
            event.firedThisPass = true;
            if (!silent)
            {
                due.push_back(event.callback);
            }
        }
    }
}

// ---- clip values ----

void AnimationPlayer::SetSpeed(std::string_view name, float speed)
{
    const int index = Require(name, "SetSpeed");
    if (index < 0)
    {
        return;
    }
    // The negated test also catches NaN, which would otherwise spoil the clip's time.
    if (!(speed >= 0.0f))
    {
        Log::Error(Format("{0}: clip \"{1}\" cannot play at speed {2}; it holds still instead",
                          {Describe(), name, std::to_string(speed)}));
        speed = 0.0f;
    }
    _clips[index].speed = speed;
}

float AnimationPlayer::GetSpeed(std::string_view name) const
{
    const int index = Require(name, "GetSpeed");
    return index >= 0 ? _clips[index].speed : 0.0f;
}

float AnimationPlayer::GetLength(std::string_view name) const
{
    const int index = Require(name, "GetLength");
    return index >= 0 ? _clips[index].length : 0.0f;
}

float AnimationPlayer::GetTime(std::string_view name) const
{
    const int index = Require(name, "GetTime");
    return index >= 0 ? _clips[index].time : 0.0f;
}

float AnimationPlayer::GetWeight(std::string_view name) const
{
    const int index = Require(name, "GetWeight");
    return index >= 0 ? _clips[index].weight : 0.0f;
}

// ---- events ----

bool AnimationPlayer::AddEvent(std::string_view clipName, float time, std::function<void()> callback)
{
    const int index = Require(clipName, "AddEvent");
    if (index < 0)
    {
        return false;
    }
    Clip& clip = _clips[index];
    // NaN fails both comparisons and is refused as well.
    if (!(time >= 0.0f && time <= clip.length))
    {
        Log::Error(Format("{0}: event at {1} s lies outside clip \"{2}\" (0 to {3} s); it is not added",
                          {Describe(), std::to_string(time), clipName, std::to_string(clip.length)}));
        return false;
    }
    // Kept in order of time, so one pass calls back in that order; equal times in the order added.
    const auto at = std::ranges::upper_bound(clip.events, time, {}, &ClipEvent::time);
    // A time the running pass has already passed waits for the next pass.
    const bool passed = clip.weight > 0.0f && time < clip.time;
    // At 0.5 s into a showing clip, a new event at 0.4 waits for the next pass, while one at 0.5
    // is still to come.
    clip.events.insert(at, ClipEvent{time, std::move(callback), passed});
    return true;
}

std::optional<float> AnimationPlayer::FirstEventTime(std::string_view clipName) const
{
    // Uses IndexOf rather than Require, so asking about an unknown clip gives no value and logs
    // nothing.
    const int index = IndexOf(clipName);
    if (index < 0 || _clips[index].events.empty())
    {
        return std::nullopt;
    }
    // The events are kept sorted by time, so the front one is the earliest.
    return _clips[index].events.front().time;
}

std::vector<ClipSample> AnimationPlayer::Samples() const
{
    std::vector<ClipSample> samples;
    for (size_t i = 0; i < _clips.size(); ++i)
    {
        const Clip& clip = _clips[i];
        // A clip just faded to has weight 0 until the next LateUpdate and is left out until then.
        if (clip.weight > 0.0f && static_cast<int>(i) != _current)
        {
            samples.push_back({clip.name, clip.time, clip.length, clip.loop, clip.weight});
        }
    }
    if (_current >= 0 && _clips[_current].weight > 0.0f)
    {
        const Clip& clip = _clips[_current];
        samples.push_back({clip.name, clip.time, clip.length, clip.loop, clip.weight});
    }
    return samples;
}

std::string AnimationPlayer::Describe() const
{
    return "AnimationPlayer on \"" + gameObject().name() + "\"";
}

} // namespace Engine
