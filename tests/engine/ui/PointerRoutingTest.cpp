/*
 * Checks how pointer input finds its way to UI elements: which of several overlapping graphics
 * gets a tap, what switched-off elements let through, and in what order down, drag, up, click and
 * end-drag events arrive. Tests build canvases and buttons, inject raw pointer input and step a
 * frame so that it is routed. Buttons made by the fixture append their name to the shared `clicks`
 * list, while PointerRecorder writes the full event stream to a journal owned by the test.
 * Positions of nested elements are measured from the lower-left corner of their parent.
 */
#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Raycaster.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{

class PointerRouting : public UiFixture
{
protected:
    // A 400-unit square around (500, 500) with an image and a PointerRecorder writing to `journal`.
    GameObject& MakeRecorder(const std::string& name, std::vector<std::string>& journal);
};

std::string Vec(glm::vec2 v)
{
    // Drops the fraction, so that the journal holds short exact strings. The positions in these
    // tests are whole numbers.
    return "(" + std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)) + ")";
}

// Writes every pointer event it gets to a journal, with the pointer's position (or delta for drags).
class PointerRecorder : public Behaviour,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IDragHandler
{
public:
    // Not owned. It must be set before the first event arrives, because Note uses it without a
    // check.
    std::vector<std::string>* journal = nullptr;

    void OnPointerDown(const PointerEventData& e) override { Note("down" + Vec(e.position)); }
    void OnPointerUp(const PointerEventData& e) override { Note("up" + Vec(e.position)); }
    void OnPointerClick(const PointerEventData& e) override { Note("click" + Vec(e.position)); }
    void OnBeginDrag(const PointerEventData& e) override { Note("beginDrag" + Vec(e.position)); }
    void OnDrag(const PointerEventData& e) override { Note("drag" + Vec(e.delta)); }
    void OnEndDrag(const PointerEventData& e) override { Note("endDrag" + Vec(e.position)); }

private:
    void Note(const std::string& what) { journal->push_back(gameObject().name() + "." + what); }
};

GameObject& PointerRouting::MakeRecorder(const std::string& name, std::vector<std::string>& journal)
{
    // Each call makes its own canvas, and the pad covers 300 to 700 on both axes.
    GameObject& pad = MakeElement(name, MakeCanvas("Canvas"), {500, 500}, {400, 400})->gameObject();
    // The pointer hits the graphic, not the handler: without an image the pad would receive
    // nothing.
    pad.AddComponent<Image>();
    pad.AddComponent<PointerRecorder>()->journal = &journal;
    return pad;
}

// Each row makes a "Lower" button around (450, 450) and an "Upper" one around (550, 550), 200 wide, so that
// they overlap around (500, 500) and Upper should be on top.
TEST_F(PointerRouting, OnlyTheTopMostOfTwoOverlappingButtonsIsClicked)
{
    // Lower covers 350 to 550 and Upper 450 to 650 on both axes, so they share 450 to 550. The
    // later taps at 400 and 600 each hit just one of them.
    const glm::vec2 lowerCentre{450, 450}, upperCentre{550, 550}, size{200, 200};
    struct Row
    {
        const char* name;
        std::function<void()> build;
    };
    const std::vector<Row> rows{
        {"later sibling",
         [&]
         {
             GameObject* canvas = MakeCanvas("Canvas");
             MakeButton("Lower", canvas, lowerCentre, size);
             MakeButton("Upper", canvas, upperCentre, size);
         }},
        {"child over its parent",
         [&]
         {
             Button* lower = MakeButton("Lower", MakeCanvas("Canvas"), lowerCentre, size);
             // Measured from Lower's lower-left corner at (350, 350).
             MakeButton("Upper", &lower->gameObject(), upperCentre - glm::vec2(350, 350), size);
         }},
        {"higher canvas sort order, though made first",
         [&]
         {
             MakeButton("Upper", MakeCanvas("Front", 5), upperCentre, size);
             MakeButton("Lower", MakeCanvas("Back", 0), lowerCentre, size);
         }},
        {"equal sort orders: the canvas enabled later",
         [&]
         {
             // Upper is made before Lower here, so that the order of the canvases and not that of
             // the buttons decides.
             GameObject* first = MakeCanvas("First");
             GameObject* second = MakeCanvas("Second");
             MakeButton("Upper", second, upperCentre, size);
             MakeButton("Lower", first, lowerCentre, size);
         }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Each row needs an empty scene and an empty click list, or the canvases and clicks of the
        // row before would count too.
        Restart();
        row.build();

        Tap({500, 500});
        EXPECT_THAT(clicks, ElementsAre("Upper"));

        // Away from the overlap each button takes its own taps.
        clicks.clear();
        Tap({400, 400});
        Tap({600, 600});
        EXPECT_THAT(clicks, ElementsAre("Lower", "Upper"));
    }
}

TEST_F(PointerRouting, SwitchedOffButtonsReceiveNothing)
{
    struct Row
    {
        const char* name;
        std::function<void(Button& upper)> switchOff;
        std::vector<std::string> expected; // clicks of a tap over both buttons
    };
    // Two outcomes are told apart. A button that cannot react but keeps its graphic as a target
    // swallows the tap, so nothing is clicked. Once the graphic is no longer a target, the tap
    // falls through to Lower.
    const std::vector<Row> rows{
        {"not interactable: still covers the one below", [](Button& b) { b.SetInteractable(false); }, {}},
        {"under a non-interactable group",
         [](Button& b) { b.transform().parent()->gameObject().AddComponent<CanvasGroup>()->SetInteractable(false); },
         {}},
        {"under a group that lets pointers through",
         [](Button& b) { b.transform().parent()->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
         {"Lower"}},
        {"inactive", [](Button& b) { b.gameObject().SetActive(false); }, {"Lower"}},
        {"under an inactive parent",
         [](Button& b) { b.transform().parent()->gameObject().SetActive(false); },
         {"Lower"}},
        {"image is no raycast target",
         [](Button& b) { b.gameObject().GetComponent<Image>()->SetRaycastTarget(false); },
         {"Lower"}},
        {"button component disabled", [](Button& b) { b.SetEnabled(false); }, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Restart();
        GameObject* canvas = MakeCanvas("Canvas");
        MakeButton("Lower", canvas, {500, 500}, {400, 400});
        // The panel has no image, so it takes no hits itself. It gives the rows a parent to switch
        // off without affecting Lower.
        GameObject* panel = &MakeElement("Panel", canvas, {500, 500}, {400, 400})->gameObject();
        // (200, 200) from the panel's corner at (300, 300) is (500, 500), so the tap lands on
        // Upper and on Lower beneath it.
        Button* upper = MakeButton("Upper", panel, {200, 200}, {200, 200});
        row.switchOff(*upper);

        Tap({500, 500});
        EXPECT_EQ(clicks, row.expected);
    }
}

TEST_F(PointerRouting, AClickNeedsTheDownAndTheUpOnTheSameButton)
{
    GameObject* canvas = MakeCanvas("Canvas");
    MakeButton("Left", canvas, {200, 500}, {200, 200});
    MakeButton("Right", canvas, {600, 500}, {200, 200});

    // Down on one, up on the other: neither.
    Input::InjectPointerDown(1, {200, 500});
    Step();
    Input::InjectPointerMove(1, {600, 500});
    Step();
    // Without a position the lift happens where the pointer was last, here over Right.
    Input::InjectPointerUp(1);
    Step();
    EXPECT_THAT(clicks, IsEmpty());

    // Off the button and back before the lift: a click.
    Input::InjectPointerDown(1, {200, 500});
    Step();
    // Left covers 100 to 300 and Right 500 to 700 horizontally, so x = 900 is over neither. Only
    // the places of the press and the lift count, not the path between them.
    Input::InjectPointerMove(1, {900, 500});
    Step();
    Input::InjectPointerMove(1, {210, 500});
    Step();
    Input::InjectPointerUp(1);
    Step();
    EXPECT_THAT(clicks, ElementsAre("Left"));

    // Two fingers at once, one on each button.
    clicks.clear();
    Input::InjectPointerDown(1, {200, 500});
    Input::InjectPointerDown(2, {600, 500});
    Step();
    // Finger 2 is lifted first within the frame, yet the click of finger 1 is delivered first.
    // Each finger keeps its own pressed button.
    Input::InjectPointerUp(2);
    Input::InjectPointerUp(1);
    Step();
    EXPECT_THAT(clicks, ElementsAre("Left", "Right"));
}

TEST_F(PointerRouting, DragBeginsPastTheThresholdAndEndsAfterTheUp)
{
    std::vector<std::string> journal;
    MakeRecorder("Pad", journal);

    Input::InjectPointerDown(1, {500, 500});
    Step();
    Input::InjectPointerMove(1, {504, 503}); // 5 px: under the threshold
    Step();
    Step(); // held still: no drag events
    // 30 px from the press, so the drag begins. Its first delta is measured from the last
    // position, not from the press: 530 - 504 = 26 and 500 - 503 = -3.
    Input::InjectPointerMove(1, {530, 500});
    Step();
    Input::InjectPointerMove(1, {530, 460});
    Step();
    Input::InjectPointerUp(1, {900, 900}); // released off the pad: no click
    Step();

    // The up arrives before the end of the drag, and both go to the pad that was pressed although
    // the pointer has left it.
    EXPECT_THAT(journal, ElementsAre("Pad.down(500,500)", "Pad.beginDrag(530,500)", "Pad.drag(26,-3)",
                                     "Pad.drag(0,-40)", "Pad.up(900,900)", "Pad.endDrag(900,900)"));

    // A drag released over the pad it started on still clicks it.
    journal.clear();
    Input::InjectPointerDown(1, {500, 500});
    Step();
    Input::InjectPointerMove(1, {550, 500});
    Step();
    Input::InjectPointerUp(1);
    Step();
    // The click sits between the up and the end of the drag, so a handler that sees the click is
    // still in its drag.
    EXPECT_THAT(journal, ElementsAre("Pad.down(500,500)", "Pad.beginDrag(550,500)", "Pad.drag(50,0)", "Pad.up(550,500)",
                                     "Pad.click(550,500)", "Pad.endDrag(550,500)"));
}

// The stick is hidden while a finger holds it: it hears nothing more from that finger.
TEST_F(PointerRouting, HandlerHiddenWhileHeldGetsNoMoreEvents)
{
    std::vector<std::string> journal;
    GameObject& stick = MakeRecorder("Stick", journal);

    Input::InjectPointerDown(1, {500, 500});
    Step();
    // Hidden between press and lift. Neither the move, which is long enough for a drag, nor the up
    // is delivered.
    stick.SetActive(false);
    Input::InjectPointerMove(1, {560, 500});
    Step();
    Input::InjectPointerUp(1);
    Step();
    EXPECT_THAT(journal, ElementsAre("Stick.down(500,500)"));
}

class ThrowingHandler : public Behaviour, public IPointerClickHandler
{
public:
    void OnPointerClick(const PointerEventData&) override { throw std::runtime_error("broken handler"); }
};

TEST_F(PointerRouting, AThrowingHandlerIsLoggedAndTheOthersStillRun)
{
    GameObject* canvas = MakeCanvas("Canvas");
    Button* button = MakeButton("Play", canvas, {500, 500}, {200, 200});
    // Added between the two Button components on one object, so the second one shows whether
    // delivery goes on after the exception.
    button->gameObject().AddComponent<ThrowingHandler>();
    button->gameObject().AddComponent<Button>()->onClick.Add([this] { clicks.push_back("second button"); });

    Tap({500, 500});
    EXPECT_THAT(clicks, ElementsAre("Play", "second button"));
    // Counted before the next tap, which makes the handler throw again.
    EXPECT_EQ(ErrorsContaining("OnPointerClick on object \"Play\" failed: broken handler"), 1);

    // Routing goes on afterwards.
    Tap({500, 500});
    // Two clicks from each of the two taps.
    EXPECT_EQ(clicks.size(), 4u);
}

TEST_F(PointerRouting, RaycastListsTargetsTopMostFirst)
{
    GameObject* back = MakeCanvas("Back", -1);
    GameObject* front = MakeCanvas("Front", 1);
    MakeButton("BackButton", back, {500, 500}, {300, 300});
    RectTransform* panel = MakeElement("Panel", front, {500, 500}, {300, 300});
    panel->gameObject().AddComponent<Image>();
    MakeButton("Child", &panel->gameObject(), {150, 150}, {100, 100});
    // Added after the panel, so it lies above the panel's whole subtree, Child included.
    MakeButton("Sibling", front, {520, 520}, {100, 100});

    std::vector<std::string> names;
    // All four cover (500, 500). Canvas sort order comes first, which puts BackButton last. Within
    // a canvas, later siblings come before earlier ones and children before their parent.
    for (const RaycastHit& hit : Raycaster::RaycastAll({500, 500}))
    {
        names.push_back(hit.graphic->gameObject().name());
    }
    EXPECT_THAT(names, ElementsAre("Sibling", "Child", "Panel", "BackButton"));
    // A point outside every graphic yields null.
    EXPECT_EQ(Raycaster::RaycastTop({100, 100}), nullptr);
}

} // namespace
