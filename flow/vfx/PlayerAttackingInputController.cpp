/*
 * Polls the right mouse button each frame and passes its press on to whoever listens to the event.
 */
#include "flow/vfx/PlayerAttackingInputController.h"

#include "engine/input/Input.h"

namespace VFX::TestScene
{

namespace
{

constexpr int kRightMouseButton = 1;

} // namespace

void PlayerAttackingInputController::Update()
{
    if (Engine::Input::GetMouseButtonDown(kRightMouseButton))
    {
        OnRightMouseButtonPressed.Invoke();
    }
}

} // namespace VFX::TestScene
