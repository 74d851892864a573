#pragma once

// A player of the whole game for whole-level runs (end-to-end tests and the frame benchmark). It taps the
// start screen once the hero is ready, then plays with the joystick as a careful player would:
//  - it backs away from an enemy that comes too close, so melee enemies rarely catch it;
//  - it picks up the coins lying about when no enemy is near;
//  - it walks into a shop zone it can pay for when the way is clear, and stands there until the zone is paid;
//  - it picks an upgrade card when the cards are up (a new gun first, then damage and fire rate);
//  - it takes every bonus offered on a button (the coin magnet, the nuke, the heal) for its advertisement, and
//    walks into a bonus zone on the ground when the way is clear;
//  - it takes the revive offer once (the rewarded advertisement runs out its seconds), and declines any later one;
//  - otherwise it defends the base: it walks up to the enemy nearest the base until it is within firing
//    reach, and waits in front of the base when no enemy is left.
// Each habit can be switched off, so a test can play the simpler player it needs.
// Only the game's own types: no test framework.

#include "app/Application.h"
#include "building/BaseBonus.h"
#include "building/BonusManager.h"
#include "building/GeneralShop.h"
#include "building/ShopZoneController.h"
#include "building/StandingBonusZoneController.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "flow/GameManager.h"
#include "flow/HeroSpawner.h"
#include "flow/Joystick.h"
#include "flow/LevelManager.h"
#include "flow/ReviveOverlay.h"
#include "flow/StartScreen.h"
#include "flow/UpgradeCard.h"
#include "flow/UpgradesPanel.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"
#include "simulation/state/SaveFile.h"

#include <glm/geometric.hpp>

#include <array>
#include <optional>
#include <vector>

class ScriptedPlayer
{
public:
    // How close the hero walks up to its enemy: inside the default aim distance, so it fires.
    static constexpr float kReach = 6.0f;
    // Closer than this the hero backs away, so melee enemies rarely catch it.
    static constexpr float kTooClose = 4.0f;
    // Coins and shop zones are gone for only while no enemy is within this of the hero.
    static constexpr float kClearAround = 5.0f;
    // Coins lying farther than this from the hero are left for later.
    static constexpr float kCoinSearch = 12.0f;
    // Within this of a zone's middle the hero stands still and pays (the zones' triggers are 2.6 m wide).
    static constexpr float kInZone = 0.5f;
    // Frames of chasing coins without bringing one in after which the hero leaves them for kCoinRestFrames.
    static constexpr int kCoinChaseFrames = 300;
    static constexpr int kCoinRestFrames = 900;
    // Frames (the harness plays 30 to 60 a second) without a kill after which the hero closes in on its target.
    static constexpr int kStallFrames = 600;
    // Frames the revive's advertisement is given to pay out: its seconds at up to 60 frames a second, and more.
    static constexpr int kReviveWaitFrames = 60 * 8;
    // Where the hero waits when no enemy is about: in front of the base.
    static constexpr glm::vec3 kHome{0.0f, 0.0f, -5.0f};

    struct Habits
    {
        bool collectCoins = true;
        bool buyInShops = true;
        bool pickCards = true;
        bool reviveOnce = true;
        bool takeBonuses = true;
    };

    ScriptedPlayer() = default;
    explicit ScriptedPlayer(Habits habits) : _habits(habits) {}

    // One frame of play, before the frame runs.
    void Play(Engine::EntityManager& entities)
    {
        if (!_started)
        {
            Tap();
            return;
        }
        if (PickCard())
        {
            return;
        }
        if (AnswerRevive())
        {
            return;
        }
        TakeOfferedBonus();
        Steer(entities);
    }

    bool started() const { return _started; }
    // What the player did in the level so far.
    int cardsPicked() const { return _cardsPicked; }
    int bonusesTaken() const { return _bonusesTaken; }
    bool revived() const { return _reviveAsked; }

    // Plays frames of `frameSeconds` until the start screen is tapped; false when it never was.
    bool PlayUntilStarted(Application& app, float frameSeconds, int maxFrames)
    {
        for (int frame = 0; frame < maxFrames && !_started; ++frame)
        {
            Play(app.world().Entities());
            app.Step(frameSeconds);
        }
        return _started;
    }

    struct Run
    {
        bool decided = false;
        float seconds = 0.0f; // game time played since the start tap
    };

    // Plays frames of `frameSeconds` until the level is won or lost, or `maxFrames` have passed.
    Run PlayUntilDecided(Application& app, float frameSeconds, int maxFrames)
    {
        Run run;
        for (int frame = 0; frame < maxFrames && !run.decided; ++frame)
        {
            Play(app.world().Entities());
            app.Step(frameSeconds);
            run.seconds += _started ? frameSeconds : 0.0f;
            const Managers::GameManager* game = Managers::GameManager::instance.Get();
            run.decided = game != nullptr && game->finish();
        }
        return run;
    }

private:
    void Tap()
    {
        if (!Managers::HeroSpawner::Ready())
            return;
        if (StartScreen* start = Engine::SceneManager::FindObjectOfType<StartScreen>())
        {
            start->StartGame();
            _started = true;
        }
    }

    // While the cards are up, clicks the one it likes best: a new gun, then damage, fire rate, piercing.
    bool PickCard()
    {
        UpgradesPanel* panel = Engine::SceneManager::FindObjectOfType<UpgradesPanel>();
        if (panel == nullptr || panel->hiding())
            return false;
        const std::vector<UpgradeCard*> cards = panel->gameObject().GetComponentsInChildren<UpgradeCard>();
        if (cards.empty())
            return false;
        if (!_habits.pickCards)
            return true; // a player who never picks is stuck with the panel: the game stays stopped
        static constexpr std::array kLiked{UpgradeType::weapon, UpgradeType::damage, UpgradeType::fireRate,
                                           UpgradeType::hitAmount, UpgradeType::shootDistance};
        UpgradeCard* best = cards.front();
        size_t bestRank = kLiked.size();
        for (UpgradeCard* card : cards)
        {
            for (size_t rank = 0; rank < bestRank && card->settings() != nullptr; ++rank)
            {
                if (card->settings()->type == kLiked[rank])
                {
                    best = card;
                    bestRank = rank;
                }
            }
        }
        best->Click();
        ++_cardsPicked;
        return true;
    }

    // True while a revive offer is up: the first offer is taken (once) and left alone while its advertisement
    // runs; any later one is declined as soon as its decline button has grown in.
    bool AnswerRevive()
    {
        UI::ReviveOverlay* overlay = UI::ReviveOverlay::instance.Get();
        if (overlay == nullptr || !overlay->showing())
        {
            _reviveOver = _reviveAsked;
            return false;
        }
        if (_habits.reviveOnce && !_reviveAsked)
        {
            _reviveAsked = true;
            overlay->Revive();
            return true;
        }
        // An advertisement that never pays out (no advertisement service, a failed request) ends the wait.
        if (_reviveAsked && !_reviveOver && ++_reviveWaitFrames > kReviveWaitFrames)
        {
            _reviveOver = true;
        }
        if ((!_reviveAsked || _reviveOver) && overlay->declineShown())
        {
            overlay->Close();
        }
        return true;
    }

    // Presses the first bonus button that is up, once its last press has had the time to pay out (its
    // advertisement runs some seconds of real time, and the button stays up until it has).
    void TakeOfferedBonus()
    {
        const BonusManager* manager = BonusManager::instance.Get();
        if (!_habits.takeBonuses || manager == nullptr || ++_bonusWaitFrames < kReviveWaitFrames)
            return;
        std::vector<UI::BaseBonus*> offered;
        for (const BonusManager::Bonus& entry : manager->bonuses())
        {
            offered.push_back(entry.bonus.Get());
        }
        offered.push_back(manager->heal().bonus.Get());
        for (UI::BaseBonus* bonus : offered)
        {
            if (bonus != nullptr && bonus->gameObject().activeInHierarchy())
            {
                bonus->OnClick();
                ++_bonusesTaken;
                _bonusWaitFrames = 0;
                return;
            }
        }
    }

    // A bonus zone on the ground that is offered now; nullptr when none.
    static StandingBonusZoneController* OfferedBonusZone()
    {
        const Managers::GameManager* game = Managers::GameManager::instance.Get();
        const Managers::LevelManager* level = game != nullptr ? game->Level() : nullptr;
        if (level == nullptr)
            return nullptr;
        for (StandingBonusZoneController* zone :
             level->gameObject().GetComponentsInChildren<StandingBonusZoneController>())
        {
            if (zone->activated())
                return zone;
        }
        return nullptr;
    }

    // The zone of the level that the hero pays into now: its own upgrades whenever it can (firepower keeps
    // up with the waves); another zone, the cheapest to finish, only with the coins left over beyond what the
    // hero's next upgrade costs (or once those are sold out); nullptr when none.
    static ShopZoneController* AffordableZone()
    {
        const Managers::GameManager* game = Managers::GameManager::instance.Get();
        const Managers::LevelManager* level = game != nullptr ? game->Level() : nullptr;
        if (level == nullptr)
            return nullptr;
        // Every zone of the level, the defences' and the defenders' too, not only those its list names.
        const std::vector<ShopZoneController*> zones =
            level->gameObject().GetComponentsInChildren<ShopZoneController>();
        const int coins = SaveFile::instance().bottles;
        int32_t heroNext = 0;
        for (ShopZoneController* zone : zones)
        {
            if (zone->gameObject().GetComponent<GeneralShop>() != nullptr && zone->GetNextRemaining() > 0)
            {
                if (zone->GetNextRemaining() <= coins)
                    return zone;
                heroNext = zone->GetNextRemaining();
            }
        }
        ShopZoneController* cheapest = nullptr;
        int32_t cheapestRemaining = 0;
        for (ShopZoneController* zone : zones)
        {
            const int32_t remaining = zone->GetNextRemaining();
            if (remaining <= 0 || remaining + heroNext > coins)
                continue;
            if (cheapest == nullptr || remaining < cheapestRemaining)
            {
                cheapest = zone;
                cheapestRemaining = remaining;
            }
        }
        return cheapest;
    }

    // Defends the base, collects and shops (see the class comment).
    void Steer(Engine::EntityManager& entities)
    {
        Joystick* joystick = Joystick::instance.Get();
        const Managers::HeroSpawner* spawner = Managers::HeroSpawner::instance.Get();
        if (joystick == nullptr || spawner == nullptr)
            return;
        const Engine::Translation* hero = entities.TryGet<Engine::Translation>(spawner->player());
        if (hero == nullptr)
        {
            joystick->input = glm::vec2(0.0f);
            return;
        }
        const glm::vec3 heroPosition = Flat(hero->Value);
        bool anyEnemy = false;
        glm::vec3 target = kHome;
        glm::vec3 closest = kHome;
        float nearestToBase = 1e9f;
        float nearestToHero = 1e9f;
        entities.CreateQuery<const Enemies::EnemyData, const Engine::Translation>().ForEach(
            [&](const Engine::Translation& enemy)
            {
                const glm::vec3 position = Flat(enemy.Value);
                anyEnemy = true;
                if (float toBase = glm::length(position); toBase < nearestToBase)
                {
                    nearestToBase = toBase;
                    target = position;
                }
                if (float toHero = glm::distance(position, heroPosition); toHero < nearestToHero)
                {
                    nearestToHero = toHero;
                    closest = position;
                }
            });
        if (anyEnemy && nearestToHero < kTooClose)
        {
            const glm::vec3 away = Direction(closest, heroPosition) + 0.5f * Direction(heroPosition, kHome);
            joystick->input = Stick(away);
            return;
        }
        // An enemy behind an obstacle takes no bullet from firing reach, and one far from the base takes none
        // while the hero runs errands: when the enemies stop dying, the hero leaves its errands and walks right
        // up to its target.
        const int enemiesLeft = CountEnemies(entities);
        _stalledFrames = anyEnemy && enemiesLeft >= _enemiesSeen ? _stalledFrames + 1 : 0;
        _enemiesSeen = enemiesLeft;
        const bool stalled = _stalledFrames > kStallFrames;
        const bool clear = !stalled && (!anyEnemy || nearestToHero > kClearAround);
        if (clear && _habits.buyInShops)
        {
            if (ShopZoneController* zone = AffordableZone())
            {
                const glm::vec3 middle = Flat(zone->transform().position());
                if (glm::distance(middle, heroPosition) > kInZone)
                {
                    joystick->input = Stick(middle - heroPosition);
                }
                else
                {
                    // Paying: the hero stays until the zone took its price (the next one is then out of reach).
                    joystick->input = glm::vec2(0.0f);
                }
                return;
            }
        }
        if (clear && _habits.takeBonuses)
        {
            if (const StandingBonusZoneController* zone = OfferedBonusZone())
            {
                const glm::vec3 middle = Flat(zone->transform().position());
                joystick->input =
                    glm::distance(middle, heroPosition) > kInZone ? Stick(middle - heroPosition) : glm::vec2(0.0f);
                return;
            }
        }
        if (clear && _habits.collectCoins && CoinsWorthChasing(entities))
        {
            if (const auto coin = NearestCoin(entities, heroPosition))
            {
                ++_coinChaseFrames;
                joystick->input = Stick(*coin - heroPosition);
                return;
            }
        }
        const float stopAt = !anyEnemy ? 1.0f : stalled ? kTooClose : kReach;
        joystick->input = glm::distance(target, heroPosition) > stopAt ? Stick(target - heroPosition) : glm::vec2(0.0f);
    }

    // Coins can come to rest where the hero cannot walk (under the base, behind a wall): when chasing them
    // has brought none in for a while, the hero leaves the coins alone for a while and plays on.
    bool CoinsWorthChasing(Engine::EntityManager& entities)
    {
        if (_coinRestFrames > 0)
        {
            --_coinRestFrames;
            return false;
        }
        const int lying =
            static_cast<int>(entities.CreateQuery<const SharedECS::Components::CollectiblesData>().Count());
        if (lying < _coinsSeen)
        {
            _coinChaseFrames = 0;
        }
        _coinsSeen = lying;
        if (_coinChaseFrames > kCoinChaseFrames)
        {
            _coinChaseFrames = 0;
            _coinRestFrames = kCoinRestFrames;
            return false;
        }
        return true;
    }

    static int CountEnemies(Engine::EntityManager& entities)
    {
        return static_cast<int>(entities.CreateQuery<const Enemies::EnemyData>().Count());
    }

    // The coin on the ground nearest the hero, within the search distance.
    static std::optional<glm::vec3> NearestCoin(Engine::EntityManager& entities, glm::vec3 heroPosition)
    {
        std::optional<glm::vec3> nearest;
        float nearestDistance = kCoinSearch;
        entities.CreateQuery<const SharedECS::Components::CollectiblesData, const Engine::Translation>().ForEach(
            [&](const SharedECS::Components::CollectiblesData& coin, const Engine::Translation& at)
            {
                if (coin.state != CollectibleState::notCollected)
                    return;
                const glm::vec3 position = Flat(at.Value);
                if (const float distance = glm::distance(position, heroPosition); distance < nearestDistance)
                {
                    nearestDistance = distance;
                    nearest = position;
                }
            });
        return nearest;
    }

    static glm::vec3 Flat(glm::vec3 v) { return glm::vec3(v.x, 0.0f, v.z); }

    static glm::vec3 Direction(glm::vec3 from, glm::vec3 to)
    {
        const glm::vec3 offset = to - from;
        const float length = glm::length(offset);
        return length > 0.0f ? offset / length : glm::vec3(0.0f);
    }

    static glm::vec2 Stick(glm::vec3 direction)
    {
        const glm::vec3 unit = Direction(glm::vec3(0.0f), direction);
        return glm::vec2(unit.x, unit.z);
    }

    Habits _habits;
    bool _started = false;
    bool _reviveAsked = false;
    bool _reviveOver = false;
    int _reviveWaitFrames = 0;
    int _cardsPicked = 0;
    int _bonusesTaken = 0;
    int _bonusWaitFrames = kReviveWaitFrames;
    int _enemiesSeen = 0;
    int _stalledFrames = 0;
    int _coinsSeen = 0;
    int _coinChaseFrames = 0;
    int _coinRestFrames = 0;
};
