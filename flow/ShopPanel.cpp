/*
 * Fills one shop page from a catalogue entry and words its stat differences. Init copies the
 * entry, places the model and passes each row's pair of values to SetStat, which hides the row or
 * writes the text that ValueText returns. An empty string from ValueText means there is no
 * percentage to show.
 */
#include "flow/ShopPanel.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/GameObject.h"

#include <cmath>

void ShopPanel::Init(const HeroContainerSO::HeroContainer& hero)
{
    // Kept before the checks below, so Data() answers with the hero even when missing settings end
    // Init early.
    _data = hero;
    if (Engine::Transform* point = _charPoint.Get())
    {
        Engine::Instantiate(hero.menuPrefab, point);
    }

    const PlayerSettingsSO* defaults = _defaultPlayer.Get();
    const PlayerSettingsSO* settings = hero.settings.Get();
    if (defaults == nullptr || settings == nullptr)
    {
        Engine::Log::Error(Engine::Format("ShopPanel on \"{0}\": hero \"{1}\" or the default hero has no settings; "
                                          "its stat rows are left as they are",
                                          {gameObject().name(), hero.name}));
        return;
    }
    for (const StatField& field : _stats)
    {
        switch (field.type)
        {
        case Stat::moveSpeed:
            SetStat(field, defaults->maxVelocity, settings->maxVelocity);
            break;
        case Stat::fireRate:
            SetStat(field, defaults->fireRateMod, settings->fireRateMod);
            break;
        }
    }
}

void ShopPanel::SetStat(const StatField& field, float defaultValue, float heroValue) const
{
    Engine::Text* text = field.text.Get();
    if (text == nullptr)
    {
        return;
    }
    Engine::Transform* row = text->transform().parent();
    const auto showRow = [row](bool shown)
    {
        if (row != nullptr)
        {
            row->gameObject().SetActive(shown);
        }
    };
    // Equal values are settled before the division, so two zeros hide the row quietly instead of
    // reaching the error below.
    if (Engine::Math::Approximately(defaultValue, heroValue))
    {
        showRow(false);
        return;
    }
    const std::string value = ValueText(defaultValue, heroValue);
    if (value.empty())
    {
        Engine::Log::Error(
            Engine::Format("ShopPanel on \"{0}\": row \"{1}\" compares {2} with a default of {3}, "
                           "which is no percentage; the row is hidden",
                           {gameObject().name(), field.name, std::to_string(heroValue), std::to_string(defaultValue)}));
        showRow(false);
        return;
    }
    text->SetText(field.name + " " + value);
    showRow(true);
}

std::string ShopPanel::ValueText(float defaultValue, float heroValue)
{
    // Each step in single precision, as the player's numbers were always worked out: 0.8 against 1 comes to
    // just above -20 and so reads -19%.
    const float ratio = heroValue / defaultValue;
    const float change = ratio - 1.0f;
    const float percent = change * 100.0f;
    // A default of 0 divides to infinity or NaN, which must not reach the integer casts below.
    if (!std::isfinite(percent))
    {
        return {};
    }
    if (heroValue > defaultValue)
    {
        return Engine::Format("+{0}%", {std::to_string(static_cast<long long>(std::floor(percent)))});
    }
    // The format writes the minus sign, so llabs drops the number's own. 1.2 against 1 takes the
    // branch above and reads +20%; 0.995 against 1 comes to about -0.5, rounds up to zero and
    // reads -0%.
    return Engine::Format("-{0}%", {std::to_string(std::llabs(static_cast<long long>(std::ceil(percent))))});
}
