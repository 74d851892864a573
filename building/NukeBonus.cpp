/*
 * Picks one landing point at random when the button's reward arrives and moves a new nuke drop
 * there. The points come from the level's NukePoints instance, and a missing instance is handled
 * like an empty list.
 */
#include "building/NukeBonus.h"

#include "building/NukePoints.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

#include <vector>

namespace UI
{

void NukeBonus::OnRvWatched()
{
    BaseBonus::OnRvWatched();
    const NukePoints* points = NukePoints::Instance.Get();
    std::vector<glm::vec3> landings;
    if (points != nullptr)
    {
        for (const Engine::Ref<Engine::Transform>& point : points->GetPoints())
        {
            // Points that no longer exist are left out, so the draw below chooses among live ones.
            if (const Engine::Transform* live = point.Get())
            {
                landings.push_back(live->position());
            }
        }
    }
    if (landings.empty())
    {
        Engine::Log::Error(Engine::Format("NukeBonus on \"{0}\": the level has no nuke landing point "
                                          "(NukePoints); no nuke is dropped",
                                          {gameObject().name()}));
        return;
    }
    // The early return guarantees at least one entry, so the range is never empty.
    const int index = Engine::GlobalRandom::Range(0, static_cast<int>(landings.size()));
    if (Engine::GameObject* drop = Engine::Instantiate(_nukeDrop))
    {
        drop->transform().SetPosition(landings[static_cast<size_t>(index)]);
    }
}

} // namespace UI
