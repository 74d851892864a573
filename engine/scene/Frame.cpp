#include "engine/scene/Frame.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"

namespace Engine
{

void Frame::Step(float unscaledDeltaSeconds, int fixedSteps, const FrameHooks& hooks)
{
    // 1. Time.
    Time::BeginFrame(unscaledDeltaSeconds);
    // 2. Entity initialisation group.
    if (hooks.initialisationGroup)
    {
        hooks.initialisationGroup();
    }
    // 3. Behaviours' FixedUpdate, once per fixed step due.
    for (int step = 0; step < fixedSteps; ++step)
    {
        SceneManager::RunFixedUpdate();
    }
    // 4. Behaviours' Update, then tasks, then tweens.
    SceneManager::RunUpdate();
    // 5. Entity simulation groups.
    if (hooks.simulationGroup)
    {
        hooks.simulationGroup();
    }
    // 6. Behaviours' LateUpdate.
    SceneManager::RunLateUpdate();
}

} // namespace Engine
