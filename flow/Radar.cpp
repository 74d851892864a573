/*
 * Moves the markers of the HUD's radar: Update places the hero's from its offset to the base,
 * while SetWave starts a corner's marker and a tween carries it. Awake registers the radar with
 * EnemySpawnManager and records where the corner markers start, which SetWave relies on. The
 * moving flag, set by SetWave and cleared by EndMove, keeps a corner to one journey at a time.
 */
#include "flow/Radar.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiTween.h"
#include "flow/GameManager.h"
#include "flow/HeroSpawner.h"
#include "simulation/EnemySpawnManager.h"
#include "simulation/state/SaveFile.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace
{

// A move this short or shorter is over at once.
constexpr float kLeadSeconds = 1.0f;

void SetShown(const Engine::Ref<Engine::RectTransform>& rect, bool shown)
{
    if (Engine::RectTransform* live = rect.Get())
    {
        live->gameObject().SetActive(shown);
    }
}

} // namespace

glm::vec2 Radar::PlayerDotPosition(glm::vec3 offset, float playerBaseRadius, float radarRadius)
{
    // With radii 20 and 100, an offset of (0, 0, 10) gives (50, 0), and (40, 0, 0) is capped at 20
    // and gives (0, -100). Height counts towards the distance but not the direction.
    const float dist = std::min(glm::length(offset), playerBaseRadius);
    const glm::vec2 turned{offset.z, -offset.x};
    const float turnedLength = glm::length(turned);
    // Normalising the zero vector would give NaN; straight above or below the base is the centre.
    const glm::vec2 dir = turnedLength > 0.0f ? turned / turnedLength : glm::vec2(0.0f);
    return dir * dist / playerBaseRadius * radarRadius;
}

void Radar::Awake()
{
    Enemies::SpawnSystem::EnemySpawnManager::radar = this;
    if (!SaveFile::instance().radar)
    {
        gameObject().SetActive(false);
    }
    for (DotData& data : _dots)
    {
        if (Engine::RectTransform* dot = data.dot.Get())
        {
            // Read before any journey moves the marker, since SetWave puts it back here each time.
            data.startPos = dot->anchoredPosition();
        }
        SetShown(data.dot, false);
    }
}

void Radar::OnDestroy()
{
    // A radar that registered itself later keeps its place.
    if (Enemies::SpawnSystem::EnemySpawnManager::radar.Get() == this)
    {
        Enemies::SpawnSystem::EnemySpawnManager::radar = nullptr;
    }
}

void Radar::Update()
{
    const Managers::HeroSpawner* heroes = Managers::HeroSpawner::instance.Get();
    const Managers::GameManager* game = Managers::GameManager::instance.Get();
    // Until the hero is ready, and once the game is finished, the marker stays where it was last
    // put.
    if (heroes == nullptr || !heroes->initialized() || (game != nullptr && game->finish()))
    {
        return;
    }
    const Engine::Transform* hero = heroes->playerTransform();
    Engine::RectTransform* playerDot = _playerDot.Get();
    const Managers::LevelManager* level = game != nullptr ? game->Level() : nullptr;
    if (hero == nullptr || playerDot == nullptr || level == nullptr)
    {
        return;
    }
    playerDot->SetAnchoredPosition(
        PlayerDotPosition(hero->position() - level->BasePos(), _playerBaseRadius, _radarRadius));
}

void Radar::SetWave(EnemySpawnerPosition corner, float seconds)
{
    const auto found =
        std::find_if(_dots.begin(), _dots.end(), [corner](const DotData& data) { return data.type == corner; });
    if (found == _dots.end() || found->moving)
    {
        return;
    }
    DotData& data = *found;
    Engine::RectTransform* dot = data.dot.Get();
    const Engine::RectTransform* target = data.target.Get();
    if (dot == nullptr || target == nullptr)
    {
        return;
    }
    dot->SetAnchoredPosition(data.startPos);
    data.moving = true;
    dot->gameObject().SetActive(true);
    // 10 seconds give a 9 second journey; 1 or less puts the marker on its target and hides it
    // within this call.
    const float duration = seconds - kLeadSeconds;
    if (duration <= 0.0f)
    {
        dot->SetAnchoredPosition(target->anchoredPosition());
        EndMove(data);
        return;
    }
    // The callback keeps an index because a reference into _dots would dangle if the vector
    // reallocated during the journey.
    const size_t index = static_cast<size_t>(found - _dots.begin());
    Engine::UiTween::AnchoredMove(*dot, target->anchoredPosition(), duration)
        .SetOwner(DestroyCancellationToken())
        .OnComplete([this, index] { EndMove(_dots[index]); });
}

void Radar::EndMove(DotData& data)
{
    data.moving = false;
    SetShown(data.dot, false);
}
