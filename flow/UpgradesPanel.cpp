/*
 * Opens and closes the upgrade cards and stops game time in between. Show makes sure there is an
 * offer before it touches the screen, then starts the fade and the slide, stops the clock and
 * hands the offer to the card slots. Hide starts the clock again and leaves switching the object
 * off to a delayed call. Both share the tween handles and _hiding, which lets a reopening cancel a
 * closing still under way.
 */
#include "flow/UpgradesPanel.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiTween.h"
#include "flow/Joystick.h"

namespace
{

void SetJoystickActive(bool active)
{
    if (Joystick* joystick = Joystick::instance.Get())
    {
        joystick->SetActive(active);
    }
}

} // namespace

bool UpgradesPanel::Show(UpgradeMode mode)
{
    // The offer first: an area with nothing to offer must not stop the game behind an empty panel.
    Scriptables::UpgradeSettingsSO* settings = _upgradeSettings ? _upgradeSettings->GetUpgrades(mode) : nullptr;
    // Null covers both a panel without a container and a container without an entry for the area.
    if (settings == nullptr)
    {
        Engine::Log::Error(Engine::Format("UpgradesPanel on \"{0}\": no card settings for the area {1}; no cards "
                                          "are shown",
                                          {gameObject().name(), Engine::EnumName(mode)}));
        return false;
    }
    bool rightMin = false;
    // A reference to the asset's own list, which its next offer refills; it is used up before this
    // call returns.
    const std::vector<Scriptables::UpgradeSettingsSO::UpgradeSettings*>& offer = settings->GetUpgrades(mode, rightMin);
    if (offer.empty())
    {
        Engine::Log::Error(Engine::Format("UpgradesPanel on \"{0}\": the {1} cards of \"{2}\" offer nothing now; no "
                                          "cards are shown",
                                          {gameObject().name(), Engine::EnumName(mode), settings->name}));
        return false;
    }

    // A panel opened again while it is still closing stays open.
    KillAnimations();
    // The delayed call that would have cleared this flag has just been killed. Left set, it would
    // make Hide ignore the next click.
    _hiding = false;

    // 1.
    gameObject().SetActive(true);
    SetJoystickActive(false);

    // 2.
    if (Engine::Image* bg = _bg.Get())
    {
        bg->SetColor(glm::vec4(0.0f));
        // SetUpdate(true) keeps the fade running once the time scale drops to 0 below.
        _bgTween = Engine::UiTween::Color(*bg, _bgStartColor, kAnimationSeconds).SetUpdate(true);
    }
    else
    {
        Engine::Log::Error(
            Engine::Format("UpgradesPanel on \"{0}\": no _bg; the background does not fade in", {gameObject().name()}));
    }

    // 3.
    if (Engine::RectTransform* group = _group.Get())
    {
        group->SetAnchoredPosition(group->anchoredPosition() - glm::vec2(0.0f, kSlideDistance));
        // The target is the height stored at wake, not the current one, so a slide interrupted by
        // a reopening still ends in place.
        _groupTween = Engine::UiTween::AnchoredMove(*group, {group->anchoredPosition().x, _startY}, kAnimationSeconds)
                          .SetEase(Engine::Ease::OutBack)
                          .SetUpdate(true);
    }
    else
    {
        Engine::Log::Error(
            Engine::Format("UpgradesPanel on \"{0}\": no _group; the cards do not slide", {gameObject().name()}));
    }

    // 4.
    Engine::Time::SetTimeScale(0.0f);

    // 5.
    ShowCards(offer, rightMin, mode);
    return true;
}

void UpgradesPanel::ShowCards(const std::vector<Scriptables::UpgradeSettingsSO::UpgradeSettings*>& offer, bool rightMin,
                              UpgradeMode mode)
{
    if (_cards.size() < offer.size())
    {
        Engine::Log::Error(
            Engine::Format("UpgradesPanel on \"{0}\": {1} cards offered but only {2} to show them on",
                           {gameObject().name(), std::to_string(offer.size()), std::to_string(_cards.size())}));
    }
    // Runs over the slots, not the offer, so slots a longer offer filled before are hidden again:
    // with three slots and one card, slots 1 and 2 are switched off.
    for (size_t i = 0; i < _cards.size(); ++i)
    {
        UpgradeCard* card = _cards[i].Get();
        if (card == nullptr)
        {
            continue;
        }
        const bool shown = i < offer.size();
        card->gameObject().SetActive(shown);
        if (shown)
        {
            card->Init(*this, *offer[i], rightMin, mode);
        }
    }
}

void UpgradesPanel::Hide()
{
    if (_hiding)
    {
        return;
    }
    _hiding = true;
    // A quick click meets the cards still sliding in; the fade of the background may finish.
    _groupTween.Kill();

    // The closing animations below run on game time and would stand still at a time scale of 0.
    Engine::Time::SetTimeScale(1.0f);
    SetJoystickActive(true);

    // The background keeps its colour; the object goes once the cards are out of sight.
    _hideCall = Engine::Tween::DelayedCall(kAnimationSeconds,
                                           [this]
                                           {
                                               _hiding = false;
                                               gameObject().SetActive(false);
                                           })
                    .SetOwner(DestroyCancellationToken());
    if (Engine::RectTransform* group = _group.Get())
    {
        // Measured from the stored height: cards authored at 40 end at -260, even when a click
        // catches them halfway in.
        _groupTween = Engine::UiTween::AnchoredMove(*group, {group->anchoredPosition().x, _startY - kSlideDistance},
                                                    kAnimationSeconds)
                          .SetEase(Engine::Ease::InBack);
    }
}

void UpgradesPanel::Awake()
{
    TakeAuthoredLayout();
}

void UpgradesPanel::TakeAuthoredLayout()
{
    // A missing part is said when the panel opens.
    if (const Engine::Image* bg = _bg.Get())
    {
        // Taken before Show clears the colour, which would otherwise be lost as the fade's target.
        _bgStartColor = bg->color();
    }
    if (const Engine::RectTransform* group = _group.Get())
    {
        _startY = group->anchoredPosition().y;
    }
}

void UpgradesPanel::KillAnimations()
{
    _bgTween.Kill();
    _groupTween.Kill();
    // Left alive, this call would switch off a panel that was reopened within its delay.
    _hideCall.Kill();
}
