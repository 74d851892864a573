/*
 * Checks how the currency assets, the in-memory save record and the change events stay in step. A
 * write through SetValue or Load reaches the asset's own field of SaveFile and raises
 * onValueChanged, while the animation path changes only the asset's value and raises its own
 * event. The tests compare the file before and after to show that such writes stay in memory.
 */
#include "SaveFileFixture.h"

#include "simulation/state/DollarsSO.h"
#include "simulation/state/IntSO.h"
#include "simulation/state/MoneySO.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Counts the raises of a currency's events.
struct EventCounts
{
    int changed = 0;
    std::vector<std::pair<int, float>> animations;

    // The handlers capture this, so the counter must stay where it was built, and the asset must
    // not raise events once the counter is gone. Raises before construction aren't counted.
    explicit EventCounts(IntSO& asset)
    {
        asset.onValueChanged.Add([this] { ++changed; });
        asset.onValueChangedAnimation.Add([this](int amount, float time) { animations.emplace_back(amount, time); });
    }
};

} // namespace

using CurrencyTest = SaveFileTest;

// Coins go into the record in memory on every write; the file only changes at the save moments.
TEST_F(CurrencyTest, WritingCoinsMirrorsIntoTheRecordWithoutWritingTheFile)
{
    // The first instance() call creates the record and may write the file, so it has to come
    // before the snapshots below.
    SaveFile& save = SaveFile::instance();
    const Entries entriesBefore = folder.Entries();
    const std::string fileBefore = folder.Read("settings.data");
    MoneySO coins;
    EventCounts events(coins);

    coins.SetValue(25);

    EXPECT_EQ(coins.value(), 25);
    EXPECT_EQ(save.bottles, 25);
    EXPECT_EQ(save.dollars, 0) << "coins never touch the meta currency";
    EXPECT_EQ(events.changed, 1);
    EXPECT_EQ(folder.Entries(), entriesBefore);
    EXPECT_EQ(folder.Read("settings.data"), fileBefore);
}

TEST_F(CurrencyTest, LoadRestoresEachCurrencyFromItsOwnField)
{
    SaveFile& save = SaveFile::instance();
    save.bottles = 12;
    save.dollars = 40;
    const std::string fileBefore = folder.Read("settings.data");
    MoneySO coins;
    DollarsSO dollars;
    EventCounts coinEvents(coins);
    EventCounts dollarEvents(dollars);

    dollars.Load();

    EXPECT_EQ(dollars.value(), 40);
    EXPECT_EQ(save.dollars, 40);
    EXPECT_EQ(save.bottles, 12) << "dollars never overwrite the coins";
    EXPECT_EQ(dollarEvents.changed, 1);

    coins.Load();

    EXPECT_EQ(coins.value(), 12);
    EXPECT_EQ(save.bottles, 12);
    EXPECT_EQ(save.dollars, 40);
    EXPECT_EQ(coinEvents.changed, 1);
    EXPECT_EQ(folder.Read("settings.data"), fileBefore);
}

// Both calls go through base references and must still reach the dollars behaviour. The differing
// amounts, 40 and 3, reveal a read or write of the wrong field.
TEST_F(CurrencyTest, DollarsLoadedThroughTheMoneyInterfaceStillReadDollars)
{
    SaveFile::instance().dollars = 40;
    SaveFile::instance().bottles = 3;
    DollarsSO dollars;
    MoneySO& asMoney = dollars;
    ILoadable& asLoadable = dollars;

    asLoadable.Load();
    EXPECT_EQ(dollars.value(), 40);
    asMoney.SetValue(41);
    EXPECT_EQ(SaveFile::instance().dollars, 41);
    EXPECT_EQ(SaveFile::instance().bottles, 3);
}

// The animation path changes the number the counter shows without the setter: no mirroring, no
// change event.
TEST_F(CurrencyTest, AddValueAnimationBypassesTheSetter)
{
    SaveFile& save = SaveFile::instance();
    MoneySO coins;
    // Written before the counter is attached, so this change isn't counted; the record stays at 10
    // while the value goes to 15.
    coins.SetValue(10);
    EventCounts events(coins);

    coins.AddValueAnimation(5, 0.75f);

    EXPECT_EQ(coins.value(), 15);
    EXPECT_EQ(save.bottles, 10);
    EXPECT_EQ(events.changed, 0);
    EXPECT_EQ(events.animations, (std::vector<std::pair<int, float>>{{5, 0.75f}}));
}

TEST(IntSOValue, EveryWriteRaisesTheChangeOnce)
{
    IntSO kills;
    EventCounts events(kills);

    kills.SetValue(3);
    kills.SetValue(3);

    EXPECT_EQ(kills.value(), 3);
    EXPECT_EQ(events.changed, 2) << "the event follows writes, not changes";
}
