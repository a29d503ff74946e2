#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace lunaveil {

/// A loosely typed value for the wire, storage, the game data and the layout tree.
///
/// Lists and objects are shared by reference: copying a Value copies the handle, `clone` copies the
/// tree. Reading never fails; what is missing reads as null, and null converts to 0, false or "".
class Value {
public:
    enum class Kind { null, boolean, integer, real, text, list, object };

    using List = std::vector<Value>;
    using Member = std::pair<std::string, Value>;
    class Object;

    Value() = default;
    Value(std::nullptr_t) {}
    template <std::same_as<bool> T>
    Value(T value) : _data(value)
    {
    }
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T value) : _data(static_cast<int64_t>(value)) {}
    Value(double value) : _data(value) {}
    Value(const char* value) : _data(std::string(value)) {}
    Value(std::string_view value) : _data(std::string(value)) {}
    Value(std::string value) : _data(std::move(value)) {}

    static Value list(List items = {});
    static Value object(std::initializer_list<Member> members = {});

    Kind kind() const { return static_cast<Kind>(_data.index()); }
    bool isNull() const { return kind() == Kind::null; }
    bool isBool() const { return kind() == Kind::boolean; }
    bool isInt() const { return kind() == Kind::integer; }
    bool isNumber() const { return isInt() || kind() == Kind::real; }
    bool isText() const { return kind() == Kind::text; }
    bool isList() const { return kind() == Kind::list; }
    bool isObject() const { return kind() == Kind::object; }

    /// False for null, false, 0, NaN and the empty text; true for all else, empty lists included.
    bool truthy() const;
    explicit operator bool() const { return truthy(); }

    /// Conversions give `fallback` for null. A text that holds no number converts to NaN, or to 0 as
    /// a whole number; reals are cut toward zero, and the 32-bit forms wrap.
    bool toBool(bool fallback = false) const { return isNull() ? fallback : truthy(); }
    double toReal(double fallback = 0) const;
    float toFloat(float fallback = 0) const { return static_cast<float>(toReal(fallback)); }
    int64_t toInt64(int64_t fallback = 0) const;
    int32_t toInt(int32_t fallback = 0) const { return static_cast<int32_t>(toInt64(fallback)); }
    uint32_t toUint(uint32_t fallback = 0) const { return static_cast<uint32_t>(toInt64(fallback)); }
    std::string toText(std::string_view fallback = {}) const;
    /// The text itself without a copy; empty for every other kind.
    const std::string& text() const;

    /// The number of items or members; 0 for every other kind.
    size_t size() const;
    /// Empty for a value of another kind.
    const List& items() const;
    const Object& members() const;

    const Value& operator[](std::string_view key) const;
    const Value& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    template <std::integral T>
    const Value& operator[](T index) const
    {
        return item(static_cast<size_t>(index));
    }
    bool has(std::string_view key) const;

    /// Writing turns a value of another kind into an empty object or list first.
    Value& set(std::string_view key, Value value);
    void erase(std::string_view key);
    Value& push(Value value);
    List& editItems();
    Object& editMembers();

    /// A deep copy in which shared and cyclic parts stay shared and cyclic.
    Value clone() const;
    /// Empties every list and object that is reachable from here: the only way to free a cycle.
    void unlink();
    /// The address of the list or object behind this handle; null for the other kinds.
    const void* identity() const;

    /// Compares by content, whatever the order of members; 1 equals 1.0. Not for cyclic values.
    friend bool operator==(const Value& a, const Value& b);
    friend std::ostream& operator<<(std::ostream& out, const Value& value);

private:
    const Value& item(size_t index) const;

    std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<List>, std::shared_ptr<Object>>
        _data;
};

/// Lets a map with text keys be searched by `string_view`.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

template <class T>
using TextMap = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

/// The members of an object, in the order in which they were first set.
class Value::Object {
public:
    auto begin() const { return _members.begin(); }
    auto end() const { return _members.end(); }
    size_t size() const { return _members.size(); }
    bool empty() const { return _members.empty(); }

    const Value* find(std::string_view key) const;
    /// The member's value, added as null when missing.
    Value& operator[](std::string_view key);
    void erase(std::string_view key);

private:
    size_t indexOf(std::string_view key) const;
    void rebuildIndex();

    std::vector<Member> _members;
    TextMap<size_t> _index;
};

} // namespace lunaveil
