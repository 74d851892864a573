/*
 * Looks heroes up in a small catalogue that holds a soldier named "A" and a roller named "B", and
 * checks both the entry returned and the errors logged. Find takes the type as an argument, while
 * Selected reads it from the save record. A type the catalogue lacks yields the first entry plus
 * one error; a null catalogue yields null plus an error.
 */
#include "HeroTestSupport.h"

#include "flow/HeroLookup.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>

namespace
{

TEST(HeroLookup, FallsBackToTheFirstHeroAndSaysSoWhenTheCatalogueLacksTheType)
{
    TestContent content;
    WriteGameContent(content);
    GameHarness game(HeroOptions(content.Path()));
    const HeroContainerSO* catalogue = game.assets().Load<HeroContainerSO>("heroes/catalogue").asset;
    ASSERT_NE(catalogue, nullptr);

    struct Row
    {
        const char* name;
        HeroType type;
        const char* expectedHero;
        const char* error; // text the one logged error holds; nullptr for none
    };
    // The last two rows both miss, but differ in the message: spider has a name to print, while 9
    // has none and is printed as its number.
    for (const Row& row :
         {Row{"first entry", HeroType::soldier, "A", nullptr}, Row{"second entry", HeroType::roller, "B", nullptr},
          Row{"type missing from the catalogue", HeroType::spider, "A", "no hero of type \"spider\""},
          Row{"value from a later version", static_cast<HeroType>(9), "A", "no hero of type \"9\""}})
    {
        SCOPED_TRACE(row.name);
        // All rows share one game and its error list keeps growing, so each row compares against
        // its own starting count: the third row goes from 0 to 1, the fourth from 1 to 2.
        const size_t errorsBefore = game.errors().size();

        const HeroContainerSO::HeroContainer* hero = HeroLookup::Find(catalogue, row.type);

        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->name, row.expectedHero);
        if (row.error == nullptr)
        {
            EXPECT_EQ(game.errors().size(), errorsBefore);
            continue;
        }
        ASSERT_EQ(game.errors().size(), errorsBefore + 1);
        EXPECT_NE(game.errors().back().find(row.error), std::string::npos) << game.errors().back();
        EXPECT_NE(game.errors().back().find("heroes/catalogue"), std::string::npos) << game.errors().back();
    }
}

TEST(HeroLookup, SelectedFollowsTheSaveRecord)
{
    TestContent content;
    WriteGameContent(content);
    GameHarness game(HeroOptions(content.Path()));
    const HeroContainerSO* catalogue = game.assets().Load<HeroContainerSO>("heroes/catalogue").asset;
    ASSERT_NE(catalogue, nullptr);

    SaveFile::instance().selectedHero = HeroType::roller;

    const HeroContainerSO::HeroContainer* hero = HeroLookup::Selected(catalogue);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->name, "B");
    EXPECT_TRUE(game.errors().empty());
}

TEST(HeroLookup, WithoutACatalogueThereIsNoHeroAndAnError)
{
    GameHarness game(HeroOptions(OUTPOST_CONTENT_DIR));

    EXPECT_EQ(HeroLookup::Find(nullptr, HeroType::dino), nullptr);
    // Must stop the test on failure, because front() on an empty list is undefined.
    ASSERT_EQ(game.errors().size(), 1u);
    EXPECT_NE(game.errors().front().find("\"dino\""), std::string::npos) << game.errors().front();
}

} // namespace
