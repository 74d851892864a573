/*
 * Checks how AssetDatabase turns JSON files into typed assets that point at each other, and what
 * it reports when a file is bad. A test writes files under a temporary folder, builds a database
 * from the fixture's type registry and that folder, and loads by a path such as "units/bad", which
 * stands for assets/units/bad.json. It then compares the asset, the errors and the number of
 * assets kept. Error texts are compared in full and in order, so a change of wording or of field
 * order shows up here.
 */
#include "ContentFixture.h"

#include "engine/io/LogCapture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{

// The smallest unit that loads: "_health" must be present and non-empty, while the other keys may
// be left out.
const std::string kGoodUnit = R"({"type": "TestUnit", "_health": [10]})";
const std::string kGoodHero = R"({"type": "TestHero", "_health": [10]})";
// Goes into an expected message verbatim, so keys and order must match what the database lists for
// TestUnit; adding a field to that type means extending this string too.
const std::string kKnownUnitKeys =
    "_health, _reach, speed, flying, label, colour, offset, tint, rotation, move, extraMoves, bullet, leader";

} // namespace

// Every kind of mistake in an asset file is refused with one message that names the file, the field,
// the bad value and what was expected; nothing of the failed load stays in the database.
TEST_F(ContentTest, BadAssetFilesAreRefusedWithMessagesNamingFileAndField)
{
    struct Row
    {
        const char* name;
        // Keyed by the path below the temporary root, with the assets/ prefix and the .json ending
        // that load leaves out.
        std::map<std::string, std::string> files;
        std::string load;
        // In the order reported. The text "{root}" stands for the row's temporary folder, whose
        // name is not known before the test runs.
        std::vector<std::string> errors;
    };
    // Field names are paths into the document, with indexes from 0: in [10, -20] the bad entry is
    // "_health[1]", and a misspelt key inside "move" is "move.sped". When a referenced file is the
    // bad one, its own error comes first and the referrer's second. The first two rows list the
    // registered types, so registering another one changes their texts. Limits are inclusive or
    // not as the message says: "from 0 to 50" refuses 50.5, and "> 0" refuses 0 itself.
    const std::vector<Row> rows{
        {"unknown type",
         {{"assets/units/bad.json", R"({"type": "Spaceship", "_health": [10]})"}},
         "units/bad",
         {R"(assets/units/bad.json: field "type": expected a registered asset type (AnimationClip, TestUnit, TestHero, TestSquad), got "Spaceship")"}},
        {"missing type",
         {{"assets/units/bad.json", R"({"_health": [10]})"}},
         "units/bad",
         {R"(assets/units/bad.json: field "type": expected a registered asset type (AnimationClip, TestUnit, TestHero, TestSquad), got nothing)"}},
        {"not an object",
         {{"assets/units/bad.json", R"([1, 2])"}},
         "units/bad",
         {R"(assets/units/bad.json: expected a JSON object with a "type" key, got [1,2])"}},
        {"unknown key",
         {{"assets/units/bad.json", R"({"type": "TestUnit", "_health": [10], "sped": 3})"}},
         "units/bad",
         {R"(assets/units/bad.json: field "sped": unknown key (known keys: )" + kKnownUnitKeys + ")"}},
        {"unknown key in a nested record",
         {{"assets/units/bad.json", R"({"type": "TestUnit", "_health": [10], "move": {"sped": 3}})"}},
         "units/bad",
         {R"(assets/units/bad.json: field "move.sped": unknown key (known keys: range, speed, clip))"}},
        {"wrong value type",
         {{"assets/units/bad.json", R"({"type": "TestUnit", "_health": [10], "speed": "fast"})"}},
         "units/bad",
         {R"(assets/units/bad.json: field "speed": expected a number, got "fast")"}},
        {"fraction in an integer array",
         {{"assets/units/bad.json", R"({"type": "TestUnit", "_health": [10, 1.5]})"}},
         "units/bad",
         {R"(assets/units/bad.json: field "_health[1]": expected an integer, got 1.5)"}},
        {"vector of the wrong size",
         {{"assets/units/bad.json", R"({"type": "TestUnit", "_health": [10], "offset": [1, 2]})"}},
         "units/bad",
         {R"(assets/units/bad.json: field "offset": expected an array of 3 numbers, got [1,2])"}},
        {"empty per-level array",
         {{"assets/units/bad.json", R"({"type": "TestUnit", "_health": []})"}},
         "units/bad",
         {R"(assets/units/bad.json: field "_health": expected a non-empty array, got [])"}},
        {"missing per-level array",
         {{"assets/units/bad.json", R"({"type": "TestUnit"})"}},
         "units/bad",
         {R"(assets/units/bad.json: field "_health": expected a non-empty array, got nothing)"}},
        {"entry out of range",
         {{"assets/units/bad.json", R"({"type": "TestUnit", "_health": [10, -20]})"}},
         "units/bad",
         {R"(assets/units/bad.json: field "_health[1]": expected an integer > 0, got -20)"}},
        {"float entry out of range",
         {{"assets/units/bad.json", R"({"type": "TestUnit", "_health": [10], "_reach": [5, 50.5]})"}},
         "units/bad",
         {R"(assets/units/bad.json: field "_reach[1]": expected a number from 0 to 50, got 50.5)"}},
        {"enum out of range",
         {{"assets/units/bad.json", R"({"type": "TestUnit", "_health": [10], "colour": 3})"}},
         "units/bad",
         {R"(assets/units/bad.json: field "colour": expected a value name (red, green, blue) or an integer 0..2, got 3)"}},
        {"enum name unknown",
         {{"assets/units/bad.json", R"({"type": "TestUnit", "_health": [10], "colour": "purple"})"}},
         "units/bad",
         {R"(assets/units/bad.json: field "colour": expected a value name (red, green, blue) or an integer 0..2, got "purple")"}},
        {"missing reference",
         {{"assets/units/bad.json", R"({"type": "TestUnit", "_health": [10], "leader": "asset:units/ghost"})"}},
         "units/bad",
         {R"(assets/units/bad.json: field "leader": expected a reference to an existing asset, got "asset:units/ghost" (no file assets/units/ghost.json))"}},
        {"reference of the wrong type",
         {{"assets/squads/bad.json", R"({"type": "TestSquad", "size": 1, "hero": "asset:units/grunt"})"},
          {"assets/units/grunt.json", kGoodUnit}},
         "squads/bad",
         {R"(assets/squads/bad.json: field "hero": expected a reference to an asset of type TestHero, got "asset:units/grunt" (of type TestUnit))"}},
        {"reference leaving the content folder",
         {{"assets/units/bad.json", R"({"type": "TestUnit", "_health": [10], "leader": "asset:../secret"})"}},
         "units/bad",
         {R"(assets/units/bad.json: field "leader": expected a reference "asset:<path>" or null, got "asset:../secret")"}},
        {"asset reference without its prefix",
         {{"assets/units/bad.json", R"({"type": "TestUnit", "_health": [10], "leader": "units/grunt"})"}},
         "units/bad",
         {R"(assets/units/bad.json: field "leader": expected a reference "asset:<path>" or null, got "units/grunt")"}},
        {"missing template",
         {{"assets/units/bad.json", R"({"type": "TestUnit", "_health": [10], "bullet": "template:bullets/none"})"}},
         "units/bad",
         {R"(assets/units/bad.json: field "bullet": expected a reference to an existing template, got "template:bullets/none" (no file templates/bullets/none.json))"}},
        {"null where a reference is required",
         {{"assets/squads/bad.json", R"({"type": "TestSquad", "size": 1, "hero": null})"}},
         "squads/bad",
         {R"(assets/squads/bad.json: field "hero": expected a reference "asset:<path>", got null)"}},
        {"required key missing",
         {{"assets/squads/bad.json", R"({"type": "TestSquad", "hero": "asset:units/hero"})"},
          {"assets/units/hero.json", kGoodHero}},
         "squads/bad",
         {R"(assets/squads/bad.json: field "size": expected an integer, got nothing)"}},
        {"error in a referenced asset",
         {{"assets/squads/bad.json", R"({"type": "TestSquad", "size": 1, "hero": "asset:units/hero"})"},
          {"assets/units/hero.json", R"({"type": "TestHero", "_health": [10], "fireRateMod": 0})"}},
         "squads/bad",
         {R"(assets/units/hero.json: field "fireRateMod": expected a number > 0, got 0)",
          R"(assets/squads/bad.json: field "hero": expected a reference to an asset that loads, got "asset:units/hero" (assets/units/hero.json has errors))"}},
        {"error in an array of records",
         {{"assets/units/bad.json",
           R"({"type": "TestUnit", "_health": [10], "extraMoves": [{"speed": 1}, {"clip": "asset:clips/none"}]})"}},
         "units/bad",
         {R"(assets/units/bad.json: field "extraMoves[1].clip": expected a reference to an existing asset, got "asset:clips/none" (no file assets/clips/none.json))"}},
        {"clip without a length",
         {{"assets/clips/bad.json", R"({"type": "AnimationClip", "clipName": "jump"})"}},
         "clips/bad",
         {R"(assets/clips/bad.json: field "length": expected a number > 0, got nothing)"}},
        {"missing file",
         {},
         "units/none",
         {"assets/units/none.json: cannot read {root}/assets/units/none.json: No such file or directory"}},
        {"every mistake of a file at once",
         {{"assets/units/bad.json", R"({"type": "TestUnit", "_health": [], "flying": 1, "label": 7})"}},
         "units/bad",
         {R"(assets/units/bad.json: field "_health": expected a non-empty array, got [])",
          R"(assets/units/bad.json: field "flying": expected true or false, got 1)",
          R"(assets/units/bad.json: field "label": expected a string, got 7)"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A new folder for each row, so no file of an earlier row can satisfy a reference that
        // should be missing. Being declared before the database, it is also destroyed after it.
        TemporaryFolder root;
        for (const auto& [path, text] : row.files)
        {
            std::filesystem::create_directories((root.Path() / path).parent_path());
            root.Write(path, text);
        }
        Engine::AssetDatabase database(registry, root.Path());
        LogCapture log;

        // Loaded without a type argument, so the errors come from the files and not from asking
        // for the wrong type.
        const Engine::AssetResult<> result = database.Load(row.load);

        std::vector<std::string> expected;
        for (std::string error : row.errors)
        {
            if (const size_t at = error.find("{root}"); at != std::string::npos)
            {
                // 6 is the length of "{root}". generic_string() writes forward slashes on every
                // platform, as the expected text does: with a folder /tmp/x the message reads
                // "cannot read /tmp/x/assets/units/none.json".
                error.replace(at, 6, root.Path().generic_string());
            }
            expected.push_back(error);
        }
        EXPECT_EQ(result.asset, nullptr);
        EXPECT_THAT(result.errors, ElementsAreArray(expected));
        // Holds for good files as well: in "reference of the wrong type" grunt.json is valid, yet
        // it was read for the failing squad and is dropped with it.
        EXPECT_EQ(database.LoadedCount(), 0u) << "a failed load keeps nothing it read";
        std::vector<std::string> logged;
        for (const LogCapture::Line& line : log.Lines())
        {
            logged.push_back(line.text);
        }
        // Compares all captured lines, so an error logged twice or an additional message fails the
        // row too.
        EXPECT_THAT(logged, ElementsAreArray(expected)) << "every error is logged once";
    }
}

TEST_F(ContentTest, InvalidJsonNamesTheFileAndThePosition)
{
    // The comma after the only pair makes the parser expect another key. Counting from 1, the
    // comma is column 20 and the brace found instead of a key is column 21.
    Write("assets/units/bad.json", R"({"type": "TestUnit",})");
    Engine::AssetDatabase database(registry, folder.Path());
    LogCapture log;

    const Engine::AssetResult<> result = database.Load("units/bad");

    EXPECT_EQ(result.asset, nullptr);
    // What follows "not valid JSON: " is the JSON library's own text, so a library version that
    // words it differently needs a new string here. No field is named, since there is no parsed
    // document to point into.
    EXPECT_THAT(
        result.errors,
        ElementsAre("assets/units/bad.json: not valid JSON: [json.exception.parse_error.101] parse error at "
                    "line 1, column 21: syntax error while parsing object key - unexpected '}'; expected string "
                    "literal"));
}

// A graph of assets that refer to each other (a cycle included) loads once: every reference to a path
// is the same instance, and every kind of field holds what the file says or its default.
TEST_F(ContentTest, AGoodAssetGraphLoadsOnceWithEveryReferenceResolved)
{
    // The squad refers to the hero, the grunt and the hero again; hero and grunt are each other's
    // leader, which closes the cycle; both reach the clip, the hero through "move" and the grunt
    // through "extraMoves". A null is allowed among the members, although the squad's "hero" may
    // not be null.
    WriteAll({
        {"assets/squads/alpha.json",
         R"({"type": "TestSquad", "size": 2, "hero": "asset:units/hero", "members": ["asset:units/grunt", "asset:units/hero", null]})"},
        {"assets/units/hero.json", R"({
            "type": "TestHero", "_health": [100, 150], "fireRateMod": 0.5, "leader": "asset:units/grunt",
            "colour": "blue", "rotation": [0, 0.7071068, 0, 0.7071068], "tint": [0.1, 0.2, 0.3, 0.4],
            "move": {"range": [2, 5], "speed": 7.5, "clip": "asset:clips/jump"}, "bullet": "template:bullets/pistol"
        })"},
        {"assets/units/grunt.json",
         R"({"type": "TestUnit", "_health": [30], "leader": "asset:units/hero", "colour": 1, "flying": true,
             "label": "Grunt", "offset": [1, 2, 3], "extraMoves": [{"speed": 1}, {"clip": "asset:clips/jump"}]})"},
        {"assets/clips/jump.json", R"({"type": "AnimationClip", "clipName": "Jump", "length": 1.2, "loop": true})"},
        {"templates/bullets/pistol.json", "{}"},
    });
    Engine::AssetDatabase database(registry, folder.Path());

    const Engine::AssetResult<TestSquad> squad = database.Load<TestSquad>("squads/alpha");

    ASSERT_TRUE(squad) << ::testing::PrintToString(squad.errors);
    // Squad, hero, grunt and clip: the hero counts once although three references lead to it, and
    // the template file is not counted.
    EXPECT_EQ(database.LoadedCount(), 4u);
    EXPECT_EQ(squad.asset->name, "squads/alpha");
    EXPECT_EQ(squad.asset->TypeName(), "TestSquad");
    EXPECT_EQ(squad.asset->size, 2);

    const TestHero* hero = squad.asset->hero.Get();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(squad.asset->hero.Path(), "units/hero");
    ASSERT_EQ(squad.asset->members.size(), 3u);
    EXPECT_EQ(squad.asset->members[1].Get(), hero) << "one instance per path";
    // A null entry keeps its place in the array, hence the size of 3, and holds no reference.
    EXPECT_FALSE(squad.asset->members[2].IsSet());
    const TestUnit* grunt = squad.asset->members[0].Get();
    ASSERT_NE(grunt, nullptr);
    EXPECT_EQ(hero->leader.Get(), grunt);
    EXPECT_EQ(grunt->leader.Get(), hero) << "a cycle of references resolves to the same instances";

    // Inherited and own fields of the derived type; defaults for the keys the file leaves out.
    EXPECT_EQ(hero->_health, (std::vector<int>{100, 150}));
    EXPECT_FLOAT_EQ(hero->fireRateMod, 0.5f);
    // The 7.5 in the hero's file belongs to the nested "move" record; the unit's own speed is left
    // out and falls back to 2.5.
    EXPECT_FLOAT_EQ(hero->speed, 2.5f);
    EXPECT_EQ(hero->label, "unnamed");
    // The name "blue" here and the integer 1 for the grunt below are two ways to write the same
    // field; values count from 0, so 1 is green.
    EXPECT_EQ(hero->colour, TestColour::blue);
    // The file's array is in x, y, z, w order: [0, 0.7071068, 0, 0.7071068] fills y and w. Read
    // with w first, w would be 0.
    EXPECT_FLOAT_EQ(hero->rotation.w, 0.7071068f);
    EXPECT_FLOAT_EQ(hero->rotation.y, 0.7071068f);
    EXPECT_FLOAT_EQ(hero->rotation.x, 0.0f);
    EXPECT_EQ(hero->tint, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(hero->move.range, glm::vec2(2.0f, 5.0f));
    EXPECT_FLOAT_EQ(hero->move.speed, 7.5f);
    EXPECT_EQ(hero->bullet.Path(), "bullets/pistol");
    EXPECT_EQ(grunt->colour, TestColour::green);
    EXPECT_TRUE(grunt->flying);
    EXPECT_EQ(grunt->label, "Grunt");
    EXPECT_EQ(grunt->offset, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(grunt->bullet.IsSet());

    const Engine::AnimationClip* clip = hero->move.clip.Get();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->clipName, "Jump");
    EXPECT_FLOAT_EQ(clip->length, 1.2f);
    EXPECT_TRUE(clip->loop);
    ASSERT_EQ(grunt->extraMoves.size(), 2u);
    EXPECT_FALSE(grunt->extraMoves[0].clip.IsSet());
    EXPECT_EQ(grunt->extraMoves[1].clip.Get(), clip);

    // Later loads, typed as the asset or as a base, come from the cache.
    EXPECT_EQ(database.Load<TestSquad>("squads/alpha").asset, squad.asset);
    EXPECT_EQ(database.Load<TestHero>("units/hero").asset, hero);
    EXPECT_EQ(database.Load<TestUnit>("units/hero").asset, hero);
    EXPECT_EQ(database.Load<Engine::AnimationClip>("clips/jump").asset, clip);
    EXPECT_EQ(database.LoadedCount(), 4u);
}

// A load is all or nothing, also through a cycle: when one asset of the cycle is bad, the other is not
// kept holding a pointer to it, and fixing the file makes both load.
TEST_F(ContentTest, AFailedCycleKeepsNeitherSideAndLoadsOnceFixed)
{
    Write("assets/units/a.json", R"({"type": "TestUnit", "_health": [1], "leader": "asset:units/b", "speed": "x"})");
    Write("assets/units/b.json", R"({"type": "TestUnit", "_health": [1], "leader": "asset:units/a"})");
    Engine::AssetDatabase database(registry, folder.Path());
    LogCapture log;

    // Starts at the good side: b needs a, and a refers back to b, which is still being loaded.
    // That back reference raises no error, so the list holds a's bad speed, then b's failed
    // leader, and nothing more.
    const Engine::AssetResult<TestUnit> fromB = database.Load<TestUnit>("units/b");

    EXPECT_EQ(fromB.asset, nullptr);
    EXPECT_THAT(
        fromB.errors,
        ElementsAre(
            R"(assets/units/a.json: field "speed": expected a number, got "x")",
            R"(assets/units/b.json: field "leader": expected a reference to an asset that loads, got "asset:units/a" (assets/units/a.json has errors))"));
    EXPECT_FALSE(database.IsLoaded("units/a"));
    EXPECT_FALSE(database.IsLoaded("units/b"));

    // Same database, corrected file: the failure is not remembered, so the path is read from disk
    // again.
    Write("assets/units/a.json", R"({"type": "TestUnit", "_health": [1], "leader": "asset:units/b"})");
    const Engine::AssetResult<TestUnit> fixed = database.Load<TestUnit>("units/b");
    ASSERT_TRUE(fixed) << ::testing::PrintToString(fixed.errors);
    ASSERT_NE(fixed.asset->leader.Get(), nullptr);
    EXPECT_EQ(fixed.asset->leader->leader.Get(), fixed.asset);
}

TEST_F(ContentTest, LoadingAsTheWrongTypeFailsButKeepsTheValidAsset)
{
    Write("assets/units/grunt.json", kGoodUnit);
    Engine::AssetDatabase database(registry, folder.Path());
    LogCapture log;

    // The file is valid and it is the request that does not fit, so the message names no field.
    const Engine::AssetResult<TestHero> asHero = database.Load<TestHero>("units/grunt");

    EXPECT_EQ(asHero.asset, nullptr);
    EXPECT_THAT(asHero.errors,
                ElementsAre("assets/units/grunt.json: expected an asset of type TestHero, got one of type TestUnit"));
    EXPECT_NE(database.Load<TestUnit>("units/grunt").asset, nullptr);
}

TEST_F(ContentTest, AnAssetBuiltFromJsonInMemoryRefersToFilesAndIsCached)
{
    Write("assets/units/hero.json", kGoodHero);
    Engine::AssetDatabase database(registry, folder.Path());
    LogCapture log;

    const Engine::Json document =
        Engine::Json::parse(R"({"type": "TestSquad", "size": 3, "hero": "asset:units/hero"})");
    // The path given here becomes the asset's key, so the later Load finds it although no
    // assets/squads/made.json was written. The hero it refers to does come from disk.
    const Engine::AssetResult<TestSquad> squad = database.LoadFromJson<TestSquad>("squads/made", document);

    ASSERT_TRUE(squad) << ::testing::PrintToString(squad.errors);
    EXPECT_EQ(squad.asset->size, 3);
    EXPECT_EQ(squad.asset->hero.Get(), database.Load<TestHero>("units/hero").asset);
    EXPECT_EQ(database.Load<TestSquad>("squads/made").asset, squad.asset);
    // A path can be taken once: a second document under it is refused, and the message names the
    // file that the path would stand for.
    EXPECT_THAT(database.LoadFromJson("squads/made", document).errors,
                ElementsAre("assets/squads/made.json: already loaded"));
}

// The check of all content: every file is tried, good ones load, and an error met through several
// referring assets is reported once.
TEST_F(ContentTest, LoadAllLoadsEveryGoodFileAndReportsEachErrorOnce)
{
    // Two good units, a broken one, and a squad that is right in itself but has the broken unit as
    // a member. notes.txt is not a .json file and must neither load nor cause an error.
    WriteAll({
        {"assets/units/grunt.json", kGoodUnit},
        {"assets/units/hero.json", kGoodHero},
        {"assets/units/broken.json", R"({"type": "TestUnit", "_health": []})"},
        {"assets/squads/one.json",
         R"({"type": "TestSquad", "size": 1, "hero": "asset:units/hero", "members": ["asset:units/broken"]})"},
        {"assets/notes.txt", "not an asset"},
    });
    Engine::AssetDatabase database(registry, folder.Path());
    LogCapture log;

    const Engine::ContentCheck check = database.LoadAll();

    EXPECT_EQ(check.loaded, 2u);
    // broken.json is reached both as a file of its own and through the squad, yet its error stands
    // once, ahead of the squad's.
    EXPECT_THAT(
        check.errors,
        ElementsAre(
            R"(assets/units/broken.json: field "_health": expected a non-empty array, got [])",
            R"(assets/squads/one.json: field "members[0]": expected a reference to an asset that loads, got "asset:units/broken" (assets/units/broken.json has errors))"));
    EXPECT_TRUE(database.IsLoaded("units/grunt"));
    // The hero is itself one of the files tried, so it stays loaded although the squad that refers
    // to it failed.
    EXPECT_TRUE(database.IsLoaded("units/hero"));
    EXPECT_FALSE(database.IsLoaded("squads/one"));
}
