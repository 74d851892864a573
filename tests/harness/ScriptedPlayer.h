#pragma once

// A simple player for whole-level runs (end-to-end tests and the frame benchmark): it taps the start screen
// once the hero is ready, then defends the base with the joystick: it walks up to the enemy nearest the base
// until it is within firing reach, backs away from one that comes too close, and waits in front of the base
// when no enemy is left. It takes no advertisement: a revive offer is declined as soon as its decline
// button has grown in.
// Only the game's own types: no test framework.

#include "app/Application.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/scene/SceneManager.h"
#include "flow/GameManager.h"
#include "flow/HeroSpawner.h"
#include "flow/Joystick.h"
#include "flow/ReviveOverlay.h"
#include "flow/StartScreen.h"
#include "simulation/EnemyComponents.h"

#include <glm/geometric.hpp>

class ScriptedPlayer
{
public:
    // How close the hero walks up to its enemy: inside the default aim distance, so it fires.
    static constexpr float kReach = 6.0f;
    // Closer than this the hero backs away, so melee enemies rarely catch it.
    static constexpr float kTooClose = 4.0f;
    // Where the hero waits when no enemy is about: in front of the base.
    static constexpr glm::vec3 kHome{0.0f, 0.0f, -5.0f};

    // One frame of play, before the frame runs.
    void Play(Engine::EntityManager& entities)
    {
        if (!_started)
        {
            Tap();
            return;
        }
        if (DeclineRevive())
        {
            return;
        }
        Steer(entities);
    }

    bool started() const { return _started; }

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

    // True while a revive offer is up; once its decline button is fully there, presses it.
    static bool DeclineRevive()
    {
        UI::ReviveOverlay* overlay = UI::ReviveOverlay::instance.Get();
        if (overlay == nullptr || !overlay->showing())
            return false;
        if (overlay->declineShown())
            overlay->Close();
        return true;
    }

    // Defends the base: walks up to the enemy nearest the base, stops within firing reach, and backs away
    // (towards home) from any enemy that comes too close.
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
        const float stopAt = anyEnemy ? kReach : 1.0f;
        joystick->input = glm::distance(target, heroPosition) > stopAt ? Stick(target - heroPosition) : glm::vec2(0.0f);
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

    bool _started = false;
};
