/*
 * Builds value, transform and delayed-call tweens and forwards the handle's calls to the shared
 * TweenCore behind it. The creating functions wrap their getter, setter or callback in a core and
 * end in TweenFactory::Play, which checks the duration and registers the core with the main
 * TweenManager. Nothing is shown until that manager steps the core. The setters write straight
 * into the core and, except for OnComplete, are refused once its first step has begun. Manager and
 * handle share the core, so dropping the handle does not stop the tween.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

#include <cmath>
#include <optional>
#include <string>

namespace Engine
{

namespace Detail
{

// A tween that only measures time. The call sits in OnFinish, which runs at the end of the last
// loop, so a 1 second delay with 3 loops calls once, after 3 seconds.
class DelayedCallTween final : public TweenCore
{
public:
    explicit DelayedCallTween(std::function<void()> callback) : _callback(std::move(callback)) {}

protected:
    void Render(double, double) override {}
    void OnFinish() override
    {
        // Calling an empty std::function throws, which would get the tween killed before its
        // OnComplete.
        if (_callback)
        {
            _callback();
        }
    }

private:
    std::function<void()> _callback;
};

// Creates the handles: hands a new tween to the manager, which plays it from its next step.
struct TweenFactory
{
    static Tween Play(std::shared_ptr<TweenCore> core, float durationSeconds)
    {
        // Written as a negated check so that NaN is refused along with infinity and negative
        // values; zero is allowed.
        if (!(std::isfinite(durationSeconds) && durationSeconds >= 0.0f))
        {
            Log::Error(Format("A tween of {0} seconds is not a duration; it ends at its first step",
                              {std::to_string(durationSeconds)}));
            durationSeconds = 0.0f;
        }
        core->duration = durationSeconds;
        // Passed as a copy because the handle takes over this pointer on the next line.
        TweenManager::Main().Add(core);
        return Tween(std::move(core));
    }

    template <typename T>
    static Tween Value(std::function<T()> getter, std::function<void(T)> setter, T end, std::optional<T> start,
                       float durationSeconds)
    {
        return Play(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, start), durationSeconds);
    }

    // One transform property through a Ref, owned by the transform's object.
    template <typename T, typename Get, typename Set>
    static Tween OnTransform(Transform& target, T end, float durationSeconds, Get get, Set set)
    {
        // The tween can outlive the transform, so the lambdas hold a Ref and the setter looks the
        // transform up again on each step.
        const Ref<Transform> ref(target);
        std::function<T()> getter = [ref, get]() { return get(*ref); };
        std::function<void(T)> setter = [ref, set](T value)
        {
            if (Transform* transform = ref.Get())
            {
                set(*transform, value);
            }
        };
        Tween tween = Value<T>(std::move(getter), std::move(setter), end, std::nullopt, durationSeconds);
        // Still accepted here, since Play only registers the tween and does not start it. A
        // caller's later SetOwner replaces this owner, and then the setter's null check is what
        // guards the write.
        tween.SetOwner(target.DestroyCancellationToken());
        return tween;
    }
};

} // namespace Detail

using Detail::TweenFactory;

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float end, float durationSeconds)
{
    return TweenFactory::Value<float>(std::move(getter), std::move(setter), end, std::nullopt, durationSeconds);
}

Tween Tween::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                float durationSeconds)
{
    return TweenFactory::Value<glm::vec3>(std::move(getter), std::move(setter), end, std::nullopt, durationSeconds);
}

Tween Tween::To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
                float durationSeconds)
{
    return TweenFactory::Value<glm::vec4>(std::move(getter), std::move(setter), end, std::nullopt, durationSeconds);
}

Tween Tween::Value(float from, float to, float durationSeconds, std::function<void(float)> onUpdate)
{
    // The getter may stay empty: a given start means Startup does not read one.
    return TweenFactory::Value<float>({}, std::move(onUpdate), to, from, durationSeconds);
}

Tween Tween::Value(glm::vec3 from, glm::vec3 to, float durationSeconds, std::function<void(glm::vec3)> onUpdate)
{
    return TweenFactory::Value<glm::vec3>({}, std::move(onUpdate), to, from, durationSeconds);
}

Tween Tween::Value(glm::vec4 from, glm::vec4 to, float durationSeconds, std::function<void(glm::vec4)> onUpdate)
{
    return TweenFactory::Value<glm::vec4>({}, std::move(onUpdate), to, from, durationSeconds);
}

Tween Tween::Move(Transform& target, glm::vec3 worldEnd, float durationSeconds)
{
    // The end is fixed now, but the start is read at the first step, so a move made in between is
    // where the tween sets off from.
    return TweenFactory::OnTransform(
        target, worldEnd, durationSeconds, [](const Transform& t) { return t.position(); },
        [](Transform& t, glm::vec3 v) { t.SetPosition(v); });
}

Tween Tween::MoveLocal(Transform& target, glm::vec3 localEnd, float durationSeconds)
{
    return TweenFactory::OnTransform(
        target, localEnd, durationSeconds, [](const Transform& t) { return t.localPosition(); },
        [](Transform& t, glm::vec3 v) { t.SetLocalPosition(v); });
}

Tween Tween::Scale(Transform& target, glm::vec3 localEnd, float durationSeconds)
{
    return TweenFactory::OnTransform(
        target, localEnd, durationSeconds, [](const Transform& t) { return t.localScale(); },
        [](Transform& t, glm::vec3 v) { t.SetLocalScale(v); });
}

Tween Tween::Scale(Transform& target, float uniformEnd, float durationSeconds)
{
    // An end of 2 becomes (2, 2, 2), so all three axes reach the same scale even from an uneven
    // start.
    return Scale(target, glm::vec3(uniformEnd), durationSeconds);
}

Tween Tween::Rotate(Transform& target, glm::quat worldEnd, float durationSeconds)
{
    // T is deduced from the end value, so passing a quaternion here is what selects the Slerp
    // overload of Interpolate.
    return TweenFactory::OnTransform(
        target, worldEnd, durationSeconds, [](const Transform& t) { return t.rotation(); },
        [](Transform& t, glm::quat q) { t.SetRotation(q); });
}

Tween Tween::RotateLocal(Transform& target, glm::quat localEnd, float durationSeconds)
{
    return TweenFactory::OnTransform(
        target, localEnd, durationSeconds, [](const Transform& t) { return t.localRotation(); },
        [](Transform& t, glm::quat q) { t.SetLocalRotation(q); });
}

Tween Tween::DelayedCall(float delaySeconds, std::function<void()> callback)
{
    // The delay becomes the core's duration, so Play's check covers it too: a delay of -1 is
    // logged and the callback runs at the first step.
    return TweenFactory::Play(std::make_shared<Detail::DelayedCallTween>(std::move(callback)), delaySeconds);
}

Tween& Tween::SetEase(Ease ease)
{
    if (CanConfigure("SetEase"))
    {
        _core->ease = ease;
    }
    // Returned even when the setting was refused, so a chain of calls carries on with the
    // remaining settings.
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    if (CanConfigure("SetLoops"))
    {
        // Any negative count becomes -1 and 0 becomes 1: -5 gives -1, 0 gives 1, 3 stays 3.
        _core->loops = loops < 0 ? -1 : std::max(loops, 1);
        _core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled)
{
    if (CanConfigure("SetUpdate"))
    {
        _core->unscaled = unscaled;
    }
    return *this;
}

Tween& Tween::SetOwner(CancellationToken owner)
{
    if (CanConfigure("SetOwner"))
    {
        _core->owner = std::move(owner);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    // Allowed while playing: the callback matters only at the end.
    if (_core)
    {
        _core->onComplete = std::move(callback);
    }
    return *this;
}

void Tween::Kill()
{
    if (_core)
    {
        // Only sets a flag, so it may be called from the tween's own callbacks; the manager drops
        // the core at the end of an Update.
        _core->killed = true;
    }
}

void Tween::Complete()
{
    if (!_core || !_core->IsAlive())
    {
        return;
    }
    // The sequence drives this tween's time. The check comes after the one for being alive, so a
    // finished child is passed over without an error.
    if (_core->nested)
    {
        Log::Error("Complete on a tween inside a sequence is ignored; complete the sequence");
        return;
    }
    // Goes through the manager rather than the core, for its owner check and its handling of
    // exceptions.
    TweenManager::Main().CompleteNow(_core);
}

bool Tween::IsActive() const
{
    // Stays true after the owner is cancelled until the manager notices it in Update or
    // CompleteNow.
    return _core && _core->IsAlive();
}

// A default handle is refused silently, a started tween with an error. The core never clears
// `started`, so a completed tween cannot be configured again either.
bool Tween::CanConfigure(const char* what) const
{
    if (!_core)
    {
        return false;
    }
    if (_core->started)
    {
        Log::Error(Format("{0} on a tween that is already playing is ignored", {what}));
        return false;
    }
    return true;
}

} // namespace Engine
