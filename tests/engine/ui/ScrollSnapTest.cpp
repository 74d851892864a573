/*
 * Drives a paged list with injected pointer input and direct calls, then checks where it comes to
 * rest and what it reports. The fixture builds four button pages 600 units apart and records page
 * changes, while the base fixture records clicks. Since the page shown at rest sits at the
 * screen's centre, the same point serves for starting drags and for tapping.
 */
#include "UiFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/ScrollSnap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{

// A 600-unit-wide viewport in the middle of the screen with four pages, each a button, on a paused game: the
// list has to work on real time.
class ScrollSnapList : public UiFixture
{
protected:
    static constexpr glm::vec2 kCentre{540, 960};

    void SetUp() override
    {
        UiFixture::SetUp();
        Build();
    }

    // Runs from SetUp and again after each Restart, which empties the clicks but not pageChanges,
    // so those are cleared here. It must return void because ASSERT_EQ leaves the function on
    // failure.
    void Build()
    {
        pageChanges.clear();
        Time::SetTimeScale(0.0f);
        GameObject* canvas = MakeCanvas("Canvas");
        RectTransform* viewport = MakeElement("Viewport", canvas, kCentre, {600, 400});
        viewport->gameObject().AddComponent<Image>();
        list = viewport->gameObject().AddComponent<ScrollSnap>();
        content = MakeElement("Content", &viewport->gameObject(), {0, 0}, {0, 0});
        list->SetContent(content);
        for (int i = 0; i < 4; ++i)
        {
            const std::string name = "Page" + std::to_string(i);
            Button* page = MakeButton(name, canvas, {0, 0}, {500, 300});
            ASSERT_EQ(list->AddPage(page->gameObject()), page->gameObject().GetComponent<RectTransform>());
        }
        list->onPageChanged.Add([this](int page) { pageChanges.push_back(page); });
    }

    // Twenty frames are a third of a second, within which a snap has to end exactly on its page,
    // as the positions are compared without tolerance.
    static void Settle()
    {
        for (int frame = 0; frame < 20; ++frame)
        {
            Step(1.0f / 60.0f);
        }
    }

    ScrollSnap* list = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> pageChanges;
};

TEST_F(ScrollSnapList, SettlesOnTheNearestPageAfterADrag)
{
    struct Row
    {
        const char* name;
        float dragX;
        int page;
    };
    // Pages turn at half the 600-unit spacing: -250 falls back and -350 goes on. -1000 is 1.67
    // pages, so page 2 is nearest, and -5000 is held at the last page.
    for (const Row& row : {
             Row{"under half a page: back", -250.0f, 0},
             Row{"over half a page: the next", -350.0f, 1},
             Row{"nearest of the pages passed", -1000.0f, 2},
             Row{"beyond the last page", -5000.0f, 3},
             Row{"backwards from the first", 300.0f, 0},
         })
    {
        SCOPED_TRACE(row.name);
        Restart();
        Build();
        // Press, move and release each get a frame of their own, so the list sees a drag in
        // progress before the release makes it choose a page.
        Input::InjectPointerDown(1, kCentre);
        Step();
        Input::InjectPointerMove(1, kCentre + glm::vec2(row.dragX, 0.0f));
        Step();
        Input::InjectPointerUp(1);
        Step();
        Settle();

        EXPECT_EQ(list->currentPage(), row.page);
        EXPECT_EQ(content->anchoredPosition().x, -600.0f * static_cast<float>(row.page));
        // A drag past several pages reports only the page it settles on, and returning to page 0
        // reports nothing.
        EXPECT_EQ(pageChanges, row.page == 0 ? std::vector<int>{} : std::vector<int>{row.page});
        EXPECT_THAT(clicks, IsEmpty()) << "a drag that starts on a page's button does not click it";
    }
}

TEST_F(ScrollSnapList, GoToPageSnapsThereAndItsButtonTakesTaps)
{
    Step();
    list->GoToPage(2);
    // The event comes from within GoToPage, before any frame has moved the content.
    EXPECT_THAT(pageChanges, ElementsAre(2));
    Settle();
    EXPECT_EQ(content->anchoredPosition().x, -1200.0f);

    Tap(kCentre);
    EXPECT_THAT(clicks, ElementsAre("Page2"));

    // Valid pages are 0 to 3, so 4 logs one error and leaves the current page alone.
    list->GoToPage(4);
    EXPECT_EQ(ErrorsContaining("page 4 is out of range (the list has 4); it stays on page 2"), 1);
    list->GoToPage(2);
    Settle();
    EXPECT_THAT(pageChanges, ElementsAre(2)) << "no change, no event";
    EXPECT_EQ(list->currentPage(), 2);
}

} // namespace
