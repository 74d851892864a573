/*
 * Feeds raw pointer, mouse and key events into Input and reads the result back after
 * Input::BeginFrame, the call that turns queued events into the state of a frame. Input and Log
 * are reached through static calls, so their state would carry over from one test to the next; the
 * fixture resets both around every test. It also gathers logged warnings, which lets a test prove
 * that good events pass quietly and bad ones are reported.
 */
#include "engine/input/Input.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace Engine;

namespace
{

class InputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Input::Reset();
        Log::SetSink(
            [this](LogLevel level, std::string_view message)
            {
                // Other levels are dropped, so an info line from the engine cannot upset a test
                // that expects an empty list.
                if (level == LogLevel::Warning)
                {
                    // Copies the text into a std::string, because the view need not outlive this
                    // call.
                    warnings.emplace_back(message);
                }
            });
    }

    void TearDown() override
    {
        Input::Reset();
        // The sink holds this fixture's pointer. Left installed, it would write into a destroyed
        // vector at the next warning.
        Log::SetSink(nullptr);
    }

    std::vector<std::string> warnings;
};

// Maps a null touch to nullopt, so a pointer that is no longer listed can be compared like any
// phase, without dereferencing null.
std::optional<TouchPhase> PhaseOf(int fingerId)
{
    const Touch* touch = Input::FindTouch(fingerId);
    return touch != nullptr ? std::optional<TouchPhase>(touch->phase) : std::nullopt;
}

// Gives EXPECT_STREQ readable text to compare and print; a missing touch gets its own word, so it
// cannot match a real phase.
const char* Name(std::optional<TouchPhase> phase)
{
    if (!phase)
    {
        return "gone";
    }
    switch (*phase)
    {
    case TouchPhase::Began:
        return "Began";
    case TouchPhase::Moved:
        return "Moved";
    case TouchPhase::Stationary:
        return "Stationary";
    case TouchPhase::Ended:
        return "Ended";
    }
    return "?";
}

TEST_F(InputTest, PointerGoesThroughItsPhasesOneFrameAtATime)
{
    Input::InjectPointerDown(3, {10.0f, 20.0f});
    EXPECT_EQ(Input::touchCount(), 0) << "injected events wait for the next frame";

    Input::BeginFrame();
    // An assert, because the GetTouch(0) calls below need a touch to read.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(10.0f, 20.0f));

    Input::BeginFrame();
    EXPECT_EQ(PhaseOf(3), TouchPhase::Stationary);

    Input::InjectPointerMove(3, {12.0f, 20.0f});
    Input::InjectPointerMove(3, {15.0f, 24.0f});
    Input::BeginFrame();
    EXPECT_EQ(PhaseOf(3), TouchPhase::Moved);
    // The delta spans the whole frame: from (10, 20) to the last move at (15, 24) gives (5, 4).
    EXPECT_EQ(Input::FindTouch(3)->deltaPosition, glm::vec2(5.0f, 4.0f)) << "moves within a frame add up";

    Input::BeginFrame();
    EXPECT_EQ(PhaseOf(3), TouchPhase::Stationary);
    EXPECT_EQ(Input::FindTouch(3)->deltaPosition, glm::vec2(0.0f));

    Input::InjectPointerUp(3, {20.0f, 24.0f});
    Input::BeginFrame();
    EXPECT_EQ(PhaseOf(3), TouchPhase::Ended);
    EXPECT_EQ(Input::FindTouch(3)->position, glm::vec2(20.0f, 24.0f));
    // The lift's own position counts as movement: (15, 24) to (20, 24) gives (5, 0).
    EXPECT_EQ(Input::FindTouch(3)->deltaPosition, glm::vec2(5.0f, 0.0f));

    Input::BeginFrame();
    // An ended touch stays listed for one frame and is then dropped.
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(warnings.empty());
}

// Everything a pump delivers between two frames must still be seen, one phase per frame.
TEST_F(InputTest, EventsBetweenTwoFramesAreNotLost)
{
    using Phases = std::vector<std::optional<TouchPhase>>;
    struct Row
    {
        const char* name;
        std::function<void()> inject;
        Phases expected; // pointer 1's phase in each of the following frames
    };
    const std::vector<Row> rows{
        {"tap",
         []
         {
             Input::InjectPointerDown(1, {5, 5});
             Input::InjectPointerUp(1);
         },
         {TouchPhase::Began, TouchPhase::Ended, std::nullopt}},
        {"press and move",
         []
         {
             // The move gets no Moved phase of its own: the touch shows Began, then Stationary.
             Input::InjectPointerDown(1, {5, 5});
             Input::InjectPointerMove(1, {9, 9});
         },
         {TouchPhase::Began, TouchPhase::Stationary}},
        {"two taps",
         []
         {
             // The second press reuses the id, so it has to wait until the first tap has shown
             // Ended. Four events take four frames, with no gap between the taps, and the fifth
             // frame finds the pointer gone.
             Input::InjectPointerDown(1, {5, 5});
             Input::InjectPointerUp(1);
             Input::InjectPointerDown(1, {7, 7});
             Input::InjectPointerUp(1);
         },
         {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended, std::nullopt}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The "press and move" row ends with pointer 1 still down; without a reset the next row's
        // press would be a second press of the same pointer.
        Input::Reset();
        row.inject();
        for (size_t frame = 0; frame < row.expected.size(); ++frame)
        {
            Input::BeginFrame();
            EXPECT_STREQ(Name(PhaseOf(1)), Name(row.expected[frame])) << "frame " << frame;
        }
    }

    // A pointer that has to wait holds up only itself.
    Input::Reset();
    Input::InjectPointerDown(1, {5, 5});
    Input::InjectPointerUp(1);
    // Queued behind pointer 1's lift, which must wait a frame, yet this press has to show in the
    // very next one.
    Input::InjectPointerDown(2, {8, 8});
    Input::BeginFrame();
    EXPECT_EQ(PhaseOf(1), TouchPhase::Began);
    EXPECT_EQ(PhaseOf(2), TouchPhase::Began);
    EXPECT_EQ(Input::FindTouch(1)->position, glm::vec2(5.0f, 5.0f)) << "the press, not the lift, shows first";
    EXPECT_TRUE(warnings.empty());
}

TEST_F(InputTest, LeftMouseButtonIsPointerZero)
{
    // Must come before the button press, which carries no position: the pointer starts where the
    // mouse already is.
    Input::InjectMouseMove({100.0f, 200.0f});
    Input::InjectMouseButtonDown(0);
    Input::InjectMouseButtonDown(1);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100.0f, 200.0f));
    ASSERT_EQ(Input::touchCount(), 1) << "only the left button is a pointer";
    EXPECT_EQ(Input::GetTouch(0).fingerId, Input::kMousePointerId);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100.0f, 200.0f));

    Input::InjectMouseMove({110.0f, 190.0f});
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(PhaseOf(Input::kMousePointerId), TouchPhase::Moved);
    // (110, 190) minus (100, 200) gives (10, -10).
    EXPECT_EQ(Input::FindTouch(Input::kMousePointerId)->deltaPosition, glm::vec2(10.0f, -10.0f));

    Input::InjectMouseButtonUp(0);
    Input::InjectMouseMove({300.0f, 300.0f}); // after the lift: moves the mouse, not the pointer
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(PhaseOf(Input::kMousePointerId), TouchPhase::Ended);
    // The pointer keeps the place the mouse had at the lift, even though both events are handled
    // in the same frame.
    EXPECT_EQ(Input::FindTouch(Input::kMousePointerId)->position, glm::vec2(110.0f, 190.0f));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(300.0f, 300.0f));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(InputTest, KeyEdgesLastOneFrame)
{
    Input::InjectKeyDown(Key::Space);
    Input::InjectKeyDown(Key::Space); // a repeat: no second edge
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_FALSE(Input::GetKeyUp(Key::Space));

    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));

    Input::InjectKeyUp(Key::Space);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));

    // Pressed and released between two frames: both edges in the next one, and not held.
    Input::InjectKeyDown(Key::Escape);
    Input::InjectKeyUp(Key::Escape);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    // Space's release edge belonged to the previous frame and must be cleared by now.
    EXPECT_FALSE(Input::GetKeyUp(Key::Space));
}

TEST_F(InputTest, NonsenseEventsAreWarnedAboutAndSkipped)
{
    Input::InjectPointerDown(1, {5.0f, 5.0f});
    Input::BeginFrame();

    Input::InjectPointerDown(1, {50.0f, 50.0f}); // already down
    Input::InjectPointerMove(7, {1.0f, 1.0f});   // never went down
    Input::InjectPointerUp(8);                   // never went down
    // Valid codes end one below the count, so the count itself is the smallest value out of range;
    // the mouse button below uses the same trick.
    Input::InjectKeyDown(static_cast<Key>(kKeyCodeCount));
    Input::InjectMouseButtonDown(Input::kMouseButtonCount);
    Input::SetScreenSize({0.0f, 1920.0f});
    Input::BeginFrame();

    // One warning for each of the six bad calls. Counting after BeginFrame makes it irrelevant
    // whether an event is refused when injected or when the queue is handled.
    EXPECT_EQ(warnings.size(), 6u);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(5.0f, 5.0f));
    // The repeated press neither moved the touch to (50, 50) nor started it again as Began.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // A zero width rejects the whole size, so the one in force before the call remains.
    EXPECT_EQ(Input::screenSize(), glm::vec2(1080.0f, 1920.0f));
    EXPECT_FALSE(Input::GetMouseButton(Input::kMouseButtonCount));
}

} // namespace
