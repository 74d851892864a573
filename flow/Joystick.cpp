#include "flow/Joystick.h"

#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "engine/scene/GameObject.h"

#include <glm/geometric.hpp>

void Joystick::Awake()
{
    instance = this;
}

void Joystick::OnDestroy()
{
    if (instance.Get() == this)
    {
        instance = nullptr;
    }
}

void Joystick::OnEnable()
{
    // A finger lifted while the stick was hidden never reached it (hidden objects get no pointer events), so
    // the release is taken now; otherwise the shop zones would stay paused until the stick is touched again.
    if (!pressed)
    {
        return;
    }
    const Engine::Touch* touch = Engine::Input::FindTouch(_pointerId);
    if (touch == nullptr || touch->phase == Engine::TouchPhase::Ended)
    {
        Release();
    }
}

void Joystick::SetActive(bool value)
{
    gameObject().SetActive(value);
    input = glm::vec2(0.0f);
    OnSetActive.Invoke(value);
}

void Joystick::OnPointerDown(const Engine::PointerEventData& eventData)
{
    Follow(eventData.position);
    pressed = true;
    _pointerId = eventData.pointerId;
}

void Joystick::OnDrag(const Engine::PointerEventData& eventData)
{
    Follow(eventData.position);
}

void Joystick::OnPointerUp(const Engine::PointerEventData& /*eventData*/)
{
    Release();
}

void Joystick::Follow(glm::vec2 screenPosition)
{
    const Engine::RectTransform* area = gameObject().GetComponent<Engine::RectTransform>();
    if (area == nullptr)
    {
        return;
    }
    const Engine::Rect rect = area->ScreenRect();
    const glm::vec2 halfSize = rect.size() * 0.5f;
    if (halfSize.x <= 0.0f || halfSize.y <= 0.0f)
    {
        return;
    }
    glm::vec2 direction = (screenPosition - rect.center()) / halfSize;
    if (axisOptions == JoystickAxisOptions::Horizontal)
    {
        direction.y = 0.0f;
    }
    else if (axisOptions == JoystickAxisOptions::Vertical)
    {
        direction.x = 0.0f;
    }
    const float strength = glm::length(direction);
    if (strength > 1.0f)
    {
        direction /= strength;
    }
    // The handle follows the finger even inside the dead zone; only the reading ignores it there.
    input = strength < deadZone ? glm::vec2(0.0f) : direction;
    MoveHandle(direction * area->rectSize() * 0.5f * handleRange);
}

void Joystick::Release()
{
    pressed = false;
    input = glm::vec2(0.0f);
    MoveHandle(glm::vec2(0.0f));
}

void Joystick::MoveHandle(glm::vec2 offsetInAreaUnits)
{
    if (Engine::RectTransform* handle = _handle.Get())
    {
        handle->SetAnchoredPosition(offsetInAreaUnits);
    }
}
