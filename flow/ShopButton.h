#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class ShopController;

// What a control of the hero shop does when clicked.
enum class ShopButtonAction
{
    OpenShop = 0,
    CloseShop = 1,
    Choose = 2,
};

OUTPOST_ENUM_NAMES(ShopButtonAction, "OpenShop", "CloseShop", "Choose");

// Binds the Button on its own object to one of the hero shop's operations, so the shop's controls are wired in
// content.
class ShopButton final : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(ShopButton, OUTPOST_FIELD(_shop, Engine::NotNull()), OUTPOST_FIELD(_action));

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnClick();

    Engine::Ref<ShopController> _shop;
    ShopButtonAction _action = ShopButtonAction::OpenShop;
    Engine::Event<>::ListenerId _clickListener = 0;
};
