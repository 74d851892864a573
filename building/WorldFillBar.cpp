#include "building/WorldFillBar.h"

#include <algorithm>

namespace
{

// An empty bar keeps a sliver of width: a model scaled to nothing would have no normals to light it by.
constexpr float kMinimumWidth = 0.001f;

} // namespace

void WorldFillBar::Awake()
{
    SetFillMethod(Engine::FillMethod::Horizontal);
    SetFillAmount(_fill);
    Apply();
    SetLateUpdateWanted(false);
}

void WorldFillBar::LateUpdate()
{
    Apply();
    SetLateUpdateWanted(false);
}

void WorldFillBar::OnFillAmountChanged()
{
    // Shown in the coming LateUpdate, as before: the bar moves at the same point of the frame.
    SetLateUpdateWanted(true);
}

void WorldFillBar::Apply()
{
    // Most bars stand still most frames: only a new width touches the bar.
    const float width = std::max(fillAmount(), kMinimumWidth);
    if (_shownWidth == width)
    {
        return;
    }
    Engine::Transform* bar = _bar.Get();
    if (bar == nullptr)
    {
        return;
    }
    _shownWidth = width;
    glm::vec3 scale = bar->localScale();
    scale.x = width;
    bar->SetLocalScale(scale);
    glm::vec3 position = bar->localPosition();
    position.x = -0.5f * _length * (1.0f - width);
    bar->SetLocalPosition(position);
}
