#include "flow/ReviveOverlay.h"

#include "engine/core/Time.h"
#include "flow/GameManager.h"
#include "flow/Joystick.h"

namespace UI
{

void ReviveOverlay::Awake()
{
    instance = this;
}

void ReviveOverlay::OnDestroy()
{
    if (instance.Get() == this)
    {
        instance = nullptr;
    }
}

bool ReviveOverlay::CanShow() const
{
    if (_showing || !_shouldShow)
    {
        return false;
    }
    return Managers::GameManager::LevelInPlay();
}

void ReviveOverlay::Show()
{
    if (Joystick* joystick = Joystick::instance.Get())
    {
        joystick->SetActive(false);
    }
    _showing = true;
    // The offer waits for an answer with the game stopped behind it.
    Engine::Time::SetTimeScale(0.0f);
}

} // namespace UI
