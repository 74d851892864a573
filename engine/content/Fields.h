#pragma once

#include "engine/content/FieldCodec.h"
#include "engine/content/FieldRules.h"
#include "engine/content/Json.h"
#include "engine/content/ReadContext.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine
{

// One serialised field of an authored class `Owner`: its JSON key (the C++ field name) and how it is
// read into an object.
template <typename Owner>
struct Field
{
    std::string_view name;
    bool required = false;
    // What the field holds, for "missing" messages ("an array").
    std::string expected;
    // Reads the field from `source` (nullptr: the key is missing, keep the default) and checks its rules.
    std::function<void(Owner& owner, const Json* source, ReadContext& context)> read;
};

// The serialised fields of a class, in declaration order, its bases' fields first.
template <typename Owner>
class FieldList
{
public:
    FieldList(std::vector<Field<Owner>> fields) : _fields(std::move(fields)) { AssertUniqueNames(); }

    // The fields of `Base` (adapted to read into an Owner) followed by `own`.
    template <typename Base>
    static FieldList Inherit(const FieldList<Base>& base, std::vector<Field<Owner>> own)
    {
        static_assert(std::is_base_of_v<Base, Owner>);
        std::vector<Field<Owner>> fields;
        for (const Field<Base>& field : base.All())
        {
            fields.push_back({field.name, field.required, field.expected,
                              [read = field.read](Owner& owner, const Json* source, ReadContext& context)
                              { read(static_cast<Base&>(owner), source, context); }});
        }
        for (Field<Owner>& field : own)
        {
            fields.push_back(std::move(field));
        }
        return FieldList(std::move(fields));
    }

    std::span<const Field<Owner>> All() const { return _fields; }

    // The field with this key, or nullptr.
    const Field<Owner>* TryGet(std::string_view name) const
    {
        for (const Field<Owner>& field : _fields)
        {
            if (field.name == name)
            {
                return &field;
            }
        }
        return nullptr;
    }

private:
    void AssertUniqueNames() const
    {
        for (size_t i = 0; i < _fields.size(); ++i)
        {
            for (size_t j = i + 1; j < _fields.size(); ++j)
            {
                assert(_fields[i].name != _fields[j].name && "a serialised field is declared twice");
            }
        }
    }

    std::vector<Field<Owner>> _fields;
};

// True when T declares its own fields (a derived class that declares none would otherwise be read as
// its base and silently lose its own).
template <typename T>
constexpr bool DeclaresOwnFields()
{
    if constexpr (requires { T::Fields(); })
    {
        return std::is_same_v<decltype(T::Fields()), const FieldList<T>&>;
    }
    else
    {
        return false;
    }
}

// A class that declares its fields with OUTPOST_FIELDS or OUTPOST_DERIVED_FIELDS.
template <typename T>
concept Reflected = DeclaresOwnFields<T>();

// Required() is a mark for the reader, not a check of the value.
template <typename Rule, typename Value>
bool CheckRule(const Rule& rule, const Value& value, const Json* source, ReadContext& context)
{
    if constexpr (std::is_same_v<Rule, RequiredRule>)
    {
        return true;
    }
    else
    {
        return rule.Check(value, source, context);
    }
}

// Builds the descriptor of one field whose value `access` finds in an owner.
template <typename Owner, typename Access, typename... Rules>
Field<Owner> MakeFieldWith(std::string_view name, Access access, Rules... rules)
{
    using Value = std::remove_cvref_t<decltype(access(std::declval<Owner&>()))>;
    static_assert(Readable<Value>, "this field type has no FieldCodec");
    constexpr bool kRequired = (std::is_same_v<Rules, RequiredRule> || ...);
    auto checks = std::make_tuple(rules...);
    return Field<Owner>{
        name, kRequired, FieldCodec<Value>::Expected(),
        [access, checks](Owner& owner, const Json* source, ReadContext& context)
        {
            Value& value = access(owner);
            if (source != nullptr && !FieldCodec<Value>::Read(*source, value, context))
            {
                return;
            }
            // Rules run in the order written and stop at the first failure.
            std::apply([&](const auto&... rule) { (void)(CheckRule(rule, value, source, context) && ...); }, checks);
        }};
}

// Builds the descriptor of one field; used by OUTPOST_FIELD.
template <typename Owner, typename Member, typename... Rules>
Field<Owner> MakeField(std::string_view name, Member member, Rules... rules)
{
    const auto access = [member](Owner& owner) -> decltype(auto) { return (owner.*member); };
    return MakeFieldWith<Owner>(name, access, rules...);
}

// The same for a member of a member (a collider's filter.belongsTo); used by OUTPOST_NESTED_FIELD.
template <typename Owner, typename Outer, typename Inner, typename... Rules>
Field<Owner> MakeNestedField(std::string_view name, Outer outer, Inner inner, Rules... rules)
{
    const auto access = [outer, inner](Owner& owner) -> decltype(auto) { return ((owner.*outer).*inner); };
    return MakeFieldWith<Owner>(name, access, rules...);
}

// "a, b, c": the keys of a field list, for the unknown-key message.
template <typename Owner>
std::string JoinFieldNames(const FieldList<Owner>& fields)
{
    std::string names;
    for (const Field<Owner>& field : fields.All())
    {
        names += names.empty() ? "" : ", ";
        names += field.name;
    }
    return names;
}

// Reads every field of `object` from the JSON object `json`. Keys in `reservedKeys` belong to the
// caller (an asset's "type") and are skipped; any other key that names no field is an error. Missing
// keys keep their defaults unless the field is required. Returns true when nothing was reported.
//
// A class that has to turn its authored values into state of its own (a renderer's mesh, a canvas's
// checked resolution) declares a public `void OnFieldsRead()`: it is called once every field is in and
// nothing was reported, before the object the component sits on wakes, so that state is in place before
// anything lays the object out, draws it or routes a pointer to it. Objects built in code never get it.
template <Reflected T>
bool ReadFields(T& object, const Json& json, ReadContext& context, std::span<const std::string_view> reservedKeys = {})
{
    if (!json.is_object())
    {
        context.Fail("an object", &json);
        return false;
    }
    const size_t errorsBefore = context.ErrorCount();
    const FieldList<T>& fields = T::Fields();
    for (const Field<T>& field : fields.All())
    {
        FieldScope scope(context, field.name);
        const auto found = json.find(std::string(field.name));
        const Json* source = found != json.end() ? &*found : nullptr;
        if (source == nullptr && field.required)
        {
            context.Fail(field.expected, nullptr);
            continue;
        }
        field.read(object, source, context);
    }
    for (const auto& [key, value] : json.items())
    {
        const bool reserved = std::find(reservedKeys.begin(), reservedKeys.end(), key) != reservedKeys.end();
        if (!reserved && fields.TryGet(key) == nullptr)
        {
            FieldScope scope(context, key);
            const std::string known = JoinFieldNames(fields);
            context.Error(known.empty() ? "unknown key (this type reads no keys)"
                                        : "unknown key (known keys: " + known + ")");
        }
    }
    const bool ok = context.ErrorCount() == errorsBefore;
    if constexpr (requires { object.OnFieldsRead(); })
    {
        if (ok)
        {
            object.OnFieldsRead();
        }
    }
    return ok;
}

// Plain records with declared fields (EnemySettingsSO::JumpData) are JSON objects.
template <Reflected T>
struct FieldCodec<T>
{
    static std::string Expected() { return "an object"; }
    static bool Read(const Json& json, T& out, ReadContext& context) { return ReadFields(out, json, context); }
};

} // namespace Engine

// Declares the serialised fields of a class, inside its body:
//   OUTPOST_FIELDS(JumpData, OUTPOST_FIELD(jumpDistance), OUTPOST_FIELD(jumpSpeed, AtLeast(0)));
// Every field is listed once; the JSON key is the field's own name. Private fields may be listed
// (the declaration sits inside the class). The list is built on first use, so there is no
// static-initialisation order to get wrong.
#define OUTPOST_FIELDS(Type, ...)                                                                                      \
    using ReflectedSelf = Type;                                                                                        \
    static const ::Engine::FieldList<Type>& Fields()                                                                   \
    {                                                                                                                  \
        static const ::Engine::FieldList<Type> fields(std::vector<::Engine::Field<Type>>{__VA_ARGS__});                \
        return fields;                                                                                                 \
    }

// The same for a class whose base declares fields too; the base's fields come first.
#define OUTPOST_DERIVED_FIELDS(Type, Base, ...)                                                                        \
    using ReflectedSelf = Type;                                                                                        \
    static const ::Engine::FieldList<Type>& Fields()                                                                   \
    {                                                                                                                  \
        static const ::Engine::FieldList<Type> fields =                                                                \
            ::Engine::FieldList<Type>::Inherit(Base::Fields(), std::vector<::Engine::Field<Type>>{__VA_ARGS__});       \
        return fields;                                                                                                 \
    }

// One entry of OUTPOST_FIELDS: the field's name, then any rules (Required(), NonEmpty(), Above(0), ...).
#define OUTPOST_FIELD(name, ...)                                                                                       \
    ::Engine::MakeField<ReflectedSelf>(#name, &ReflectedSelf::name __VA_OPT__(, ) __VA_ARGS__)

// One entry of OUTPOST_FIELDS for a member `inner` of the member `outer`, keyed by the inner member's name:
// OUTPOST_NESTED_FIELD(filter, belongsTo) reads "belongsTo" into filter.belongsTo. For settings the engine
// keeps grouped in a struct that content writes flat.
#define OUTPOST_NESTED_FIELD(outer, inner, ...)                                                                        \
    ::Engine::MakeNestedField<ReflectedSelf>(#inner, &ReflectedSelf::outer,                                            \
                                             &decltype(ReflectedSelf::outer)::inner __VA_OPT__(, ) __VA_ARGS__)
