#pragma once

#include "engine/async/Progress.h"

#include <memory>

namespace Engine
{

class SceneManager;

namespace Detail
{
struct SceneLoadState
{
    int buildIndex = -1;
    int framesLoading = 0;
    float progress = 0.0f;
    bool done = false;
    Progress<float> reporter;
};
} // namespace Detail

// A background scene load (SceneManager::LoadSceneAsync). Copies refer to the same load. The load advances
// once per frame in the update phase: progress 0.3, 0.6, 0.9 over three frames; at the end of the third
// update phase it reports 1, the scene switches, and then isDone becomes true.
class AsyncOperation
{
public:
    AsyncOperation() = default;

    // From 0 to 1; 1 once the new scene is about to replace the old one.
    float progress() const { return _state ? _state->progress : 0.0f; }
    // True once the new scene is loaded and woken. A load that could not start (unknown scene) is done at once
    // with progress 0. A default operation is done.
    bool isDone() const { return !_state || _state->done; }

    // Calls `reporter` with each new progress value: once per frame while loading, and with 1 while the old
    // scene still stands, just before the switch. The reporter may thus write into an object of the old
    // scene; it is never called after the switch.
    void ReportProgressTo(Progress<float> reporter)
    {
        if (_state)
        {
            _state->reporter = std::move(reporter);
        }
    }

private:
    friend class SceneManager;
    explicit AsyncOperation(std::shared_ptr<Detail::SceneLoadState> state) : _state(std::move(state)) {}

    std::shared_ptr<Detail::SceneLoadState> _state;
};

} // namespace Engine
