/*
 * Renders a JSON value as one line of text for error messages.
 */
#include "engine/content/Json.h"

namespace Engine
{

namespace
{
constexpr size_t kMaxDescribedLength = 80;
}

std::string DescribeJson(const Json* value)
{
    if (value == nullptr)
    {
        return "nothing";
    }
    // With the replace handler, invalid UTF-8 in a string does not make dump throw.
    std::string text = value->dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > kMaxDescribedLength)
    {
        text.resize(kMaxDescribedLength);
        text += "...";
    }
    return text;
}

} // namespace Engine
