#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Engine
{

// Content files keep their keys in the order they were written, so errors and rewritten files read
// like the original.
using Json = nlohmann::ordered_json;

// A short text of a JSON value for error messages: the compact dump, cut after about 80 characters.
// A missing value (nullptr) reads "nothing".
std::string DescribeJson(const Json* value);

} // namespace Engine
