/*
 * Checks the shop's stat texts twice: first the percentage calculation alone, with plain numbers,
 * then the rows that pages built from small test content show. The second test relies on the same
 * rounding as the first.
 */
#include "HeroShopTestSupport.h"

#include <gtest/gtest.h>

namespace
{

TEST(ShopPanelValueText, IsTheWholePercentageWorkedOutInSinglePrecision)
{
    struct Row
    {
        const char* name;
        float defaultValue;
        float heroValue;
        const char* expected;
    };
    // The odd rows pin down float arithmetic followed by cutting towards zero. As a float, 9 / 5
    // is about 1.79999995; less one and times 100 that is just under 80, so +79%. Likewise 5.5
    // against 6 is -8.33 and gives -8, where rounding down would give -9.
    for (const Row& row :
         {Row{"faster: 6 against 5", 5.0f, 6.0f, "+20%"}, Row{"a little faster rounds down", 6.0f, 6.5f, "+8%"},
          Row{"9 against 5: just below +80 in single precision", 5.0f, 9.0f, "+79%"},
          Row{"a quarter faster", 6.0f, 7.5f, "+25%"}, Row{"slower rounds towards zero", 6.0f, 5.5f, "-8%"},
          Row{"fire-rate factor 0.9", 1.0f, 0.9f, "-10%"},
          Row{"fire-rate factor 0.8: just above -20 in single precision", 1.0f, 0.8f, "-19%"},
          Row{"fire-rate factor 0.95", 1.0f, 0.95f, "-5%"}, Row{"twice", 1.0f, 2.0f, "+100%"},
          Row{"a default of zero is no percentage", 0.0f, 3.0f, ""}})
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShopPanel::ValueText(row.defaultValue, row.heroValue), row.expected);
    }
}

TEST(ShopPanelStats, EachPageComparesItsHeroWithTheDefaultAndHidesTheRowsThatMatch)
{
    TestContent content;
    // The content has to be written before the game is built on it.
    WriteShopContent(content);
    ShopGame game(content);
    game.StartAndSettle();
    struct Row
    {
        const char* hero;
        const char* speed; // nullptr: the row is hidden
        const char* fire;
    };
    // A is the default and matches itself, so it shows no rows.
    const std::vector<Row> rows{
        {"A", nullptr, nullptr}, {"B", "SPEED +79%", nullptr}, {"C", "SPEED +20%", "FIRE -19%"}};
    ASSERT_EQ(game.shop().panels().size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const Row& row = rows[i];
        SCOPED_TRACE(row.hero);
        const ShopPanel* panel = game.shop().panels()[i].Get();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->Data(), nullptr);
        EXPECT_EQ(panel->Data()->name, row.hero);
        ExpectStatRow(*panel, "Speed", row.speed);
        ExpectStatRow(*panel, "Fire", row.fire);
    }
    EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
}

} // namespace
