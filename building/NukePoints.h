#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <utility>
#include <vector>

// The level's nuke landing points, placed above the ground. A level that offers the nuke names at least one.
class NukePoints final : public Engine::Behaviour
{
public:
    // The level's landing points, set when it wakes; empty once it is destroyed.
    static inline Engine::Ref<NukePoints> Instance;

    OUTPOST_FIELDS(NukePoints, OUTPOST_FIELD(_points, Engine::NonEmpty()));

    const std::vector<Engine::Ref<Engine::Transform>>& GetPoints() const { return _points; }
    // Test-only: the landing points of a level built in code.
    void SetPointsForTests(std::vector<Engine::Ref<Engine::Transform>> points) { _points = std::move(points); }

protected:
    void Awake() override { Instance = this; }
    void OnDestroy() override
    {
        if (Instance.Get() == this)
        {
            Instance = nullptr;
        }
    }

private:
    std::vector<Engine::Ref<Engine::Transform>> _points;
};
