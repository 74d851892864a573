/*
 * Shows a row of pages by sliding the content's anchored x, and settles on one page when a drag
 * ends or GoToPage is called. Page i is centred at a scroll of -i × spacing, so the scroll runs
 * from 0 down to minus the last page times the spacing. Dragging, snapping and the initial
 * placement all write it through SetScroll. A drag kills the running snap first, so the two do not
 * compete for the position.
 */
#include "engine/ui/ScrollSnap.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine
{

namespace
{

// The pages in order: the content's children that have a rectangle.
std::vector<RectTransform*> Pages(const RectTransform* content)
{
    std::vector<RectTransform*> pages;
    if (content == nullptr)
    {
        return pages;
    }
    const Transform& parent = content->transform();
    for (int i = 0; i < parent.childCount(); ++i)
    {
        if (RectTransform* page = parent.GetChild(i)->gameObject().GetComponent<RectTransform>())
        {
            pages.push_back(page);
        }
    }
    return pages;
}

} // namespace

int ScrollSnap::pageCount() const
{
    return static_cast<int>(Pages(_content.Get()).size());
}

void ScrollSnap::GoToPage(int page)
{
    // Without content the page count is 0, so every page is refused here.
    if (page < 0 || page >= pageCount())
    {
        Log::Error("ScrollSnap on \"" + gameObject().name() + "\": page " + std::to_string(page) +
                   " is out of range (the list has " + std::to_string(pageCount()) + "); it stays on page " +
                   std::to_string(_currentPage));
        return;
    }
    // Children may have been added directly, or the viewport resized, since the last layout, so
    // pages are placed again before scrolling to one.
    LayoutPages();
    SnapTo(page);
}

RectTransform* ScrollSnap::AddPage(GameObject& page)
{
    RectTransform* content = _content.Get();
    if (content == nullptr)
    {
        Log::Error("ScrollSnap on \"" + gameObject().name() + "\": cannot add page \"" + page.name() +
                   "\": the list has no content");
        return nullptr;
    }
    page.transform().SetParent(&content->transform(), false);
    RectTransform* rect = page.GetComponent<RectTransform>();
    if (rect == nullptr)
    {
        // Pages skips children without a rectangle, so the new page needs one before the layout
        // below.
        rect = page.AddComponent<RectTransform>();
    }
    LayoutPages();
    return rect;
}

void ScrollSnap::OnBeginDrag(const PointerEventData& /*eventData*/)
{
    _snap.Kill();
}

void ScrollSnap::OnDrag(const PointerEventData& eventData)
{
    const RectTransform* content = _content.Get();
    if (content == nullptr)
    {
        return;
    }
    const float pixelsPerUnit = content->pixelsPerUnit().x;
    // A content scaled to nothing would make the division below meaningless.
    if (pixelsPerUnit <= 0.0f)
    {
        return;
    }
    const float lastPage = static_cast<float>(std::max(pageCount() - 1, 0));
    // The pointer's delta is in screen pixels and the scroll in units. At 2 pixels per unit a 30
    // pixel move scrolls 15 units; with three pages 1080 apart the scroll stays between -2160 and
    // 0.
    SetScroll(std::clamp(Scroll() + eventData.delta.x / pixelsPerUnit, -lastPage * Spacing(), 0.0f));
}

void ScrollSnap::OnEndDrag(const PointerEventData& /*eventData*/)
{
    SnapTo(NearestPage());
}

void ScrollSnap::Start()
{
    if (!_content)
    {
        Log::Error("ScrollSnap on \"" + gameObject().name() + "\" has no content; it shows no pages");
        return;
    }
    LayoutPages();
    // Jumps to the starting page with no tween and no onPageChanged.
    SetScroll(-static_cast<float>(_currentPage) * Spacing());
}

float ScrollSnap::Spacing() const
{
    // A spacing of zero or less means one viewport width per page, taken from this object's own
    // rectangle.
    if (_pageSpacing > 0.0f)
    {
        return _pageSpacing;
    }
    const RectTransform* viewport = gameObject().GetComponent<RectTransform>();
    return viewport != nullptr ? viewport->rectSize().x : 0.0f;
}

float ScrollSnap::Scroll() const
{
    const RectTransform* content = _content.Get();
    return content != nullptr ? content->anchoredPosition().x : 0.0f;
}

void ScrollSnap::SetScroll(float x)
{
    if (RectTransform* content = _content.Get())
    {
        content->SetAnchoredPosition({x, 0.0f});
    }
}

void ScrollSnap::LayoutPages()
{
    RectTransform* content = _content.Get();
    if (content == nullptr)
    {
        return;
    }
    // Stretches the content over its parent with a central pivot, so pages anchored to its centre
    // line up with the parent's centre. Its anchoredPosition is left alone, which keeps the
    // current scroll.
    content->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    content->SetPivot(glm::vec2(0.5f));
    content->SetSizeDelta(glm::vec2(0.0f));
    const float spacing = Spacing();
    const std::vector<RectTransform*> pages = Pages(content);
    for (size_t i = 0; i < pages.size(); ++i)
    {
        pages[i]->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
        pages[i]->SetPivot(glm::vec2(0.5f));
        pages[i]->SetAnchoredPosition({static_cast<float>(i) * spacing, 0.0f});
    }
}

int ScrollSnap::NearestPage() const
{
    const float spacing = Spacing();
    if (spacing <= 0.0f)
    {
        return 0;
    }
    // With a spacing of 1080, a scroll of -1500 gives 1.39 and page 1, while -1700 gives 1.57 and
    // page 2. An exact half goes to the later page.
    const int nearest = static_cast<int>(std::lround(-Scroll() / spacing));
    return std::clamp(nearest, 0, std::max(pageCount() - 1, 0));
}

void ScrollSnap::SnapTo(int page)
{
    _snap.Kill();
    const float target = -static_cast<float>(page) * Spacing();
    if (_snapDuration > 0.0f)
    {
        // The start value is read through a copied Ref that may have become empty, while the
        // setter uses this component; the tween is therefore owned by the component's destroy
        // token.
        _snap = Tween::To([content = _content] { return content ? content->anchoredPosition().x : 0.0f; },
                          [this](float x) { SetScroll(x); }, target, _snapDuration)
                    .SetUpdate(true)
                    .SetOwner(DestroyCancellationToken());
    }
    else
    {
        SetScroll(target);
    }
    // Listeners are told when the target is chosen, not when the tween arrives, and only if the
    // page differs. Falling back to the same page after a short drag raises nothing. The field is
    // updated first, so a listener sees the new page.
    if (page != _currentPage)
    {
        _currentPage = page;
        onPageChanged.Invoke(page);
    }
}

} // namespace Engine
