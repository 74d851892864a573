#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

#include <map>

namespace Engine
{

struct Touch;

// Routes the pointers of Input to the UI, once per frame, at the start of the update phase (it runs before
// every other behaviour's Update). Each pointer goes to the top-most raycast target under it (see Raycaster),
// and its events reach the handlers as PointerEvents.h describes. Several pointers are routed independently.
//
// One event system works at a time: the first one enabled. While it is disabled or absent, pointers reach
// nothing; disabling it forgets the pointers in progress without telling their handlers.
//
// A scene with buttons or the joystick needs one; content places it without fields.
class EventSystem : public Behaviour
{
public:
    OUTPOST_FIELDS(EventSystem);

    static constexpr int kExecutionOrder = -10000;
    // Pixels a held pointer must move from where it went down before a drag begins.
    static constexpr float kDefaultDragThreshold = 10.0f;

    int ExecutionOrder() const override { return kExecutionOrder; }

    // The working event system, or nullptr.
    static EventSystem* current();

    float dragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct PointerState
    {
        PointerEventData data;
        Ref<GameObject> dragObject;
        bool eligibleForClick = true;
    };

    void Press(const Touch& touch);
    void Move(const Touch& touch);
    void Release(const Touch& touch);
    void BeginDragIfFar(PointerState& state);
    void ForgetVanishedPointers();

    std::map<int, PointerState> _pointers;
    float _dragThreshold = kDefaultDragThreshold;
};

} // namespace Engine
