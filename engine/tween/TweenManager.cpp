/*
 * Keeps the list of playing tweens and advances them by the frame's delta. Update walks the list,
 * then drops finished, killed and nested tweens, and last takes in those created during the walk.
 * Both Update and CompleteNow run tween code through Guarded, so an exception ends only the tween
 * that threw it.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>

namespace Engine
{

template <typename Call>
void TweenManager::Guarded(Detail::TweenCore& tween, Call&& call)
{
    // An exception leaving Update would also keep `_stepping` true, and new tweens would then pile
    // up in `_joining`.
    try
    {
        call();
    }
    catch (const std::exception& e)
    {
        tween.killed = true;
        Log::Error(Format("A tween failed and was killed: {0}", {e.what()}));
    }
    catch (...)
    {
        tween.killed = true;
        Log::Error("A tween failed and was killed: an exception that is not a std::exception");
    }
}

TweenManager& TweenManager::Main()
{
    static TweenManager manager;
    return manager;
}

void TweenManager::Update()
{
    _stepping = true;
    // Index loop over shared pointers: callbacks may create tweens (they join later) or drop handles.
    for (size_t i = 0; i < _tweens.size(); ++i)
    {
        // This copy keeps the core alive while its own callbacks run.
        const std::shared_ptr<Detail::TweenCore> tween = _tweens[i];
        if (!tween->IsAlive() || tween->nested)
        {
            continue;
        }
        if (tween->IsOwnerGone())
        {
            tween->killed = true;
            continue;
        }
        const float delta = tween->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        Guarded(*tween, [&] { tween->Advance(static_cast<double>(delta)); });
    }
    _stepping = false;
    // Nested tweens leave too, as their sequence steps them. Removal waits until the walk is over
    // so that indices stay valid.
    std::erase_if(_tweens, [](const auto& tween) { return !tween->IsAlive() || tween->nested; });
    for (auto& tween : _joining)
    {
        _tweens.push_back(std::move(tween));
    }
    _joining.clear();
}

void TweenManager::KillAll()
{
    for (const auto& tween : _tweens)
    {
        tween->killed = true;
    }
    for (const auto& tween : _joining)
    {
        tween->killed = true;
    }
    // During a step only the flags are set, as Update is still walking the list; it skips the
    // killed tweens and removes them afterwards.
    if (!_stepping)
    {
        _tweens.clear();
        _joining.clear();
    }
}

size_t TweenManager::playingCount() const
{
    // Finished and nested tweens can stay listed until the next Update, so they are filtered out
    // here.
    const auto playing = [](const auto& tween) { return tween->IsAlive() && !tween->nested; };
    return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(), playing) +
                               std::count_if(_joining.begin(), _joining.end(), playing));
}

void TweenManager::Add(std::shared_ptr<Detail::TweenCore> tween)
{
    (_stepping ? _joining : _tweens).push_back(std::move(tween));
}

void TweenManager::CompleteNow(const std::shared_ptr<Detail::TweenCore>& tween)
{
    // The owner may have been cancelled since the last step, and its tween must then end without
    // OnComplete.
    if (tween->IsOwnerGone())
    {
        tween->killed = true;
        return;
    }
    Guarded(*tween, [&] { tween->Complete(); });
}

} // namespace Engine
