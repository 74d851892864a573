/*
 * Ties a click on the Button beside it to one call on the shop: Start registers a listener and
 * keeps its id, OnDestroy takes it off again, and OnClick picks the call from the authored action.
 */
#include "flow/ShopButton.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "flow/ShopController.h"

void ShopButton::Start()
{
    Engine::Button* button = gameObject().GetComponent<Engine::Button>();
    if (button == nullptr)
    {
        Engine::Log::Error(Engine::Format("ShopButton on \"{0}\": no Button on the object; the click does nothing",
                                          {gameObject().name()}));
        return;
    }
    // The listener holds a Ref instead of a bare this, so a click that arrives after this object
    // is gone does nothing.
    const Engine::Ref<ShopButton> self(this);
    _clickListener = button->onClick.Add(
        [self]
        {
            if (ShopButton* shopButton = self.Get())
            {
                shopButton->OnClick();
            }
        });
}

void ShopButton::OnDestroy()
{
    if (Engine::Button* button = gameObject().GetComponent<Engine::Button>())
    {
        button->onClick.Remove(_clickListener);
    }
}

void ShopButton::OnClick()
{
    ShopController* shop = _shop.Get();
    // A click with no shop behind it is dropped.
    if (shop == nullptr)
    {
        return;
    }
    switch (_action)
    {
    case ShopButtonAction::OpenShop:
        shop->OpenShop();
        break;
    case ShopButtonAction::CloseShop:
        shop->CloseShop();
        break;
    case ShopButtonAction::Choose:
        shop->Choose();
        break;
    }
}
