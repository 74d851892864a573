#include "engine/content/ClassName.h"

namespace Engine
{

namespace
{

// Where the last "::" outside template arguments and function parameters starts (a class local to a
// function is spelled "Function()::Local"), or npos.
size_t LastScopeSeparator(std::string_view qualified)
{
    size_t last = std::string_view::npos;
    int depth = 0;
    for (size_t i = 0; i + 1 < qualified.size(); ++i)
    {
        const char c = qualified[i];
        if (c == '<' || c == '(')
        {
            ++depth;
        }
        else if (c == '>' || c == ')')
        {
            --depth;
        }
        else if (depth == 0 && c == ':' && qualified[i + 1] == ':')
        {
            last = i;
            ++i;
        }
    }
    return last;
}

} // namespace

std::string PlainClassName(std::string_view qualified)
{
    const size_t separator = LastScopeSeparator(qualified);
    return std::string(separator == std::string_view::npos ? qualified : qualified.substr(separator + 2));
}

std::string QualifiedClassName(std::string_view qualified)
{
    if (LastScopeSeparator(qualified) == std::string_view::npos)
    {
        return "::" + std::string(qualified);
    }
    return std::string(qualified);
}

} // namespace Engine
