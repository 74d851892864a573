/*
 * Finds the graphics under a screen point by walking each root canvas in draw order, collecting
 * hits, and reversing the list so the top-most comes first. Blocking groups above a canvas are
 * checked once before the walk; those inside it are checked object by object, and one that lets
 * pointers through cuts off its whole branch.
 */
#include "engine/ui/Raycaster.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine
{

namespace
{

// Looks at this object alone, since the walk has already passed its ancestors.
bool OwnGroupsBlockNothing(const GameObject& object)
{
    const auto groups = object.GetComponents<CanvasGroup>();
    return std::ranges::none_of(groups, [](const CanvasGroup* g) { return g->enabled() && !g->blocksRaycasts(); });
}

bool IsHit(const Graphic& graphic, glm::vec2 point)
{
    if (!graphic.isActiveAndEnabled() || !graphic.raycastTarget())
    {
        return false;
    }
    const RectTransform* rect = graphic.rectTransform();
    return rect != nullptr && rect->ScreenRect().Contains(point);
}

// Walks a canvas's hierarchy in draw order and appends the hits, so the last one appended is the top-most.
void CollectHits(const GameObject& object, Canvas& canvas, glm::vec2 point, std::vector<RaycastHit>& hits)
{
    // The object's own active flag is enough, because an inactive parent has already ended the
    // walk above it.
    if (!object.activeSelf() || !OwnGroupsBlockNothing(object))
    {
        return;
    }
    // An object's graphics go in before its children's, which puts the children on top after the
    // reversal.
    for (Graphic* graphic : object.GetComponents<Graphic>())
    {
        if (IsHit(*graphic, point))
        {
            hits.push_back(RaycastHit{graphic, &canvas});
        }
    }
    const Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i)
    {
        CollectHits(transform.GetChild(i)->gameObject(), canvas, point, hits);
    }
}

} // namespace

std::vector<RaycastHit> Raycaster::RaycastAll(glm::vec2 screenPoint)
{
    std::vector<RaycastHit> hits;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder())
    {
        // Groups above the canvas count too; inside it each object checks its own.
        if (CanvasGroup::AllowsRaycasts(canvas->gameObject()))
        {
            CollectHits(canvas->gameObject(), *canvas, screenPoint, hits);
        }
    }
    // A parent with children A and B is collected as parent, A, B and returned as B, A, parent.
    std::ranges::reverse(hits);
    return hits;
}

Graphic* Raycaster::RaycastTop(glm::vec2 screenPoint)
{
    const std::vector<RaycastHit> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().graphic;
}

} // namespace Engine
