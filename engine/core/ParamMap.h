#pragma once

#include <map>
#include <string>
#include <variant>

namespace Engine
{

// A map from text to a value of one of a few plain kinds: the parameters of an analytics event.
using ParamValue = std::variant<int, long long, float, double, bool, std::string>;
using ParamMap = std::map<std::string, ParamValue>;

} // namespace Engine
