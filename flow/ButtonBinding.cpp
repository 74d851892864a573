/*
 * Connects a Button's click event to the derived class: Start checks the panel and the Button
 * before subscribing, and OnDestroy removes the listener by the id Start kept.
 */
#include "flow/ButtonBinding.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

void ButtonBinding::Start()
{
    if (!HasTarget())
    {
        Engine::Log::Error(Engine::Format("{0} on \"{1}\": no panel is set; the click does nothing",
                                          {BindingName(), gameObject().name()}));
        return;
    }
    Engine::Button* button = gameObject().GetComponent<Engine::Button>();
    if (button == nullptr)
    {
        Engine::Log::Error(Engine::Format("{0} on \"{1}\": no Button on the object; the click does nothing",
                                          {BindingName(), gameObject().name()}));
        return;
    }
    // The listener captures a reference instead of a bare `this` and resolves it at each click, so
    // a click that finds no binding behind it does nothing.
    Engine::Ref<ButtonBinding> self(this);
    _clickListener = button->onClick.Add(
        [self]
        {
            if (ButtonBinding* binding = self.Get())
            {
                binding->OnClick();
            }
        });
}

void ButtonBinding::OnDestroy()
{
    if (Engine::Button* button = gameObject().GetComponent<Engine::Button>())
    {
        button->onClick.Remove(_clickListener);
    }
}
