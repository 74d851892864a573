#pragma once

#include "engine/tween/TweenCore.h"

#include <memory>
#include <vector>

namespace Engine
{

// Steps every playing tween once per frame, in the update phase after the tasks (SceneManager::RunUpdate).
// Each tween keeps its own elapsed time (double seconds), advanced by the frame's scaled or unscaled delta.
// Tweens run in the order they were created. A getter, setter or callback that throws is logged and its tween
// killed; the other tweens go on.
class TweenManager
{
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager the frame loop steps.
    static TweenManager& Main();

    // One step: tweens whose owner is gone die, the others advance; completed and killed ones are dropped.
    // Tweens created during the step play from the next one.
    void Update();
    // Kills every tween at once, without on-complete calls (tests, shutdown).
    void KillAll();
    // Tweens waiting to start or playing, sequences counted once (their children not).
    size_t playingCount() const;

    // Internal (Tween and Sequence): registers a new tween; completes one now.
    void Add(std::shared_ptr<Detail::TweenCore> tween);
    void CompleteNow(const std::shared_ptr<Detail::TweenCore>& tween);

private:
    template <typename Call>
    static void Guarded(Detail::TweenCore& tween, Call&& call);

    std::vector<std::shared_ptr<Detail::TweenCore>> _tweens;
    std::vector<std::shared_ptr<Detail::TweenCore>> _joining; // created while Update walks _tweens
    bool _stepping = false;
};

} // namespace Engine
