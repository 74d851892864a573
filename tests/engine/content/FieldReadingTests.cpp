#include "ContentFixture.h"

#include "engine/content/ReadContext.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

// Scene and template readers put the object and component in front of the field; the message reads
// from the file down to the value.
TEST(FieldReading, ScopesOfTheReaderPrefixTheField)
{
    std::vector<std::string> errors;
    Engine::ReadContext context("levels/level1.json", errors);
    context.PushScope("object \"Base\"");
    context.PushScope("component \"TestUnit\"");
    TestUnit unit;

    const bool ok = Engine::ReadFields(unit, Engine::Json::parse(R"({"_health": [-20]})"), context);

    EXPECT_FALSE(ok);
    EXPECT_THAT(
        errors,
        ElementsAre(
            R"(levels/level1.json: object "Base": component "TestUnit": field "_health[0]": expected an integer > 0, got -20)"));
}

// Values a reader must not take at face value: integers beyond 32 bits, numbers beyond float, and
// enumeration values by name and by number.
TEST(FieldReading, ScalarsAreCheckedAgainstTheirTypes)
{
    struct Row
    {
        const char* name;
        const char* json;
        std::vector<std::string> errors;
    };
    const std::vector<Row> rows{
        {"integer beyond 32 bits",
         R"({"_health": [4294967296]})",
         {R"(unit.json: field "_health[0]": expected an integer, got 4294967296)"}},
        {"negative integer beyond 32 bits",
         R"({"_health": [-4294967296]})",
         {R"(unit.json: field "_health[0]": expected an integer, got -4294967296)"}},
        {"number beyond float",
         R"({"_health": [1], "speed": 1e300})",
         {R"(unit.json: field "speed": expected a number, got 1e+300)"}},
        {"enum by name", R"({"_health": [1], "colour": "green"})", {}},
        {"enum by number", R"({"_health": [1], "colour": 2})", {}},
        {"negative enum",
         R"({"_health": [1], "colour": -1})",
         {R"(unit.json: field "colour": expected a value name (red, green, blue) or an integer 0..2, got -1)"}},
        {"quaternion of three numbers",
         R"({"_health": [1], "rotation": [0, 0, 0]})",
         {R"(unit.json: field "rotation": expected an array of 4 numbers (x, y, z, w), got [0,0,0])"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::vector<std::string> errors;
        Engine::ReadContext context("unit.json", errors);
        TestUnit unit;

        const bool ok = Engine::ReadFields(unit, Engine::Json::parse(row.json), context);

        EXPECT_EQ(ok, row.errors.empty());
        EXPECT_EQ(errors, row.errors);
    }
}

// Fields read from plain JSON, without a database, cannot resolve references: that is an error, not a
// silent null.
TEST(FieldReading, ReferencesWithoutADatabaseAreErrors)
{
    std::vector<std::string> errors;
    Engine::ReadContext context("unit.json", errors);
    TestUnit unit;

    Engine::ReadFields(
        unit, Engine::Json::parse(R"({"_health": [1], "leader": "asset:units/a", "bullet": "template:b"})"), context);

    EXPECT_THAT(
        errors,
        ElementsAre(
            R"(unit.json: field "bullet": expected a template reference checked against a content folder, got "template:b" (read without one))",
            R"(unit.json: field "leader": expected an asset reference resolved by an asset database, got "asset:units/a" (read without one))"));
}
