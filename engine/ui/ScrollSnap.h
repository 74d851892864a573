#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace Engine
{

class GameObject;

// A horizontal list of pages that the player drags sideways and that snaps to the page nearest the centre when
// the drag ends. It sits on the viewport (a RectTransform with a raycast target, so drags anywhere on it reach
// the list); the pages are the children of its content rectangle, page 0 first.
//
// The list owns the layout: the content is stretched over the viewport and slides by its anchored x; page i is
// centred at i × pageSpacing from the content's centre (pageSpacing 0 means the viewport's width). Page p is
// centred in the viewport when the content's anchored x is −p × spacing. A drag moves the content with the
// pointer, kept between the first and the last page; buttons on the pages get no click once the drag begins.
//
// Snapping takes snapDuration seconds of real time, so the list works while the game is paused. The current
// page changes, and onPageChanged is raised with it, when a snap towards a different page starts.
//
// Content authors the content rectangle, the page spacing and the snap duration under their member names.
class ScrollSnap : public Behaviour, public IDragHandler
{
public:
    OUTPOST_FIELDS(ScrollSnap, OUTPOST_FIELD(_content), OUTPOST_FIELD(_pageSpacing, AtLeast(0)),
                   OUTPOST_FIELD(_snapDuration, AtLeast(0)));

    Event<int> onPageChanged;

    RectTransform* content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    float pageSpacing() const { return _pageSpacing; }
    void SetPageSpacing(float spacing) { _pageSpacing = spacing; }
    float snapDuration() const { return _snapDuration; }
    void SetSnapDuration(float seconds) { _snapDuration = seconds; }

    int pageCount() const;
    int currentPage() const { return _currentPage; }
    // Snaps to `page`; a page out of range is logged and ignored.
    void GoToPage(int page);
    // Moves `page` under the content as the last page and lays the pages out again; returns its rectangle
    // (added when it has none), or nullptr when the list has no content.
    RectTransform* AddPage(GameObject& page);

    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    float Spacing() const;
    float Scroll() const;
    void SetScroll(float x);
    void LayoutPages();
    int NearestPage() const;
    void SnapTo(int page);

    Ref<RectTransform> _content;
    float _pageSpacing = 0.0f;
    float _snapDuration = 0.25f;
    int _currentPage = 0;
    Tween _snap;
};

} // namespace Engine
