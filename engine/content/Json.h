#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Engine
{

// Content files keep their keys in the order they were written, so errors and rewritten files read
// like the original.
using Json = nlohmann::ordered_json;

// The deepest nesting of arrays and objects a file may have. The deepest shipped document nests about a
// dozen levels; a file far past this one is damaged or hostile, and walking it (printing, comparing,
// copying) would recurse once per level.
constexpr int kMaxJsonDepth = 128;

// Parses one whole document. Text that is not JSON, or that nests arrays and objects deeper than `maxDepth`,
// gives nothing, with the reason in `error`: the parser's message, cut to a few hundred characters, so a
// huge bad token is not copied into the log.
std::optional<Json> ParseJson(std::string_view text, std::string& error, int maxDepth = kMaxJsonDepth);

// A short text of a JSON value for error messages: the compact form, cut after `maxLength` characters
// ("..." follows). Only that much of the value is ever written out, however large or deep it is. A missing
// value (nullptr) reads "nothing".
std::string DescribeJson(const Json* value, size_t maxLength = 80);

} // namespace Engine
