#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

// Which directions the stick reports.
enum class JoystickAxisOptions
{
    Both = 0,
    Horizontal = 1,
    Vertical = 2,
};

OUTPOST_ENUM_NAMES(JoystickAxisOptions, "Both", "Horizontal", "Vertical");

// The on-screen stick. Its area is its own RectTransform: a touch that goes down on it is dragged from the
// area's centre, and the handle (a RectTransform below it) follows the finger up to `handleRange` times the
// area's half size. The direction and strength read as `input`, each axis in [-1, 1] and its length at most 1;
// within `deadZone` of the centre it reads zero.
//
// Every modal screen switches it off and on through SetActive; the pause button follows it through
// OnSetActive. Main thread only.
class Joystick final : public Engine::Behaviour,
                       public Engine::IPointerDownHandler,
                       public Engine::IPointerUpHandler,
                       public Engine::IDragHandler
{
public:
    // The joystick of the game scene, set when it wakes; empty once it is destroyed.
    static inline Engine::Ref<Joystick> instance;

    // The stick's direction and strength, read by the hero's movement.
    glm::vec2 input{0.0f};
    // A touch is on the stick: set when it goes down (after the stick has taken it as a drag), cleared when it
    // is released. Shop zones pause while it is set.
    bool pressed = false;
    // Raised by SetActive with its value.
    Engine::Event<bool> OnSetActive;

    OUTPOST_FIELDS(Joystick, OUTPOST_FIELD(handleRange, Engine::AtLeast(0.0)),
                   OUTPOST_FIELD(deadZone, Engine::Between(0.0, 1.0)), OUTPOST_FIELD(axisOptions),
                   OUTPOST_FIELD(_handle));

    // Shows or hides the stick's object, zeroes `input`, then raises OnSetActive with `value`. `pressed` is
    // left as it is: a touch that goes on across a hide is still the same touch.
    void SetActive(bool value);

    Engine::RectTransform* handle() const { return _handle.Get(); }
    void SetHandle(Engine::RectTransform* handle) { _handle = handle; }

    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnPointerUp(const Engine::PointerEventData& eventData) override;
    void OnDrag(const Engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // The stick follows a pointer at this screen position.
    void Follow(glm::vec2 screenPosition);
    // The touch is over: input zero, handle back in the centre, not pressed.
    void Release();
    void MoveHandle(glm::vec2 offsetInAreaUnits);

    float handleRange = 1.0f;
    float deadZone = 0.0f;
    JoystickAxisOptions axisOptions = JoystickAxisOptions::Both;
    Engine::Ref<Engine::RectTransform> _handle;
    // The pointer that pressed the stick, while `pressed`.
    int _pointerId = 0;
};
