#pragma once

#include "platform/base/Value.h"

#include <map>
#include <optional>
#include <tuple>

namespace lunaveil {

/// One named field of a record. A record lists its fields once, in a static `fields()` that returns a
/// tuple of these; its plain form and its copy rule follow from that list.
template <class Owner, class T>
struct Field {
    std::string_view name;
    T Owner::*member;
};

template <class Owner, class T>
constexpr Field<Owner, T> field(std::string_view name, T Owner::*member)
{
    return {name, member};
}

template <class T>
concept Record = requires
{
    T::fields();
};

/// How a type turns into a Value and back. Specialise it for an enum or a type with a form of its own.
template <class T>
struct Plain;

template <class T>
Value toValue(const T& source)
{
    return Plain<T>::write(source);
}

template <class T>
T fromValue(const Value& source)
{
    return Plain<T>::read(source);
}

/// Overwrites the fields of `record` that `source` has a key for, and leaves the others as they are.
template <Record T>
void readFields(T& record, const Value& source)
{
    const auto read = [&]<class Owner, class F>(const Field<Owner, F>& field) {
        if (const Value* value = source.members().find(field.name))
            record.*field.member = fromValue<F>(*value);
    };
    std::apply([&](const auto&... fields) { (read(fields), ...); }, T::fields());
}

template <Record T>
struct Plain<T> {
    static Value write(const T& record)
    {
        Value plain = Value::object();
        std::apply([&](const auto&... fields) { (plain.set(fields.name, toValue(record.*fields.member)), ...); },
                   T::fields());
        return plain;
    }

    static T read(const Value& source)
    {
        T record{};
        readFields(record, source);
        return record;
    }
};

template <>
struct Plain<Value> {
    static Value write(const Value& value) { return value; }
    static Value read(const Value& source) { return source; }
};

template <>
struct Plain<std::string> {
    static Value write(const std::string& text) { return text; }
    static std::string read(const Value& source) { return source.toText(); }
};

template <class T>
requires std::is_arithmetic_v<T>
struct Plain<T> {
    static Value write(T number) { return number; }

    static T read(const Value& source)
    {
        if constexpr (std::same_as<T, bool>)
            return source.truthy();
        else if constexpr (std::integral<T>)
            return static_cast<T>(source.toInt64());
        else
            return static_cast<T>(source.toReal());
    }
};

template <class T>
struct Plain<std::optional<T>> {
    static Value write(const std::optional<T>& value) { return value ? toValue(*value) : Value(); }

    static std::optional<T> read(const Value& source)
    {
        if (source.isNull())
            return std::nullopt;
        return fromValue<T>(source);
    }
};

template <class T>
struct Plain<std::vector<T>> {
    static Value write(const std::vector<T>& items)
    {
        Value list = Value::list();
        for (const T& item : items)
            list.push(toValue(item));
        return list;
    }

    static std::vector<T> read(const Value& source)
    {
        std::vector<T> items;
        for (const Value& item : source.items())
            items.push_back(fromValue<T>(item));
        return items;
    }
};

template <class T, class Less>
struct Plain<std::map<std::string, T, Less>> {
    static Value write(const std::map<std::string, T, Less>& members)
    {
        Value object = Value::object();
        for (const auto& [key, member] : members)
            object.set(key, toValue(member));
        return object;
    }

    static std::map<std::string, T, Less> read(const Value& source)
    {
        std::map<std::string, T, Less> members;
        for (const auto& [key, member] : source.members())
            members.emplace(key, fromValue<T>(member));
        return members;
    }
};

} // namespace lunaveil
