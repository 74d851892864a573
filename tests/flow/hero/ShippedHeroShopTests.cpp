/*
 * Drives the hero shop inside the shipped game scene, as a player would from the start screen. The
 * fixture loads the scene and steps frames until the shop's pages exist; the tests then read the
 * pages or tap controls by their path. One test compares the shown models and stats with a fixed
 * table, the other follows a visit from opening through paging to going back. Both depend on the
 * shipped heroes and their order, so a change to the catalogue can require new expectations.
 */
#include "HeroShopTestSupport.h"

#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace
{

constexpr const char* kShop = "HUD/HeroShop/HeroShop";

// The shipped game scene behind its start screen, with the shop's pages built.
class ShippedShop : public ShopGame
{
public:
    ShippedShop() : ShopGame(OUTPOST_CONTENT_DIR, kShop, "Shop")
    {
        game.LoadScene(1);
        // The tests use the pages straight after construction, so these frames have to be enough
        // for the shop to build them.
        game.StepFrames(20);
    }

    ShopController* Shop() { return &shop(); }
    // Makes a scene path from one relative to the shop: "Shop/Play" becomes
    // "HUD/HeroShop/HeroShop/Shop/Play".
    std::string Path(const std::string& below) { return std::string(kShop) + "/" + below; }
};

// The shipped heroes against the soldier, each stat worked out as the shop works it out (0.85 reads -14%).
TEST(ShippedHeroShop, ShowsEveryHeroOfTheCatalogueWithItsModelAndItsStatsAgainstTheSoldier)
{
    ShippedShop game;
    ShopController* shop = game.Shop();
    ASSERT_NE(shop, nullptr) << "the game scene builds the hero shop from its own template";
    struct Row
    {
        const char* hero;
        const char* speed; // nullptr: no row
        const char* fireRate;
    };
    // Rows stand in page order, because page i is compared with row i. The soldier is the hero the
    // others are measured against, so neither of its stats can differ.
    const std::vector<Row> rows{{"Soldier", nullptr, nullptr},           {"Roller", "SPEED +25%", "FIRE RATE -5%"},
                                {"Skater", "SPEED +33%", nullptr},       {"Spider", "SPEED +8%", "FIRE RATE -14%"},
                                {"Dino", "SPEED -8%", "FIRE RATE -19%"}, {"Sci-Fi", "SPEED +16%", "FIRE RATE -25%"}};
    // Fatal, because the loop indexes the panels by row number.
    ASSERT_EQ(shop->panels().size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const Row& row = rows[i];
        SCOPED_TRACE(row.hero);
        const ShopPanel* panel = shop->panels()[i].Get();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->Data()->name, row.hero);
        const Engine::Transform* point = panel->transform().Find("CharPoint");
        ASSERT_NE(point, nullptr);
        ASSERT_EQ(point->childCount(), 1) << "the hero's menu model";
        // Searches the whole model, as the renderers may sit on parts below its root.
        EXPECT_FALSE(point->GetChild(0)->gameObject().GetComponentsInChildren<Engine::MeshRenderer>().empty());
        ExpectStatRow(*panel, "Stats/Speed", row.speed);
        ExpectStatRow(*panel, "Stats/FireRate", row.fireRate);
    }
    EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
}

TEST(ShippedHeroShop, TheStartScreensHeroesButtonOpensTheShopOnScreenAndBackClosesIt)
{
    ShippedShop game;
    ASSERT_NE(game.Shop(), nullptr);
    ASSERT_TRUE(game.Shown("HUD/StartScreen"));

    game.TapObject(game.Path("ShopButton"));

    ASSERT_FALSE(game.Shown("HUD/StartScreen"));
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "not the start tap";
    EXPECT_EQ(game.Name(), "Soldier");
    // The page in view is the selected hero's, so it offers Play; a hero that is not selected gets
    // Choose instead, as the roller does below.
    EXPECT_TRUE(game.Shown(game.Path("Shop/Play")));
    EXPECT_FALSE(game.Shown(game.Path("Shop/Choose")));
    // The centred page and the controls lie on the screen; the next page lies beyond its edge.
    const Engine::Rect screen{glm::vec2(0.0f), Engine::Input::screenSize()};
    // Edges count as inside. A page starting exactly at the screen's right edge still passes the
    // check for the next page, since it shows no pixel.
    const auto inside = [&screen](const Engine::Rect& rect)
    {
        return rect.min.x >= screen.min.x && rect.min.y >= screen.min.y && rect.max.x <= screen.max.x &&
               rect.max.y <= screen.max.y;
    };
    const std::vector<Engine::Ref<ShopPanel>>& pages = game.Shop()->panels();
    EXPECT_TRUE(inside(pages[0]->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect()));
    EXPECT_GE(pages[1]->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect().min.x, screen.max.x);
    for (const char* control : {"Shop/Play", "Shop/Back", "Shop/Name"})
    {
        SCOPED_TRACE(control);
        EXPECT_TRUE(inside(game.Object(game.Path(control)).GetComponent<Engine::RectTransform>()->ScreenRect()));
    }

    // The roller can be unlocked from the first zone on; the skater, locked until zone 4 is passed, not yet.
    game.list().GoToPage(1);
    // Gives the list time to reach the page; the name and the buttons are read only after it has
    // settled.
    game.game.StepFrames(20);
    EXPECT_EQ(game.Name(), "Roller");
    EXPECT_TRUE(game.Shown(game.Path("Shop/Choose")));
    EXPECT_TRUE(game.Object(game.Path("Shop/Choose")).GetComponent<Engine::Button>()->interactable());
    game.list().GoToPage(2);
    game.game.StepFrames(20);
    EXPECT_EQ(game.Name(), "Skater");
    // Only the button's state is checked: a locked hero's Choose must not react to a tap.
    EXPECT_FALSE(game.Object(game.Path("Shop/Choose")).GetComponent<Engine::Button>()->interactable());

    game.TapObject(game.Path("Shop/Back"));

    EXPECT_TRUE(game.Shown("HUD/StartScreen"));
    // Paging through the heroes must not change the save, as no Choose was tapped.
    EXPECT_EQ(SaveFile::instance().selectedHero, HeroType::soldier);
    // The same tap that was kept from starting play while the shop opened has to work again once
    // the shop is closed.
    game.TapScreen();
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
}

} // namespace
