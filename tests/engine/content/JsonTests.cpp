#include "engine/content/Json.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{

using Engine::Json;

std::string Nested(int depth)
{
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// A file nested without end must fail as a parse error, not recurse through every later walk of the value.
TEST(ParseJson, RefusesNestingPastTheLimitAndCutsLongMessages)
{
    struct Row
    {
        const char* name;
        std::string text;
        bool parses;
        std::string error; // exact, or the start of it when it ends in "*"
    };
    const std::string longToken(100000, 'x');
    for (const Row& row : {
             Row{"nested exactly to the limit", Nested(Engine::kMaxJsonDepth), true, ""},
             Row{"one level past the limit", Nested(Engine::kMaxJsonDepth + 1), false,
                 "arrays and objects nested deeper than 128 levels (at byte 128)"},
             Row{"a hundred thousand levels", Nested(100000), false,
                 "arrays and objects nested deeper than 128 levels (at byte 128)"},
             Row{"brackets inside strings do not count", "[\"" + std::string(1000, '[') + "\\\"{\"]", true, ""},
             Row{"objects count like arrays", std::string(129, '{'), false,
                 "arrays and objects nested deeper than 128 levels (at byte 128)"},
             Row{"not JSON", "{\"a\": 1,}", false, "[json.exception.parse_error.101] parse error at line 1*"},
         })
    {
        SCOPED_TRACE(row.name);
        std::string error;

        const std::optional<Json> parsed = Engine::ParseJson(row.text, error);

        EXPECT_EQ(parsed.has_value(), row.parses);
        if (!row.error.empty() && row.error.back() == '*')
        {
            EXPECT_TRUE(error.starts_with(row.error.substr(0, row.error.size() - 1))) << error;
        }
        else
        {
            EXPECT_EQ(error, row.error);
        }
    }

    // A huge bad token (a string that never closes) is not copied into the message whole.
    std::string error;
    EXPECT_FALSE(Engine::ParseJson("[\"" + longToken, error));
    EXPECT_LE(error.size(), 243u);
    EXPECT_TRUE(error.ends_with("...")) << error;
}

// Messages show the start of a value however large or deep it is, and short values whole.
TEST(DescribeJson, ShowsTheCompactFormCutAfterTheLimit)
{
    // Deeper than any file may be (copying it would recurse once per level too, so it is built in place).
    Json deep = Json::array();
    Json* innermost = &deep;
    for (int i = 0; i < 5000; ++i)
    {
        innermost->push_back(Json::array());
        innermost = &innermost->back();
    }
    Json wide = Json::object();
    for (int i = 0; i < 1000; ++i)
    {
        wide["key" + std::to_string(i)] = i;
    }
    struct Row
    {
        const char* name;
        const Json* value;
        size_t length;
        std::string expected;
    };
    const Json small = Json::parse(R"({"a": [1, 2.5, "x"], "b": null})");
    const Json longString(std::string(1000000, 'z'));
    const Json three = Json::parse("[1,2,3]");
    for (const Row& row : {
             Row{"a short object whole", &small, 80, R"({"a":[1,2.5,"x"],"b":null})"},
             Row{"a long string cut", &longString, 10, "\"zzzzzzzzz..."},
             Row{"a wide object cut", &wide, 20, R"({"key0":0,"key1":1,"...)"},
             Row{"a value deeper than any file may be", &deep, 6, "[[[[[[..."},
             Row{"exactly the limit is not cut", &three, 7, "[1,2,3]"},
         })
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Engine::DescribeJson(row.value, row.length), row.expected);
    }
    EXPECT_EQ(Engine::DescribeJson(nullptr), "nothing");
}

} // namespace
