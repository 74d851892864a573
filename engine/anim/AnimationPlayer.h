#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

// One clip as the player holds it at this moment, for whoever turns it into a pose.
struct ClipSample
{
    std::string_view name;
    float time = 0.0f;   // seconds into the current pass
    float length = 0.0f; // seconds
    bool loop = false;
    float weight = 0.0f; // its share while clips cross-fade, 0 to 1
};

// Plays clips by name, one at a time, with cross-fades between them: the clip-based counterpart of the
// Animator, for characters whose code picks clips itself. Nothing is skinned: ProceduralPose turns the
// playing clip and its time into a pose.
//
// A clip has a length, a speed (per clip, default 1; 0 holds it where it is) and loops or not. Every frame,
// in LateUpdate, each clip with a share advances by the frame time (scaled) × its speed; a looping clip
// starts a new pass when it passes its end, one that does not loop holds its last frame at its end.
//
// Play and CrossFade start a clip from 0 unless it still shows (playing, or fading out, which it then fades
// back from); the others fade out (Play drops them at once). A clip keeps its time while it plays.
//
// Events: AddEvent(clip, time, callback) calls back once in every pass of the clip in which its time reaches
// `time`, even when one frame jumps past it, and once per pass when one frame covers several passes. Only the
// clip being played calls back; one fading out passes its events silently. Callbacks run at the end of the
// player's update, after every clip has moved, so they may play other clips; they run in order of time.
class AnimationPlayer : public Behaviour
{
public:
    static constexpr float kDefaultFadeTime = 0.3f;

    // Authored: the clips, added under their clipName when the player wakes, and whether the first of them
    // starts playing then.
    std::vector<AssetRef<AnimationClip>> clips;
    bool playAutomatically = true;

    OUTPOST_FIELDS(AnimationPlayer, OUTPOST_FIELD(clips), OUTPOST_FIELD(playAutomatically));

    // Adds a clip (a clip already there of that name is replaced, keeping its events). A length that is not
    // positive is logged and the clip is not added.
    void AddClip(const AnimationClip& clip);
    void AddClip(const AnimationClip& clip, std::string name);
    void AddClip(std::string name, float length, bool loop);
    bool HasClip(std::string_view name) const { return IndexOf(name) >= 0; }

    // False, logged, for an unknown clip.
    bool Play(std::string_view name);
    bool CrossFade(std::string_view name, float fadeSeconds = kDefaultFadeTime);
    // Stops every clip at once.
    void Stop();

    // The clip being played, and it has not reached the end of a clip that does not loop.
    bool IsPlaying(std::string_view name) const;
    // Whether any clip plays in that sense.
    bool isPlaying() const;
    // The clip last played or faded to (held at its end when it does not loop); empty before any.
    std::string_view currentClip() const;

    // Per-clip speed; negative speeds are logged and taken as 0. Unknown clips are logged; the getters give 0.
    void SetSpeed(std::string_view name, float speed);
    float GetSpeed(std::string_view name) const;
    float GetLength(std::string_view name) const;
    float GetTime(std::string_view name) const;
    float GetWeight(std::string_view name) const;

    // Calls `callback` when the clip reaches `time` seconds (see above). False, logged, for an unknown clip or
    // a time outside [0, length].
    bool AddEvent(std::string_view clipName, float time, std::function<void()> callback);
    // The earliest event time of a clip, if it has events (the pose takes it as the moment an attack lands).
    std::optional<float> FirstEventTime(std::string_view clipName) const;

    // Every clip with a share, the one being played last. The names stay valid until a clip is added.
    std::vector<ClipSample> Samples() const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // At most this many passes are walked in one frame; the rest of a frame far longer than its clip is
    // skipped without events, so a tiny clip length can never stall a frame.
    static constexpr int kMaxPassesPerFrame = 64;

    struct ClipEvent
    {
        float time;
        std::function<void()> callback;
        bool firedThisPass = false;
    };
    struct Clip
    {
        std::string name;
        float length = 1.0f;
        bool loop = false;
        float speed = 1.0f;
        float time = 0.0f;
        float weight = 0.0f;
        float targetWeight = 0.0f;
        float fadeRate = 0.0f; // weight per second towards the target
        bool ended = false;    // a clip that does not loop reached its end
        std::vector<ClipEvent> events;
    };

    int IndexOf(std::string_view name) const;
    int Require(std::string_view name, const char* operation) const;
    void Restart(Clip& clip);
    void Advance(Clip& clip, float advance, bool silent, std::vector<std::function<void()>>& due);
    static void Reach(Clip& clip, float time, bool silent, std::vector<std::function<void()>>& due);
    std::string Describe() const;

    std::vector<Clip> _clips;
    int _current = -1;
};

} // namespace Engine
