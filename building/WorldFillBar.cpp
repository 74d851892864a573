#include "building/WorldFillBar.h"

#include <algorithm>

namespace
{

// An empty bar keeps a sliver of width: a model scaled to nothing would have no normals to light it by.
constexpr float kMinimumWidth = 0.001f;
// A bar under fire changes every few frames; one that has been still this long leaves the walk. Leaving and
// joining again costs more than the few frames' look at an unchanged fill.
constexpr int kStillFramesToRest = 30;

} // namespace

void WorldFillBar::Awake()
{
    SetFillMethod(Engine::FillMethod::Horizontal);
    SetFillAmount(_fill);
    Apply();
    Rest();
}

void WorldFillBar::LateUpdate()
{
    if (Apply())
    {
        _stillFrames = 0;
    }
    else if (++_stillFrames >= kStillFramesToRest)
    {
        Rest();
    }
}

void WorldFillBar::OnFillAmountChanged()
{
    // Shown in the coming LateUpdate, as before: the bar moves at the same point of the frame.
    if (!lateUpdateWanted())
    {
        _stillFrames = 0;
        SetLateUpdateWanted(true);
    }
}

void WorldFillBar::Rest()
{
    SetLateUpdateWanted(false);
}

bool WorldFillBar::Apply()
{
    // Most bars stand still most frames: only a new width touches the bar.
    const float width = std::max(fillAmount(), kMinimumWidth);
    if (_shownWidth == width)
    {
        return false;
    }
    Engine::Transform* bar = _bar.Get();
    if (bar == nullptr)
    {
        return false;
    }
    _shownWidth = width;
    glm::vec3 scale = bar->localScale();
    scale.x = width;
    bar->SetLocalScale(scale);
    glm::vec3 position = bar->localPosition();
    position.x = -0.5f * _length * (1.0f - width);
    bar->SetLocalPosition(position);
    return true;
}
