/*
 * Runs one timed offer button from activation to reward. Activate stores the offer and shows the
 * object, Update drains the timer and hides it at zero, and a tap logs the event and asks for the
 * advertisement. The tap itself neither hides the button nor stops the timer; only the
 * advertisement's callback leads to OnRvWatched.
 */
#include "building/BaseBonus.h"

#include "building/BonusManagerEntries.h"
#include "engine/core/ParamMap.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "sdk/TamberAnalytics.h"
#include "services/AdsManager.h"
#include "simulation/EnemySpawnManager.h"
#include "simulation/LevelLayout.h"
#include "simulation/LevelLink.h"
#include "simulation/state/SaveFile.h"
#include "simulation/state/StaticData.h"

namespace UI
{

namespace
{

// The wave number for analytics, or 0 when no level is being played or the level has no spawner,
// so a tap can still be logged.
int CurrentSubwave()
{
    const Managers::LevelLayout* level = SharedECS::LevelLink::Current().PlayedLayout();
    const Enemies::SpawnSystem::EnemySpawnManager* spawner = level != nullptr ? level->SpawnManager() : nullptr;
    return spawner != nullptr ? spawner->currentSubwave() : 0;
}

} // namespace

void BaseBonus::Awake()
{
    if (Engine::Button* button = _button.Get())
    {
        // The lambda holds a bare `this`, so the id is kept for OnDestroy to remove it; a button
        // outliving this object would otherwise call into freed memory.
        _clickListener = button->onClick.Add([this] { OnClick(); });
    }
}

void BaseBonus::OnDestroy()
{
    if (Engine::Button* button = _button.Get())
    {
        button->onClick.Remove(_clickListener);
    }
}

void BaseBonus::Activate(const Managers::BonusInfo& info, const BonusManagerBonus& bonus, float seconds)
{
    // The offer is stored before the object is shown, so nothing that runs on activation reads the
    // previous one.
    _startTime = seconds;
    _timer = seconds;
    _info = info;
    _eventName = bonus.eventName;
    gameObject().SetActive(true);
}

// Activated with 10 seconds, the fill stands at 0.6 after 4. A start of 0 hides the button on its
// first update, so a bonus meant to stay up has to override this.
void BaseBonus::Update()
{
    _timer -= Engine::Time::deltaTime();
    if (_timer <= 0.0f)
    {
        gameObject().SetActive(false);
    }
    // An offer of no time shows an empty fill rather than a division by zero.
    if (Engine::Image* fill = _fill.Get())
    {
        fill->SetFillAmount(_startTime > 0.0f ? _timer / _startTime : 0.0f);
    }
}

void BaseBonus::OnClick()
{
    Engine::ParamMap& analytics = StaticData::analytics();
    // The parameter map is shared, so it is emptied first; keys left from another event would be
    // sent with this one.
    analytics.clear();
    analytics["level_analytics"] = SaveFile::instance().analyticLevel;
    analytics["wave"] = CurrentSubwave();
    TamberAnalytics::LogEvent(_eventName, &analytics, false);
    // The reward may come after the button has gone (a level left while the advertisement ran): nothing then.
    AdsManager::ShowRv(_eventName,
                       [button = Engine::Ref<BaseBonus>(this)]
                       {
                           if (BaseBonus* live = button.Get())
                           {
                               live->OnRvWatched();
                           }
                       });
}

void BaseBonus::OnRvWatched()
{
    gameObject().SetActive(false);
}

} // namespace UI
