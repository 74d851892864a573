/*
 * Mirrors a money asset into a text. Awake subscribes and OnDestroy unsubscribes, while Start
 * writes the first number directly, without waiting for a change. Later changes arrive through
 * OnValueChanged, and both its immediate and its counted path end in Write.
 */
#include "flow/MoneyController.h"

#include <charconv>
#include <cmath>
#include <string>

namespace
{

// The text as a whole number, when it is one.
bool ReadsAsInteger(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "12" reads as 12, while "12a", " 12" and an empty text are
    // refused.
    return error == std::errc() && stop == end && !text.empty();
}

} // namespace

void MoneyController::Awake()
{
    if (MoneySO* money = _money.Get())
    {
        _listener = money->onValueChanged.Add([this] { OnValueChanged(); });
        _listening = true;
    }
}

void MoneyController::OnDestroy()
{
    // The flag tells a real subscription from the id's initial 0, so nothing is removed that was
    // not added.
    if (MoneySO* money = _money.Get(); money != nullptr && _listening)
    {
        money->onValueChanged.Remove(_listener);
    }
}

void MoneyController::Start()
{
    if (const MoneySO* money = _money.Get())
    {
        Write(money->value());
    }
}

void MoneyController::OnValueChanged()
{
    const MoneySO* money = _money.Get();
    Engine::Text* text = _text.Get();
    if (money == nullptr || text == nullptr)
    {
        return;
    }
    const int target = money->value();
    if (!_animation)
    {
        Write(target);
        return;
    }
    int shown = 0;
    if (!ReadsAsInteger(text->text(), shown))
    {
        return;
    }
    // A newer change takes over from the number the running count has reached.
    _count.Kill();
    // The step callback captures this directly; tying the tween to the destroy token is what ends
    // the count with the component.
    _count = Engine::Tween::Value(static_cast<float>(shown), static_cast<float>(target), kCountSeconds,
                                  [this](float step) { Write(static_cast<int>(std::nearbyint(step))); })
                 .SetUpdate(true)
                 .SetOwner(DestroyCancellationToken());
}

void MoneyController::Write(int value)
{
    if (Engine::Text* text = _text.Get())
    {
        text->SetText(std::to_string(value));
    }
}
