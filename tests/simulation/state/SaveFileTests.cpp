/*
 * Checks what SaveFile writes, reads back, counts, resets and keeps when a write fails. The
 * fixture tests change the record from SaveFile::instance() and then look at the folder, the
 * decoded text and the log; ResetInstanceForTests() followed by instance() stands for a restart.
 * FillEveryField() and kEveryFieldText describe the same record, so a change to the saved fields
 * has to be made in both. Files that a start should find must be written before the instance()
 * call that loads them.
 */
#include "SaveFileFixture.h"

#include "engine/io/FileSizeLimit.h"

#include <gmock/gmock.h>

namespace
{

using nlohmann::ordered_json;
using ::testing::ElementsAre;

// Gives every field a value other than its default; the maps are filled against their value order.
void FillEveryField(SaveFile& save)
{
    save.level = 5;
    save.analyticLevel = 6;
    save.levelAttempt = 7;
    save.bottles = 8;
    save.dollars = 9;
    save.selectedHero = HeroType::scifi;
    // A record from instance() already has the soldier, so the file gets [0, 5].
    save.openedHeroes.push_back(HeroType::scifi);
    // Each SetShopLevel() call adds one, so car ends at 2 and turret at 1. Turret goes in first
    // but is written after car, which shows that the map's order doesn't depend on insertion.
    save.gameData.SetShopLevel(UpgradeMode::turret);
    save.gameData.SetShopLevel(UpgradeMode::car);
    save.gameData.SetShopLevel(UpgradeMode::car);
    save.gameData.SetShopItemBuilt(UpgradeMode::allyGirl);
    // The lookup is part of the record: it inserts mine with false, an entry that kEveryFieldText
    // expects.
    EXPECT_FALSE(save.gameData.GetShopItemBuilt(UpgradeMode::mine));
    save.gameData.soldierAmount = 2;
    save.gameData.engineerAmount = 3;
    save.gameData.wave = 4;
    save.gameData.subWave = 1;
    save.gameData.currentSubWave = 11;
    save.gameData.rightHand = CharacterWeaponType::bazooka;
    save.gameData.leftHand = CharacterWeaponType::ump;
    // Unlike the maps, a list keeps the order it was given: the file has 4 before 0.
    save.gameData.savedFences = {4, 0};
    save.SetUpgrade(UpgradeType::carSpeed);
    for (int i = 0; i < 3; ++i)
    {
        save.SetUpgrade(UpgradeType::fireRate);
    }
    save.Buildings = 1;
    save.wavesave = 1;
    save.canSeeInter = true;
    save.rvInterstitialTimer = 30;
    save.interstitialTimer = 45;
    save.interstitialStartLevel = 2;
    save.interstitialStartTime = 300;
    save.interstitialEnabled = 1;
    save.bannersEnabled = 1;
    save.upgradepricing = 2;
    save.rvInterstitialTimer2 = 31;
    save.interstitialTimer2 = 46;
    save.interstitialStartLevel2 = 3;
    save.v2Ads = true;
    save.radar = true;
    save.levelOrder = 1;
}

// FillEveryField's record exactly as the file holds it, once decoded.
const char* const kEveryFieldText = R"({
    "level": 5,
    "analyticLevel": 6,
    "levelAttempt": 7,
    "bottles": 8,
    "dollars": 9,
    "selectedHero": 5,
    "openedHeroes": [
        0,
        5
    ],
    "gameData": {
        "_shopLevel": {
            "car": 2,
            "turret": 1
        },
        "_shopItemBuilt": {
            "mine": false,
            "allyGirl": true
        },
        "soldierAmount": 2,
        "engineerAmount": 3,
        "wave": 4,
        "subWave": 1,
        "currentSubWave": 11,
        "rightHand": 4,
        "leftHand": 3,
        "savedFences": [
            4,
            0
        ]
    },
    "_upgrades": {
        "fireRate": 3,
        "carSpeed": 1
    },
    "Buildings": 1,
    "wavesave": 1,
    "canSeeInter": true,
    "rvInterstitialTimer": 30,
    "interstitialTimer": 45,
    "interstitialStartLevel": 2,
    "interstitialStartTime": 300,
    "interstitialEnabled": 1,
    "bannersEnabled": 1,
    "upgradepricing": 2,
    "rvInterstitialTimer2": 31,
    "interstitialTimer2": 46,
    "interstitialStartLevel2": 3,
    "v2Ads": true,
    "radar": true,
    "levelOrder": 1,
    "name": "",
    "hideFlags": 0
})";

// The decoded text is compared exactly, so a moved field, another indent or an extra key fails
// here.
TEST_F(SaveFileTest, WritesOneLineOfBase64OfTheIndentedRecordInDeclarationOrder)
{
    SaveFile& save = SaveFile::instance();
    FillEveryField(save);

    ASSERT_TRUE(save.SaveToDefaultPath());

    const std::string stored = folder.Read("settings.data");
    EXPECT_EQ(stored.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos)
        << "one line of Base64, without a newline";
    EXPECT_EQ(ReadSaveText(), kEveryFieldText);
}

TEST_F(SaveFileTest, ReadsBackEveryFieldItWrites)
{
    FillEveryField(SaveFile::instance());
    ASSERT_TRUE(SaveFile::instance().SaveToDefaultPath());
    const std::string written = folder.Read("settings.data");
    // Without the reset the next instance() call would return the same object, and the file would
    // not be read.
    SaveFile::ResetInstanceForTests();
    log.Clear();

    SaveFile& reloaded = SaveFile::instance();

    EXPECT_THAT(Describe(log.Lines()), ElementsAre());
    EXPECT_EQ(folder.Read("settings.data"), written) << "a good save is not rewritten by loading it";
    EXPECT_EQ(reloaded.selectedHero, HeroType::scifi);
    EXPECT_EQ(reloaded.gameData.GetShopLevel(UpgradeMode::car), 2);
    EXPECT_TRUE(reloaded.gameData.WasSavedMidGame());
    // Any field lost on the way back would be written with its default.
    ASSERT_TRUE(reloaded.SaveToDefaultPath());
    EXPECT_EQ(ReadSaveText(), kEveryFieldText);
}

// Reading changes the record: a missing key is inserted with 0 or false and reaches the file with
// the next save. Code that must leave the maps as they are can't use these getters.
TEST_F(SaveFileTest, GettersAddTheKeysTheyLookUpAndTheNextSaveWritesThem)
{
    SaveFile& save = SaveFile::instance();
    EXPECT_EQ(ReadSave()["_upgrades"], ordered_json::object());

    EXPECT_EQ(save.GetUpgrade(UpgradeType::carSpeed), 0);
    EXPECT_EQ(save.gameData.GetShopLevel(UpgradeMode::mine), 0);
    EXPECT_FALSE(save.gameData.GetShopItemBuilt(UpgradeMode::car));
    ASSERT_TRUE(save.SaveToDefaultPath());

    const ordered_json saved = ReadSave();
    EXPECT_EQ(saved["_upgrades"], ordered_json::parse(R"({"carSpeed": 0})"));
    EXPECT_EQ(saved["gameData"]["_shopLevel"], ordered_json::parse(R"({"mine": 0})"));
    EXPECT_EQ(saved["gameData"]["_shopItemBuilt"], ordered_json::parse(R"({"car": false})"));
}

// The first SetUpgrade() or SetShopLevel() for a key gives 1, the second 2. SetShopItemBuilt()
// sets a flag, so a repeated call leaves it true and doesn't toggle it.
TEST_F(SaveFileTest, SettersCountUpFromAMissingKey)
{
    SaveFile& save = SaveFile::instance();
    save.SetUpgrade(UpgradeType::turretRate);
    save.SetUpgrade(UpgradeType::turretRate);
    save.gameData.SetShopLevel(UpgradeMode::soldier);
    save.gameData.SetShopItemBuilt(UpgradeMode::electro);
    save.gameData.SetShopItemBuilt(UpgradeMode::electro);

    EXPECT_EQ(save.GetUpgrade(UpgradeType::turretRate), 2);
    EXPECT_EQ(save.gameData.GetShopLevel(UpgradeMode::soldier), 1);
    EXPECT_TRUE(save.gameData.GetShopItemBuilt(UpgradeMode::electro));
}

// MidGameSave is built directly, so neither the data folder nor instance() is needed. The answer
// is true when currentSubWave is above 1 or a shop level is above 0. Subwave 1 with car and turret
// merely looked up must stay false: their keys exist with 0, so asking whether the map is empty
// would give the wrong answer.
TEST(MidGameSave, WasSavedMidGameWhenPastTheFirstSubwaveOrAnythingWasBought)
{
    struct Row
    {
        const char* name;
        int currentSubWave;
        std::vector<UpgradeMode> purchases;
        std::vector<UpgradeMode> lookups; // keys added with 0 by a getter
        bool expected;
    };
    const Row rows[] = {
        {"first subwave, nothing bought", 1, {}, {}, false},
        {"first subwave, shops looked at", 1, {}, {UpgradeMode::car, UpgradeMode::turret}, false},
        {"second subwave", 2, {}, {}, true},
        {"not started, one purchase", 0, {UpgradeMode::mine}, {UpgradeMode::car}, true},
        {"fresh attempt", 0, {}, {}, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        SaveFile::MidGameSave mid;
        mid.currentSubWave = row.currentSubWave;
        for (UpgradeMode mode : row.purchases)
        {
            mid.SetShopLevel(mode);
        }
        for (UpgradeMode mode : row.lookups)
        {
            mid.GetShopLevel(mode);
        }
        EXPECT_EQ(mid.WasSavedMidGame(), row.expected);
    }
}

// Progress returns to its defaults: levels, bottles, dollars, upgrades and the mid-game record.
// The heroes stay, and so do values such as canSeeInter and radar. ResetSave() also saves, so the
// file is read below without another call.
TEST_F(SaveFileTest, ResetSaveStartsOverButKeepsTheHeroesAndRemoteCopies)
{
    SaveFile& save = SaveFile::instance();
    FillEveryField(save);
    // Roller has the value 1 but is added last; the expected [0, 5, 1] shows that the reset
    // neither sorts nor trims the list.
    save.openedHeroes.push_back(HeroType::roller);

    ASSERT_TRUE(save.ResetSave());

    EXPECT_EQ(save.level, 0);
    EXPECT_EQ(save.analyticLevel, 1);
    EXPECT_EQ(save.levelAttempt, 0);
    EXPECT_EQ(save.bottles, 0);
    EXPECT_EQ(save.dollars, 0);
    // Looks at the map directly, as GetUpgrade() would insert the key it asks for.
    EXPECT_TRUE(save._upgrades.empty());
    EXPECT_EQ(save.gameData.currentSubWave, 0);
    EXPECT_EQ(save.gameData.rightHand, CharacterWeaponType::pistol);
    EXPECT_TRUE(save.gameData.savedFences.empty());
    EXPECT_FALSE(save.gameData.WasSavedMidGame());
    EXPECT_EQ(save.selectedHero, HeroType::scifi);
    EXPECT_EQ(save.openedHeroes, (std::vector<HeroType>{HeroType::soldier, HeroType::scifi, HeroType::roller}));
    EXPECT_TRUE(save.canSeeInter);
    EXPECT_EQ(save.interstitialStartTime, 300);
    EXPECT_TRUE(save.radar);
    EXPECT_EQ(save.levelOrder, 1);

    // The reset reached the file.
    const ordered_json saved = ReadSave();
    EXPECT_EQ(saved["level"], 0);
    EXPECT_EQ(saved["selectedHero"], 5);
    EXPECT_EQ(saved["openedHeroes"], ordered_json::parse("[0, 5, 1]"));
    EXPECT_EQ(saved["gameData"]["_shopLevel"], ordered_json::object());
    EXPECT_EQ(saved["_upgrades"], ordered_json::object());
    EXPECT_EQ(saved["canSeeInter"], true);
}

// A save goes to a temporary file first, and settings.data is replaced once that has been written.
// A failure therefore leaves the old file as it was, removes the temporary one and keeps the
// changed record in memory for a later try.
TEST_F(SaveFileTest, AFailedSaveKeepsThePreviousFileAndTheRecord)
{
    SaveFile& save = SaveFile::instance();
    save.dollars = 40;
    ASSERT_TRUE(save.SaveToDefaultPath());
    const std::string previous = folder.Read("settings.data");
    save.dollars = 999;
    save.SetUpgrade(UpgradeType::damage);
    log.Clear();

    bool saved = true;
    {
        // 16 bytes are far fewer than the encoded record needs, so the write stops with "File too
        // large". The limit ends with the block, before the save that has to succeed.
        FileSizeLimit limit(16);
        saved = save.SaveToDefaultPath();
    }

    EXPECT_FALSE(saved);
    EXPECT_EQ(folder.Read("settings.data"), previous);
    EXPECT_EQ(folder.Entries(), Entries{"settings.data"});
    EXPECT_THAT(Describe(log.Lines()),
                ElementsAre(Expand("[error] Cannot save {dir}/settings.data: writing the temporary file failed: File "
                                   "too large")));
    EXPECT_EQ(save.dollars, 999);
    EXPECT_EQ(save.GetUpgrade(UpgradeType::damage), 1);

    // The next save that can write brings the file up to date.
    ASSERT_TRUE(save.SaveToDefaultPath());
    EXPECT_EQ(ReadSave()["dollars"], 999);
}

// A migration loads settings.json, writes settings.data and deletes the JSON once that write has
// worked. Deleting first would lose the player's one copy when the write fails.
TEST_F(SaveFileTest, AMigrationThatCannotWriteKeepsTheOldJsonForTheNextStart)
{
    const std::string legacy = R"({"level": 7, "dollars": 900})";
    folder.Write("settings.json", legacy);

    {
        FileSizeLimit limit(16);
        // The values come from the JSON already read, so the game can go on with them although
        // nothing was written.
        EXPECT_EQ(SaveFile::instance().dollars, 900);
    }

    EXPECT_EQ(folder.Entries(), Entries{"settings.json"});
    EXPECT_EQ(folder.Read("settings.json"), legacy);
    EXPECT_THAT(Describe(log.Lines()),
                ElementsAre(Expand("[error] Cannot save {dir}/settings.data: writing the temporary file failed: File "
                                   "too large")));

    // The second start has no limit; it finds the same JSON and completes the migration.
    SaveFile::ResetInstanceForTests();
    EXPECT_EQ(SaveFile::instance().dollars, 900);
    EXPECT_EQ(folder.Entries(), Entries{"settings.data"});
    EXPECT_EQ(ReadSave()["level"], 7);
}

// The copy has the same text as a decoded settings.data, stored without Base64. LoadJson() reads
// into the existing record, so dollars goes from 0 back to 9 in the same object.
TEST_F(SaveFileTest, PlainJsonCopyIsWrittenAndReadBack)
{
    SaveFile& save = SaveFile::instance();
    FillEveryField(save);
    log.Clear();

    ASSERT_TRUE(save.SaveToJSON());

    EXPECT_EQ(folder.Read("settings.json"), kEveryFieldText);
    EXPECT_THAT(Describe(log.Lines()), ElementsAre(Expand("[info] Saving data settings to {dir}/settings.json")));

    save.dollars = 0;
    save.LoadJson();
    EXPECT_EQ(save.dollars, 9);
}

// Unlike a failed load at the start, a failed LoadJson() doesn't fall back to defaults: the 77
// dollars in memory stay and are written to the new copy.
TEST_F(SaveFileTest, LoadJsonWritesTheCopyWhenItIsMissingOrCorrupt)
{
    struct Row
    {
        const char* name;
        std::optional<std::string> jsonFile;
        std::vector<std::string> log;
    };
    // "[1, 2" has five characters, so the parser meets the end of the input at column 6.
    const Row rows[] = {
        {"missing", std::nullopt, {"[info] Saving data settings to {dir}/settings.json"}},
        {"corrupt",
         "[1, 2",
         {"[error] Save loading failed, creating new save. Error: {dir}/settings.json: "
          "[json.exception.parse_error.101] parse error at line 1, column 6: syntax error while parsing array - "
          "unexpected end of input; expected ']'",
          "[info] Saving data settings to {dir}/settings.json"}},
    };
    SaveFile& save = SaveFile::instance();
    save.dollars = 77;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Clears the copy that the row before has written; in the first row there is none, which
        // remove() doesn't treat as an error.
        std::filesystem::remove(folder.Path() / "settings.json");
        if (row.jsonFile)
        {
            folder.Write("settings.json", *row.jsonFile);
        }
        log.Clear();

        save.LoadJson();

        std::vector<std::string> expected;
        for (const std::string& line : row.log)
        {
            expected.push_back(Expand(line));
        }
        EXPECT_EQ(Describe(log.Lines()), expected);
        EXPECT_EQ(save.dollars, 77);
        EXPECT_EQ(ordered_json::parse(folder.Read("settings.json"))["dollars"], 77);
    }
}

// Every failed load keeps the bytes that failed beside the new save, and only the latest of them.
TEST_F(SaveFileTest, AFailedLoadIsKeptAsOneBackupReplacedByTheNextFailure)
{
    // On the second pass the damaged text replaces the defaults written by the first, so both
    // failures hit the same folder and the second finds a backup already there.
    for (const std::string broken : {"first damaged save", "second damaged save"})
    {
        SCOPED_TRACE(broken);
        SaveFile::ResetInstanceForTests();
        folder.Write("settings.data", broken);

        SaveFile::instance();

        // Exactly two entries: the new backup takes the place of the old one instead of getting a
        // name of its own.
        EXPECT_EQ(folder.Entries(), (Entries{"settings.data", "settings.data.bad"}));
        EXPECT_EQ(folder.Read("settings.data.bad"), broken);
        EXPECT_EQ(ReadSave()["level"], 0) << "the defaults were written";
    }

    // A save that loads leaves the backup alone.
    SaveFile::ResetInstanceForTests();
    SaveFile::instance();
    EXPECT_EQ(folder.Read("settings.data.bad"), "second damaged save");
}

// Temporary files of saves that were killed half-way go at the next start; everything else stays.
TEST_F(SaveFileTest, StaleTemporaryFilesOfTheSaveAreRemovedAtStart)
{
    WriteSave(R"({"level": 2})");
    // A temporary name is a dot, the target's name, a dot and six characters. Leftovers for
    // settings.data, settings.json and settings.data.bad go, even an empty one; outpost.log
    // doesn't fit the pattern and stays.
    folder.Write(".settings.data.Ab12Cd", "half a save");
    folder.Write(".settings.data.Zz99Yy", "");
    folder.Write(".settings.json.q1w2e3", "half a migration");
    folder.Write(".settings.data.bad.x1y2z3", "half a backup");
    folder.Write("outpost.log", "the log");

    EXPECT_EQ(SaveFile::instance().level, 2);

    EXPECT_EQ(folder.Entries(), (Entries{"settings.data", "outpost.log"}));
}

} // namespace
