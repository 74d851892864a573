/*
 * Combines the canvas groups at and above an object into one answer: a product of alphas, or a yes
 * or no for interaction and raycasts. The three queries share one walk from the object up to the
 * root, which skips disabled groups and ends at the first group that fails the test.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Engine
{

namespace
{

// Whether `test` holds for every enabled group on `object` and its ancestors, nearest first; stops at the first
// that fails.
template <typename Test>
bool EveryGroupAbove(const GameObject& object, Test&& test)
{
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent())
    {
        for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>())
        {
            if (group->enabled() && !test(*group))
            {
                return false;
            }
        }
    }
    return true;
}

} // namespace

void CanvasGroup::SetAlpha(float alpha)
{
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::GroupAlpha(const GameObject& object)
{
    float product = 1.0f;
    // The test returns true for each group, so the walk runs to the root. Two groups at 0.5 give
    // 0.25; no groups give 1.
    EveryGroupAbove(object,
                    [&](const CanvasGroup& group)
                    {
                        product *= group.alpha();
                        return true;
                    });
    return product;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object)
{
    return EveryGroupAbove(object, [](const CanvasGroup& group) { return group.interactable(); });
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object)
{
    return EveryGroupAbove(object, [](const CanvasGroup& group) { return group.blocksRaycasts(); });
}

} // namespace Engine
