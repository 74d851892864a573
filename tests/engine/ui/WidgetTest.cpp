/*
 * Checks canvas groups, sliders and UI tweens through small widget trees made by the fixture.
 * Groups are read through the image and button below them, since their effect is on descendants.
 * Sliders are driven first by calls and then by an injected pointer, with the value, the events
 * and the fill rectangle compared after each change. Tweens run with the game paused, and one of
 * them loses its target halfway.
 */
#include "UiFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTween.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{

using Widgets = UiFixture;

TEST_F(Widgets, NestedCanvasGroupsMultiplyAlphaAndAnyOffSwitchWins)
{
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeElement("Panel", canvas, {500, 500}, {400, 400});
    auto* outer = panel->gameObject().AddComponent<CanvasGroup>();
    RectTransform* row = MakeElement("Row", &panel->gameObject(), {200, 200}, {300, 100});
    auto* inner = row->gameObject().AddComponent<CanvasGroup>();
    Button* button = MakeButton("Buy", &row->gameObject(), {150, 50}, {100, 50});
    auto* image = button->gameObject().GetComponent<Image>();

    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.4f);
    image->SetAlpha(0.5f);
    // The image's own alpha joins the product: 0.5 × 0.4 × 0.5 = 0.1. With the inner group
    // disabled below, its 0.4 drops out and 0.25 is left.
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.1f);

    // A disabled group has no effect at all.
    inner->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    // Disabling the group lifts both its alpha and its interactable switch, though neither setting
    // is changed back.
    inner->SetEnabled(false);
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.25f);
    EXPECT_TRUE(button->IsInteractable());

    // The outer group switches off everything below it, whatever the inner one says.
    inner->SetEnabled(true);
    inner->SetInteractable(true);
    outer->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
}

TEST_F(Widgets, SliderClampsAndReportsEachChangeOnce)
{
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* bar = MakeElement("Bar", canvas, {500, 500}, {400, 40});
    auto* slider = bar->gameObject().AddComponent<Slider>();
    RectTransform* fill = MakeElement("Fill", &bar->gameObject(), {0, 0}, {0, 0});
    slider->SetFillRect(fill);
    slider->SetMaxValue(10.0f);
    std::vector<float> changes;
    // Connected after the maximum is set, so the list holds only what the rows cause.
    slider->onValueChanged.Add([&](float v) { changes.push_back(v); });

    struct Row
    {
        const char* name;
        std::function<void()> act;
        float value;
        std::vector<float> raised;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The rows run in order on one slider, and each starts from the value and range the one before
    // left. Moving or removing a row changes what later ones should expect.
    const std::vector<Row> rows{
        {"inside the range", [&] { slider->SetValue(4.0f); }, 4.0f, {4.0f}},
        {"the same again", [&] { slider->SetValue(4.0f); }, 4.0f, {}},
        {"above the maximum", [&] { slider->SetValue(12.0f); }, 10.0f, {10.0f}},
        {"further above: still the maximum", [&] { slider->SetValue(15.0f); }, 10.0f, {}},
        {"below the minimum", [&] { slider->SetValue(-3.0f); }, 0.0f, {0.0f}},
        {"quietly", [&] { slider->SetValueWithoutNotify(8.0f); }, 8.0f, {}},
        {"maximum lowered under the value", [&] { slider->SetMaxValue(5.0f); }, 5.0f, {5.0f}},
        {"minimum above the maximum: refused", [&] { slider->SetMinValue(6.0f); }, 5.0f, {}},
        {"NaN: refused", [&] { slider->SetValue(nan); }, 5.0f, {}},
        {"range moved up to start at the value",
         [&]
         {
             // The maximum goes up first to make room, as a minimum above the maximum is refused.
             // The value 5 fits both the old and new range, so no event is raised. The next row
             // then gives 5 + 0.5 × (9 - 5) = 7.
             slider->SetMaxValue(9.0f);
             slider->SetMinValue(5.0f);
         },
         5.0f,
         {}},
        {"by fraction", [&] { slider->SetNormalizedValue(0.5f); }, 7.0f, {7.0f}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        changes.clear();
        row.act();
        EXPECT_FLOAT_EQ(slider->value(), row.value);
        EXPECT_EQ(changes, row.raised);
        // The fill must follow even when no event is raised, as after the quiet set, and when only
        // the range moves: value 5 is fraction 1 of 0 to 5 but fraction 0 of 5 to 9.
        EXPECT_FLOAT_EQ(fill->anchorMax().x, slider->normalizedValue());
    }
    // The two refused rows, the high minimum and the NaN, log one error each; clamping a value
    // logs none.
    EXPECT_EQ(ErrorsContaining("Slider on \"Bar\""), 2);
}

TEST_F(Widgets, SliderFollowsThePointerOnlyWhileInteractable)
{
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* bar = MakeElement("Bar", canvas, {500, 500}, {400, 40}); // x from 300 to 700
    bar->gameObject().AddComponent<Image>();
    auto* slider = bar->gameObject().AddComponent<Slider>();
    slider->SetMaxValue(100.0f);

    // 400 is 100 units into a bar 400 wide, a quarter of the way, so the press alone sets 25
    // before any movement.
    Input::InjectPointerDown(1, {400, 500});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 25.0f);
    Input::InjectPointerMove(1, {800, 500}); // past the end: clamped
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 100.0f);
    Input::InjectPointerUp(1);
    Step();

    slider->SetInteractable(false);
    // On an interactable slider this press would give 12.5 and the move 50, so a value still at
    // 100 shows that both were ignored.
    Input::InjectPointerDown(1, {350, 500});
    Step();
    Input::InjectPointerMove(1, {500, 500});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 100.0f);
}

TEST_F(Widgets, UiTweensRunOnRealTimeAndDieWithTheirWidget)
{
    GameObject* canvas = MakeCanvas("Canvas");
    auto* group = canvas->AddComponent<CanvasGroup>();
    Button* button = MakeButton("Close", canvas, {500, 500}, {100, 100});
    auto* image = button->gameObject().GetComponent<Image>();

    Time::SetTimeScale(0.0f);
    // SetUpdate(true) puts a tween on unscaled time; with the time scale at 0 it would otherwise
    // stand still. After five frames, 0.25 s, the half-second fade is halfway and the one-second
    // fill has gone from 1 to 0.75.
    UiTween::Fade(*group, 0.0f, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    Tween fill = UiTween::Fill(*image, 0.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    for (int frame = 0; frame < 5; ++frame)
    {
        Step(0.05f);
    }
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
    EXPECT_NEAR(image->fillAmount(), 0.75f, 1e-5f);

    // Only the Image component is destroyed, so the fill tween loses its target while the fade,
    // aimed at the canvas's group, goes on. Eleven frames in all make 0.55 s, past the fade's end.
    Destroy(image);
    Step(0.05f);
    EXPECT_FALSE(fill.IsActive());
    for (int frame = 0; frame < 5; ++frame)
    {
        Step(0.05f);
    }
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

} // namespace
