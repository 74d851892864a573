#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "simulation/state/MoneySO.h"

// The coin display of the in-game screen. It shows the coins in decimal digits from its first frame and
// follows every change: at once, or with `_animation` counting from the number shown to the new one over
// kCountSeconds of real time, each step rounded to the nearest integer (halves to the even one). A text that
// does not read as a whole number is left as it is by an animated change.
class MoneyController final : public Engine::Behaviour
{
public:
    static constexpr float kCountSeconds = 1.0f;

    OUTPOST_FIELDS(MoneyController, OUTPOST_FIELD(_animation), OUTPOST_FIELD(_text, Engine::NotNull()),
                   OUTPOST_FIELD(_money, Engine::NotNull()));

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnValueChanged();
    void Write(int value);

    bool _animation = true;
    Engine::Ref<Engine::Text> _text;
    Engine::AssetRef<MoneySO> _money;
    Engine::Event<>::ListenerId _listener = 0;
    bool _listening = false;
    Engine::Tween _count;
};
