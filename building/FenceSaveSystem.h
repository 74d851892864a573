#pragma once

#include "engine/ecs/System.h"

#include <mutex>
#include <vector>

// Every 3 s of world time, writes the numbers of the standing fences (health above 0) into the attempt's
// save record, so an interrupted attempt resumes with the same fences standing. Nothing once the level is
// decided: the decided attempt's record has been replaced by a fresh one, which must stay empty. The file
// itself is written at the save points; this only keeps the record current.
class FenceSaveSystem final : public Engine::System
{
public:
    static constexpr double kSaveInterval = 3.0;

    // Collects the standing fences' numbers. Appends may come from several threads at once; each is taken
    // under the lock, so no standing fence is lost.
    class Gather
    {
    public:
        Gather() { _indices.reserve(32); }
        void Append(int index);
        // The list once every append has finished.
        std::vector<int> Take() { return std::move(_indices); }

    private:
        std::mutex _lock;
        std::vector<int> _indices;
    };

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _fences = nullptr;
    // World time of the last save; kept across scene reloads, as the world is.
    double _lastUpdateTime = 0.0;
};
