#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <memory>

namespace Engine
{

class Transform;
class Sequence;

namespace Detail
{
struct TweenFactory;
}

// A handle to a tween: an animation of a value over time, a delayed call, or a sequence of them. Copies refer
// to the same tween; a default handle refers to none, and every call on it does nothing.
//
// Timing: a new tween plays from the next tween step (TweenManager::Update, in the update phase after the
// tasks); a tween created before that step in a frame takes that frame's time as its first step. Configure it
// (ease, loops, clock, owner, on-complete) right after creating it, before that step. Time is the frame's
// scaled time unless SetUpdate(true) makes it real time, so pauses (time scale 0) stop ordinary tweens.
//
// Ending: it completes at the end of its last loop (end state shown, then OnComplete). Kill stops it where it
// is, without OnComplete. A tween with an owner dies like Kill when the owner is destroyed; the transform
// tweens are owned by their transform's object, so they never touch a destroyed transform.
class Tween
{
public:
    Tween() = default;

    // ---- value tweens: from the value the getter gives when the tween starts to `end` ----
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float durationSeconds);
    static Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                    float durationSeconds);
    // Colours (RGBA) and other 4-vectors.
    static Tween To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
                    float durationSeconds);

    // ---- value tweens from a given start, reporting each step ----
    static Tween Value(float from, float to, float durationSeconds, std::function<void(float)> onUpdate);
    static Tween Value(glm::vec3 from, glm::vec3 to, float durationSeconds, std::function<void(glm::vec3)> onUpdate);
    static Tween Value(glm::vec4 from, glm::vec4 to, float durationSeconds, std::function<void(glm::vec4)> onUpdate);

    // ---- transform tweens, owned by the transform's object ----
    static Tween Move(Transform& target, glm::vec3 worldEnd, float durationSeconds);
    static Tween MoveLocal(Transform& target, glm::vec3 localEnd, float durationSeconds);
    static Tween Scale(Transform& target, glm::vec3 localEnd, float durationSeconds);
    static Tween Scale(Transform& target, float uniformEnd, float durationSeconds);
    // Rotations go the short way round.
    static Tween Rotate(Transform& target, glm::quat worldEnd, float durationSeconds);
    static Tween RotateLocal(Transform& target, glm::quat localEnd, float durationSeconds);

    // Calls `callback` once `delaySeconds` have passed (then OnComplete, when set).
    static Tween DelayedCall(float delaySeconds, std::function<void()> callback);

    // ---- configuration, before the tween's first step ----
    // The curve (OutQuad unless set). Sequences run their timeline linearly and ignore it.
    Tween& SetEase(Ease ease);
    // `loops` times in all (-1: forever; 0 counts as 1). A sequence cannot hold an endless tween.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: real (unscaled) time, so it runs while the game is paused.
    Tween& SetUpdate(bool unscaled);
    // The tween dies, without completing, once `owner` is cancelled (an object's destroy token).
    Tween& SetOwner(CancellationToken owner);
    Tween& OnComplete(std::function<void()> callback);

    // ---- control ----
    // Stops it where it is; OnComplete is not called. A tween inside a sequence is skipped from then on.
    void Kill();
    // Jumps to its end now (endless loops: the end of the loop in progress): end state, then OnComplete. A
    // tween whose owner is gone is killed instead. Tweens inside a sequence complete with the sequence.
    void Complete();

    // Waiting to start or playing: not completed, not killed and not a default handle.
    bool IsActive() const;

protected:
    explicit Tween(std::shared_ptr<Detail::TweenCore> core) : _core(std::move(core)) {}
    // Configuration after the first step is a programmer error: logged, ignored.
    bool CanConfigure(const char* what) const;

    std::shared_ptr<Detail::TweenCore> _core;

private:
    friend class Sequence;
    friend struct Detail::TweenFactory;
};

} // namespace Engine
