#pragma once

#include <string_view>

namespace Engine
{

namespace Detail
{

// Lives in a namespace of its own: the compiler leaves out the namespace of a type that shares the
// function's namespace, and names must always come out qualified.
template <class T>
constexpr std::string_view SignatureTypeName()
{
    constexpr std::string_view kSignature = __PRETTY_FUNCTION__;
    constexpr std::string_view kMarker = "T = ";
    constexpr size_t kStart = kSignature.find(kMarker) + kMarker.size();
    constexpr size_t kEnd = kSignature.find_first_of(";]", kStart);
    return kSignature.substr(kStart, kEnd - kStart);
}

} // namespace Detail

// The qualified name of a type as the compiler spells it ("Engine::Translation"), for log lines and
// system names. Worked out at compile time from the function signature; no RTTI needed.
template <class T>
constexpr std::string_view TypeName()
{
    return Detail::SignatureTypeName<T>();
}

} // namespace Engine
