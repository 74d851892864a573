/*
 * Checks what the first SaveFile::instance() call does with the files it finds: load, migrate, set
 * aside or create. A table gives, row by row, the files to put in the data folder and what must
 * follow: the files left, the content of settings.data, the log lines and the record in memory.
 * One test runs the rows in turn, so it resets the instance and empties the folder before each.
 * Order matters inside a row as well: files, instance(), checks of folder and log, then a save
 * whose text goes to the record check.
 */
#include "SaveFileFixture.h"

#include <functional>
#include <gmock/gmock.h>

namespace
{

using nlohmann::ordered_json;

// A save of a player well into the game, with the two trailing base-object keys.
const char* const kDataRecord = R"({
    "level": 3, "analyticLevel": 4, "levelAttempt": 2, "bottles": 40, "dollars": 250,
    "selectedHero": 2, "openedHeroes": [0, 2],
    "gameData": {"_shopLevel": {"car": 2}, "_shopItemBuilt": {"car": true}, "soldierAmount": 1,
                 "engineerAmount": 0, "wave": 1, "subWave": 2, "currentSubWave": 5, "rightHand": 2,
                 "leftHand": 0, "savedFences": [1, 3]},
    "_upgrades": {"fireRate": 2},
    "Buildings": 1, "wavesave": 1, "canSeeInter": true, "radar": true, "levelOrder": 1,
    "name": "", "hideFlags": 0
})";

// An old plain-JSON save: fewer keys, and no base-object keys.
const char* const kJsonRecord = R"({
    "level": 7, "analyticLevel": 8, "dollars": 900, "selectedHero": 4, "openedHeroes": [0, 4],
    "gameData": {"currentSubWave": 3, "leftHand": 3},
    "_upgrades": {"damage": 1}
})";

const char* const kNotJson = "{ not json";

// Enumerations are stored as integers, so selectedHero 2 must come back as skater, and rightHand 2
// and leftHand 0 as ak and none. The record isn't const because GetShopLevel, GetShopItemBuilt and
// GetUpgrade insert a key they don't find. The unused second parameter makes the function fit
// LoadRow::checkRecord.
void ExpectDataRecord(SaveFile& save, const ordered_json&)
{
    EXPECT_EQ(save.level, 3);
    EXPECT_EQ(save.analyticLevel, 4);
    EXPECT_EQ(save.levelAttempt, 2);
    EXPECT_EQ(save.bottles, 40);
    EXPECT_EQ(save.dollars, 250);
    EXPECT_EQ(save.selectedHero, HeroType::skater);
    EXPECT_EQ(save.openedHeroes, (std::vector<HeroType>{HeroType::soldier, HeroType::skater}));
    EXPECT_EQ(save.gameData.GetShopLevel(UpgradeMode::car), 2);
    EXPECT_TRUE(save.gameData.GetShopItemBuilt(UpgradeMode::car));
    EXPECT_EQ(save.gameData.soldierAmount, 1);
    EXPECT_EQ(save.gameData.currentSubWave, 5);
    EXPECT_EQ(save.gameData.rightHand, CharacterWeaponType::ak);
    EXPECT_EQ(save.gameData.leftHand, CharacterWeaponType::none);
    EXPECT_EQ(save.gameData.savedFences, (std::vector<int>{1, 3}));
    EXPECT_EQ(save.GetUpgrade(UpgradeType::fireRate), 2);
    EXPECT_EQ(save.Buildings, 1);
    EXPECT_TRUE(save.canSeeInter);
    EXPECT_TRUE(save.radar);
    EXPECT_EQ(save.levelOrder, 1);
}

// kJsonRecord leaves out levelAttempt and rightHand, so these must show the defaults 0 and pistol.
// The function also serves the row with both files, where dollars 250 instead of 900 would mean
// that settings.data had been read.
void ExpectJsonRecord(SaveFile& save, const ordered_json&)
{
    EXPECT_EQ(save.level, 7);
    EXPECT_EQ(save.analyticLevel, 8);
    EXPECT_EQ(save.levelAttempt, 0);
    EXPECT_EQ(save.dollars, 900);
    EXPECT_EQ(save.selectedHero, HeroType::dino);
    EXPECT_EQ(save.openedHeroes, (std::vector<HeroType>{HeroType::soldier, HeroType::dino}));
    EXPECT_EQ(save.gameData.currentSubWave, 3);
    EXPECT_EQ(save.gameData.rightHand, CharacterWeaponType::pistol);
    EXPECT_EQ(save.gameData.leftHand, CharacterWeaponType::ump);
    EXPECT_EQ(save.GetUpgrade(UpgradeType::damage), 1);
    // Nothing of a "settings.data" that stood beside it.
    EXPECT_FALSE(save.canSeeInter);
    // kDataRecord has levelOrder 1, so a 0 here shows that the two files aren't merged.
    EXPECT_EQ(save.levelOrder, 0);
}

// A fresh record; the soldier is unlocked in memory, and the next save writes that.
void ExpectDefaults(SaveFile& save, const ordered_json& saved)
{
    EXPECT_EQ(save.level, 0);
    EXPECT_EQ(save.analyticLevel, 1);
    EXPECT_EQ(save.dollars, 0);
    EXPECT_EQ(save.selectedHero, HeroType::soldier);
    EXPECT_EQ(save.openedHeroes, std::vector<HeroType>{HeroType::soldier});
    EXPECT_EQ(save.gameData.currentSubWave, 0);
    EXPECT_EQ(save.gameData.rightHand, CharacterWeaponType::pistol);
    EXPECT_FALSE(save.canSeeInter);
    // `saved` comes from the save made after the start, so the soldier (0) is in it, while the
    // file that the start itself wrote still had an empty list.
    EXPECT_EQ(saved["openedHeroes"], ordered_json::parse("[0]"));
    EXPECT_EQ(saved["_upgrades"], ordered_json::object());
}

// What the file holds after a fresh record was written at once, before the soldier was added.
const char* const kDefaultsWritten = R"({"level": 0, "analyticLevel": 1, "dollars": 0, "selectedHero": 0,
    "openedHeroes": [], "gameData": {"_shopLevel": {}, "currentSubWave": 0, "rightHand": 1, "leftHand": 0},
    "_upgrades": {}, "canSeeInter": false})";

// What the file holds after kJsonRecord was migrated.
const char* const kJsonRecordWritten = R"({"level": 7, "analyticLevel": 8, "dollars": 900, "selectedHero": 4,
    "openedHeroes": [0, 4], "gameData": {"_shopLevel": {}, "currentSubWave": 3, "rightHand": 1, "leftHand": 3},
    "_upgrades": {"damage": 1}, "canSeeInter": false, "levelOrder": 0})";

// Every key of `expected` is in `actual` with that value; nested objects are compared the same way.
void ExpectHolds(const ordered_json& expected, const ordered_json& actual, const std::string& where = "")
{
    // Walks the expected keys, so extra keys in the file pass: kDefaultsWritten can leave out
    // bottles, for instance. Nested objects are reported by their path, such as
    // "gameData.rightHand".
    for (const auto& [key, value] : expected.items())
    {
        const auto found = actual.find(key);
        if (found == actual.end())
        {
            ADD_FAILURE() << "settings.data lacks " << where << key;
            continue;
        }
        // An empty expected object has no keys to walk and would match anything, so it goes to the
        // plain comparison: "_upgrades": {} demands that the file's object is empty too. Arrays
        // are also compared whole.
        if (value.is_object() && !value.empty() && found->is_object())
        {
            ExpectHolds(value, *found, where + key + ".");
            continue;
        }
        EXPECT_EQ(*found, value) << "settings.data at " << where << key;
    }
}

// An expected line ending in "*" only has to start the actual one (library error texts).
bool LineMatches(const std::string& expected, const std::string& actual)
{
    // The empty() test has to come first, since back() on an empty string is undefined.
    if (!expected.empty() && expected.back() == '*')
    {
        return actual.starts_with(std::string_view(expected).substr(0, expected.size() - 1));
    }
    return actual == expected;
}

// One start of the game: the files it finds and what it must leave behind. nullopt means that the
// file doesn't exist. LoadRows() fills the fields by position, so a new or moved field affects the
// rows there.
struct LoadRow
{
    const char* name;
    std::optional<std::string> jsonFile; // "settings.json" before the start
    std::optional<std::string> dataFile; // "settings.data" before the start, exactly as stored
    std::function<void(SaveFile&, const ordered_json&)> checkRecord; // with the record as it saves next
    // The exact content of the folder: a leftover temporary file, or a settings.json that outlives
    // its migration, fails the row.
    std::set<std::string> filesAfter;
    const char* dataHolds;        // keys "settings.data" holds after the start; nullptr: unchanged byte for byte
    std::vector<std::string> log; // "[level] text", "{dir}" for the data folder
};

std::vector<LoadRow> LoadRows()
{
    const std::string notBase64 = "this is not Base64!";
    const std::string failed = "[error] Save loading failed, creating new save. Error: ";
    // settings.json is tried before settings.data. If it loads, its content replaces settings.data
    // and it goes; if it fails, it is kept as .bad and settings.data gets its turn, or defaults
    // are written when there is none. Where settings.data itself loads, dataHolds is nullptr: the
    // start doesn't rewrite it, even when values were skipped. In the nesting row the object is
    // level 1 and the text before the first "[" takes bytes 0 to 9, so the 128th "[", at byte 137,
    // opens level 129, one too many.
    return {
        {"neither file", std::nullopt, std::nullopt, ExpectDefaults, {"settings.data"}, kDefaultsWritten, {}},
        {".data only",
         std::nullopt,
         Engine::Base64::Encode(kDataRecord),
         ExpectDataRecord,
         {"settings.data"},
         nullptr,
         {}},
        {".json only", kJsonRecord, std::nullopt, ExpectJsonRecord, {"settings.data"}, kJsonRecordWritten, {}},
        {"both files: the old json wins",
         kJsonRecord,
         Engine::Base64::Encode(kDataRecord),
         ExpectJsonRecord,
         {"settings.data"},
         kJsonRecordWritten,
         {}},
        {"corrupt .json beside a good .data",
         kNotJson,
         Engine::Base64::Encode(kDataRecord),
         ExpectDataRecord,
         {"settings.data", "settings.json.bad"},
         nullptr,
         {failed + "{dir}/settings.json: [json.exception.parse_error.101] parse error at line 1*",
          "[warning] The save that failed to load is kept as {dir}/settings.json.bad"}},
        {"corrupt .json alone",
         kNotJson,
         std::nullopt,
         ExpectDefaults,
         {"settings.data", "settings.json.bad"},
         kDefaultsWritten,
         {failed + "{dir}/settings.json: [json.exception.parse_error.101] parse error at line 1*",
          "[warning] The save that failed to load is kept as {dir}/settings.json.bad"}},
        {"non-Base64 .data",
         std::nullopt,
         notBase64,
         ExpectDefaults,
         {"settings.data", "settings.data.bad"},
         kDefaultsWritten,
         {failed + "{dir}/settings.data: not valid Base64 text",
          "[warning] The save that failed to load is kept as {dir}/settings.data.bad"}},
        {"Base64 of non-JSON",
         std::nullopt,
         Engine::Base64::Encode("level = 3"),
         ExpectDefaults,
         {"settings.data", "settings.data.bad"},
         kDefaultsWritten,
         {failed + "{dir}/settings.data: [json.exception.parse_error.101] parse error at line 1*",
          "[warning] The save that failed to load is kept as {dir}/settings.data.bad"}},
        {"Base64 of JSON nested without end",
         std::nullopt,
         Engine::Base64::Encode("{\"level\": " + std::string(100000, '[') + std::string(100000, ']') + "}"),
         ExpectDefaults,
         {"settings.data", "settings.data.bad"},
         kDefaultsWritten,
         {failed + "{dir}/settings.data: arrays and objects nested deeper than 128 levels (at byte 137)",
          "[warning] The save that failed to load is kept as {dir}/settings.data.bad"}},
        {"Base64 of JSON that is not an object",
         std::nullopt,
         Engine::Base64::Encode("[1, 2]"),
         ExpectDefaults,
         {"settings.data", "settings.data.bad"},
         kDefaultsWritten,
         {failed + "{dir}/settings.data: the save is not a JSON object",
          "[warning] The save that failed to load is kept as {dir}/settings.data.bad"}},
        {"old file missing keys",
         std::nullopt,
         Engine::Base64::Encode(R"({"level": 2, "dollars": 30, "gameData": {"wave": 3}})"),
         [](SaveFile& save, const ordered_json&)
         {
             // Keys the file lacks keep their defaults, also inside an object that is present:
             // gameData brings wave 3 while its hands stay pistol and none. A missing key isn't a
             // skipped value, so no warning is expected.
             EXPECT_EQ(save.level, 2);
             EXPECT_EQ(save.dollars, 30);
             EXPECT_EQ(save.analyticLevel, 1);
             EXPECT_EQ(save.gameData.wave, 3);
             EXPECT_EQ(save.gameData.rightHand, CharacterWeaponType::pistol);
             EXPECT_EQ(save.gameData.leftHand, CharacterWeaponType::none);
             EXPECT_EQ(save.openedHeroes, std::vector<HeroType>{HeroType::soldier});
         },
         {"settings.data"},
         nullptr,
         {}},
        {"unknown map keys and an unknown field",
         std::nullopt,
         Engine::Base64::Encode(R"({"level": 4, "futureField": 12,
             "gameData": {"_shopLevel": {"car": 1, "spaceship": 3}},
             "_upgrades": {"fireRate": 2, "laserBeam": 5}})"),
         [](SaveFile& save, const ordered_json& saved)
         {
             EXPECT_EQ(save.level, 4);
             // The start leaves the file alone, so the unknown names disappear with the save made
             // after it. Known neighbours in the same map survive: car 1 stays, spaceship goes.
             EXPECT_EQ(saved["gameData"]["_shopLevel"], ordered_json::parse(R"({"car": 1})"));
             EXPECT_EQ(saved["_upgrades"], ordered_json::parse(R"({"fireRate": 2})"));
             // An unknown field is dropped without a word: the expected warning names just the two
             // map keys.
             EXPECT_FALSE(saved.contains("futureField"));
         },
         {"settings.data"},
         nullptr,
         {"[warning] Save file {dir}/settings.data: skipped gameData._shopLevel key \"spaceship\" (not a known "
          "name); _upgrades key \"laserBeam\" (not a known name)"}},
        {"counts below zero or past any attempt",
         std::nullopt,
         Engine::Base64::Encode(R"({"level": 3, "gameData": {"_shopLevel": {"player": -2, "mine": 4, "car": 1001}},
             "_upgrades": {"damage": -1, "fireRate": 2, "impulse": 2147483647, "hitAmount": 1000}})"),
         [](SaveFile& save, const ordered_json& saved)
         {
             EXPECT_EQ(save.level, 3);
             // The range includes both ends: -2 and 1001 are refused, while 1000 is still accepted
             // for hitAmount below. A refused count loses its key altogether; it isn't clamped to
             // 0 or 1000.
             EXPECT_EQ(saved["gameData"]["_shopLevel"], ordered_json::parse(R"({"mine": 4})"));
             EXPECT_EQ(saved["_upgrades"], ordered_json::parse(R"({"fireRate": 2, "hitAmount": 1000})"));
             EXPECT_EQ(save.GetUpgrade(UpgradeType::damage), 0) << "a skipped count reads as none taken";
         },
         {"settings.data"},
         nullptr,
         {"[warning] Save file {dir}/settings.data: skipped gameData._shopLevel.player = -2 (expected a count from 0 "
          "to 1000); gameData._shopLevel.car = 1001 (expected a count from 0 to 1000); _upgrades.damage = -1 "
          "(expected a count from 0 to 1000); _upgrades.impulse = 2147483647 (expected a count from 0 to 1000)"}},
        {"levels, amounts and indices below zero or past any game",
         std::nullopt,
         Engine::Base64::Encode(R"({"level": -1, "analyticLevel": 0, "levelAttempt": 2000000, "bottles": -5,
             "dollars": 2147483647, "gameData": {"soldierAmount": -1, "engineerAmount": 3, "wave": 1001,
             "subWave": 2, "currentSubWave": -7, "savedFences": [2, -1, 5000, 4]}})"),
         [](SaveFile& save, const ordered_json&)
         {
             // A number out of range leaves the field at its default, not at the nearest bound:
             // levelAttempt 2000000 becomes 0, not 1000000. analyticLevel 0 is below its own
             // minimum and reads as the default 1. 2147483647 is a valid 32-bit integer, so
             // dollars is refused by its range and not by its type.
             EXPECT_EQ(save.level, 0);
             EXPECT_EQ(save.analyticLevel, 1);
             EXPECT_EQ(save.levelAttempt, 0);
             EXPECT_EQ(save.bottles, 0);
             EXPECT_EQ(save.dollars, 0);
             EXPECT_EQ(save.gameData.soldierAmount, 0);
             EXPECT_EQ(save.gameData.engineerAmount, 3);
             EXPECT_EQ(save.gameData.wave, 0);
             EXPECT_EQ(save.gameData.subWave, 2);
             EXPECT_EQ(save.gameData.currentSubWave, 0);
             // Bad elements are left out and the rest move up, so [2, -1, 5000, 4] gives {2, 4}.
             // The warning counts positions in the stored array, hence savedFences[1] and
             // savedFences[2].
             EXPECT_EQ(save.gameData.savedFences, (std::vector<int>{2, 4}));
         },
         {"settings.data"},
         nullptr,
         {"[warning] Save file {dir}/settings.data: skipped level = -1 (expected a level index from 0 to 100000); "
          "analyticLevel = 0 (expected a zone number from 1 to 100000); levelAttempt = 2000000 (expected an "
          "attempt count from 0 to 1000000); bottles = -5 (expected an amount from 0 to 1000000000); dollars = "
          "2147483647 (expected an amount from 0 to 1000000000); gameData.soldierAmount = -1 (expected a count "
          "from 0 to 1000); gameData.wave = 1001 (expected an index from 0 to 1000); gameData.currentSubWave = -7 "
          "(expected a count from 0 to 1000); gameData.savedFences[1] = -1 (expected an index from 0 to 1000); "
          "gameData.savedFences[2] = 5000 (expected an index from 0 to 1000)"}},
        {"enumeration values out of range",
         std::nullopt,
         Engine::Base64::Encode(R"({"dollars": 5, "selectedHero": 42, "openedHeroes": [0, 9, 3],
             "gameData": {"rightHand": -1, "leftHand": 2}})"),
         [](SaveFile& save, const ordered_json&)
         {
             EXPECT_EQ(save.dollars, 5);
             EXPECT_EQ(save.selectedHero, HeroType::soldier);
             EXPECT_EQ(save.openedHeroes, (std::vector<HeroType>{HeroType::soldier, HeroType::spider}));
             // The default is pistol (1) and not none (0), so a refused -1 doesn't leave the right
             // hand empty.
             EXPECT_EQ(save.gameData.rightHand, CharacterWeaponType::pistol);
             EXPECT_EQ(save.gameData.leftHand, CharacterWeaponType::ak);
         },
         {"settings.data"},
         nullptr,
         {"[warning] Save file {dir}/settings.data: skipped selectedHero = 42 (expected an integer from 0 to 5); "
          "openedHeroes[1] = 9 (expected an integer from 0 to 5); gameData.rightHand = -1 (expected an integer "
          "from 0 to 4)"}},
        {"values of the wrong type",
         std::nullopt,
         Engine::Base64::Encode(R"({"level": "three", "bottles": 4294967296, "dollars": 12,
             "openedHeroes": "all", "gameData": 7, "_upgrades": {"damage": true, "impulse": 1},
             "canSeeInter": 1, "radar": true})"),
         [](SaveFile& save, const ordered_json& saved)
         {
             // Types aren't converted: true doesn't count as 1 in _upgrades.damage, nor 1 as true
             // in canSeeInter. 4294967296 is 2 to the power 32; cut down to 32 bits it would be 0,
             // the same as the default of bottles, so it is the log line that proves the refusal.
             EXPECT_EQ(save.level, 0);
             EXPECT_EQ(save.bottles, 0);
             EXPECT_EQ(save.dollars, 12);
             EXPECT_EQ(save.openedHeroes, std::vector<HeroType>{HeroType::soldier});
             // gameData was the number 7, so the whole object is passed over and keeps its
             // defaults, while fields beside it, such as dollars, still load.
             EXPECT_EQ(save.gameData.currentSubWave, 0);
             EXPECT_EQ(saved["_upgrades"], ordered_json::parse(R"({"impulse": 1})"));
             EXPECT_FALSE(save.canSeeInter);
             EXPECT_TRUE(save.radar);
         },
         {"settings.data"},
         nullptr,
         {"[warning] Save file {dir}/settings.data: skipped level = \"three\" (expected a 32-bit integer); "
          "bottles = 4294967296 (expected a 32-bit integer); openedHeroes = \"all\" (expected an array); "
          "gameData = 7 (expected an object); _upgrades.damage = true (expected a count from 0 to 1000); "
          "canSeeInter = 1 (expected true or false)"}},
    };
}

// A failed check lets the later rows run. The ASSERT on the save is the exception, because the
// record check needs the file which that save writes.
TEST_F(SaveFileTest, LoadsMigratesOrCreatesTheSaveAtFirstAccess)
{
    for (const LoadRow& row : LoadRows())
    {
        SCOPED_TRACE(row.name);
        // Drops the record of the row before; otherwise instance() would hand it back without
        // looking at the new files.
        SaveFile::ResetInstanceForTests();
        // remove_all deletes the folder itself too, so it has to be made again. Without this step
        // a .bad file of an earlier row would stay and break the comparison with filesAfter.
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directory(folder.Path());
        if (row.jsonFile)
        {
            folder.Write("settings.json", *row.jsonFile);
        }
        if (row.dataFile)
        {
            folder.Write("settings.data", *row.dataFile);
        }
        log.Clear();

        // Loading, migration, backup and the first write happen in this call, so the row's files
        // must be in place and the log empty by now.
        SaveFile& save = SaveFile::instance();

        EXPECT_EQ(folder.Entries(), row.filesAfter);
        // A file that failed to load is kept byte for byte.
        if (row.filesAfter.contains("settings.json.bad"))
        {
            EXPECT_EQ(folder.Read("settings.json.bad"), row.jsonFile.value_or(""));
        }
        if (row.filesAfter.contains("settings.data.bad"))
        {
            EXPECT_EQ(folder.Read("settings.data.bad"), row.dataFile.value_or(""));
        }
        if (row.dataHolds == nullptr)
        {
            // Compares the stored Base64 and not the decoded JSON, so a rewrite with the same
            // values but other spacing is caught too.
            EXPECT_EQ(folder.Read("settings.data"), row.dataFile.value_or("")) << "settings.data was rewritten";
        }
        else
        {
            ExpectHolds(ordered_json::parse(row.dataHolds), ReadSave());
        }
        const std::vector<std::string> lines = Describe(log.Lines());
        // The count needs its own check: the loop below stops at the shorter list so as not to
        // read past its end, and would miss surplus or absent lines.
        EXPECT_EQ(lines.size(), row.log.size()) << ::testing::PrintToString(lines);
        for (size_t i = 0; i < std::min(lines.size(), row.log.size()); ++i)
        {
            // The folder's path isn't known to the table, so Expand puts it in first; a final "*"
            // is still at the end for LineMatches.
            EXPECT_TRUE(LineMatches(Expand(row.log[i]), lines[i])) << "log line " << i << ": " << lines[i];
        }

        // The record as the next save writes it, before the row's checks call any getter.
        ASSERT_TRUE(save.SaveToDefaultPath());
        // The file is read before the body of checkRecord runs. A lookup there, such as
        // GetUpgrade(UpgradeType::damage), inserts a key with 0, but that can't show up in
        // `saved`.
        row.checkRecord(save, ReadSave());
    }
}

} // namespace
