/*
 * Builds a full-screen overlay once and then keeps it in step with the SDK's current
 * advertisement. Create makes the root, then runs Build and Follow in that order, since Follow
 * writes to the elements Build made. Follow takes a new snapshot from CurrentAd each time, so the
 * panel keeps no countdown of its own. The readers at the end report what the elements hold and
 * fall back to an empty value when an element is missing.
 */
#include "sdk/DesktopAdPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/DesktopMediationSdk.h"

#include <cmath>
#include <optional>

namespace Sdk
{

namespace
{

constexpr glm::vec4 kScreenColor{0.06f, 0.07f, 0.12f, 0.97f};
constexpr glm::vec4 kTitleColor{1.0f, 0.85f, 0.25f, 1.0f};
constexpr glm::vec4 kTextColor{0.92f, 0.93f, 0.96f, 1.0f};
constexpr glm::vec4 kBarBackColor{0.22f, 0.24f, 0.3f, 1.0f};
constexpr glm::vec4 kBarColor{0.3f, 0.8f, 1.0f, 1.0f};
constexpr glm::vec4 kCloseColor{0.72f, 0.22f, 0.2f, 1.0f};
constexpr glm::vec2 kBarSize{720.0f, 28.0f};

// An element of `size` centred `position` canvas units from its parent's centre.
Engine::RectTransform* AddRect(Engine::GameObject& object, glm::vec2 position, glm::vec2 size)
{
    auto* rect = object.AddComponent<Engine::RectTransform>();
    rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

Engine::GameObject& AddChild(Engine::GameObject& parent, const char* name)
{
    return *Engine::SceneManager::activeScene().CreateGameObject(name, &parent.transform());
}

std::string KindText(AdKind kind)
{
    return kind == AdKind::Rewarded ? "Rewarded advertisement" : "Interstitial advertisement";
}

std::string HintText(AdKind kind)
{
    return kind == AdKind::Rewarded ? "Watch it to the end for the reward" : "It closes by itself";
}

// Whole seconds left, rounded up: the last second reads "1" until the advertisement ends.
std::string SecondsText(float remainingSeconds)
{
    // The lower bound hides an overrun: 4.2 seconds left read "5", 0.3 read "1", and -0.1 reads
    // "0".
    const int seconds = static_cast<int>(std::ceil(std::max(remainingSeconds, 0.0f)));
    return std::to_string(seconds);
}

} // namespace

DesktopAdPanel* DesktopAdPanel::Create(DesktopMediationSdk& sdk)
{
    Engine::GameObject* root = Engine::SceneManager::activeScene().CreateGameObject("DesktopAdPanel");
    Engine::SceneManager::DontDestroyOnLoad(root);
    root->AddComponent<Engine::RectTransform>();
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetSortOrder(kSortOrder);
    // The reference height is kept on every window shape, so the panel's column fits landscape windows too.
    canvas->SetMatchWidthOrHeight(1.0f);
    auto* panel = root->AddComponent<DesktopAdPanel>();
    // This has to come before Build, which copies the pointer into the close button's callback.
    panel->_sdk = &sdk;
    panel->Build();
    panel->Follow();
    return panel;
}

void DesktopAdPanel::Build()
{
    // The screen: a full-screen backdrop that takes every pointer, with the advertisement's column on it.
    Engine::GameObject& screen = AddChild(gameObject(), "Screen");
    auto* screenRect = screen.AddComponent<Engine::RectTransform>();
    // Anchors at opposite corners with a zero size delta make the element fill its parent. AddRect
    // puts both anchors on one point instead, so there the delta is the element's own size.
    screenRect->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    screenRect->SetSizeDelta(glm::vec2(0.0f));
    screen.AddComponent<Engine::Image>()->SetColor(kScreenColor);
    // AddText parents its texts to _screen, so this must be set before the first call below.
    _screen = &screen;

    // Positions are centres: the title at 460 with height 130 covers 395 to 525, and the kind line
    // at 320 with height 80 covers 280 to 360, which leaves 35 units between them.
    _title = AddText("Title", {0.0f, 460.0f}, {1000.0f, 130.0f}, 104.0f);
    _title->SetText("ADVERTISEMENT");
    _title->SetColor(kTitleColor);
    _kind = AddText("Kind", {0.0f, 320.0f}, {1000.0f, 80.0f}, 56.0f);
    _placement = AddText("Placement", {0.0f, 230.0f}, {1000.0f, 70.0f}, 46.0f);
    _seconds = AddText("Seconds", {0.0f, 20.0f}, {600.0f, 280.0f}, 260.0f);
    // This text does not change, so no reference to it is kept.
    AddText("SecondsLabel", {0.0f, -130.0f}, {800.0f, 60.0f}, 44.0f)->SetText("seconds left");

    Engine::GameObject& barBack = AddChild(screen, "BarBack");
    AddRect(barBack, {0.0f, -220.0f}, kBarSize);
    barBack.AddComponent<Engine::Image>()->SetColor(kBarBackColor);
    Engine::GameObject& bar = AddChild(barBack, "Bar");
    auto* barRect = bar.AddComponent<Engine::RectTransform>();
    barRect->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    barRect->SetSizeDelta(glm::vec2(0.0f));
    auto* barImage = bar.AddComponent<Engine::Image>();
    barImage->SetColor(kBarColor);
    // The bar keeps the full size of its back; Follow shortens it through the fill amount alone.
    barImage->SetFillMethod(Engine::FillMethod::Horizontal);
    barImage->SetRaycastTarget(false);
    _bar = barImage;

    _hint = AddText("Hint", {0.0f, -320.0f}, {1000.0f, 60.0f}, 42.0f);

    Engine::GameObject& close = AddChild(screen, "Close");
    AddRect(close, kCloseButtonOffset, {620.0f, 130.0f});
    close.AddComponent<Engine::Image>()->SetColor(kCloseColor);
    _close = close.AddComponent<Engine::Button>();
    // The SDK outlives its panel, so the button may keep the pointer.
    _close->onClick.Add([sdk = _sdk] { sdk->CloseAd(); });
    Engine::GameObject& label = AddChild(close, "Label");
    AddRect(label, glm::vec2(0.0f), {620.0f, 130.0f});
    auto* labelText = label.AddComponent<Engine::Text>();
    labelText->SetText("Close (no reward)");
    labelText->SetFontSize(50.0f);
    // The label is as large as the button it lies on, so it must let pointers through to it.
    labelText->SetRaycastTarget(false);
}

Engine::Text* DesktopAdPanel::AddText(const char* name, glm::vec2 position, glm::vec2 size, float fontSize)
{
    Engine::GameObject& object = AddChild(*_screen.Get(), name);
    AddRect(object, position, size);
    auto* text = object.AddComponent<Engine::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(kTextColor);
    // The backdrop behind takes the pointers.
    text->SetRaycastTarget(false);
    return text;
}

void DesktopAdPanel::Follow()
{
    Engine::GameObject* screen = _screen.Get();
    // The screen reference is empty until Build has run, and the SDK pointer stays null on a panel
    // not made by Create.
    if (screen == nullptr || _sdk == nullptr)
    {
        return;
    }
    const std::optional<AdDisplay> ad = _sdk->CurrentAd();
    // Only the child screen is switched off. The root, which carries this component, stays active
    // so that Update can go on following the SDK.
    screen->SetActive(ad.has_value());
    if (!ad)
    {
        return;
    }
    _kind->SetText(KindText(ad->kind));
    _placement->SetText("for \"" + ad->placement + "\"");
    _seconds->SetText(SecondsText(ad->remainingSeconds));
    // With kAdSeconds at 5, a new advertisement fills the bar to 1.0, and 2 seconds left give 0.4.
    _bar->SetFillAmount(ad->remainingSeconds / DesktopMediationSdk::kAdSeconds);
    _hint->SetText(HintText(ad->kind));
    // The button's active state is set on each call because the same panel serves both kinds in
    // turn.
    _close->gameObject().SetActive(ad->kind == AdKind::Rewarded);
}

bool DesktopAdPanel::shown() const
{
    const Engine::GameObject* screen = _screen.Get();
    return screen != nullptr && screen->activeInHierarchy();
}

std::string DesktopAdPanel::title() const
{
    return _title ? _title->text() : std::string();
}

// Follow leaves the elements untouched when it hides the screen, so this and the readers down to
// barFill still give the last advertisement's values. Use shown() to tell whether they are
// current.
std::string DesktopAdPanel::kindText() const
{
    return _kind ? _kind->text() : std::string();
}

std::string DesktopAdPanel::placementText() const
{
    return _placement ? _placement->text() : std::string();
}

std::string DesktopAdPanel::secondsText() const
{
    return _seconds ? _seconds->text() : std::string();
}

float DesktopAdPanel::barFill() const
{
    return _bar ? _bar->fillAmount() : 0.0f;
}

Engine::Button* DesktopAdPanel::closeButton() const
{
    Engine::Button* close = _close.Get();
    // During an interstitial the button object exists but is inactive, so its own state is tested
    // as well as the screen's.
    return close != nullptr && shown() && close->gameObject().activeInHierarchy() ? close : nullptr;
}

} // namespace Sdk
