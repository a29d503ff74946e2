/*
 * Implements a dynamically typed value whose lists and objects sit behind shared pointers, so an
 * edit through one handle shows in the others. Reads go through items, members and text, which
 * answer a wrong kind with a static empty one; writes go through editItems and editMembers, which
 * replace a wrong kind first. An object keeps its members in a vector, and adds a hash index from
 * key to position once it is large.
 */
#include "platform/base/Value.h"

#include "platform/base/Json.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>

namespace lunaveil {
namespace {

// Objects up to this size are searched in order, which beats hashing.
constexpr size_t SMALL_OBJECT = 24;
// A growing object makes room for 4 members, then for 12, before the vector's own growth takes
// over.
constexpr size_t FEW_MEMBERS = 4;
constexpr size_t NOT_FOUND = size_t(-1);

// Lookups return references, so a miss needs a null that outlives the call. Chained reads through
// a missing member work because of it.
const Value NOTHING;

// Blanks around the number are ignored, but the rest must parse to its last character: " 12 "
// gives 12, "12px" gives NaN.
double parseReal(std::string_view text)
{
    constexpr std::string_view BLANKS = " \t\r\n";
    const size_t first = text.find_first_not_of(BLANKS);
    // An empty or blank text counts as 0, not as NaN.
    if (first == text.npos)
        return 0;
    text = text.substr(first, text.find_last_not_of(BLANKS) + 1 - first);

    const char* end = text.data() + text.size();
    if (text.starts_with("0x")) {
        uint64_t whole = 0;
        const auto result = std::from_chars(text.data() + 2, end, whole, 16);
        return result.ec == std::errc() && result.ptr == end ? static_cast<double>(whole) : NAN;
    }
    double real = 0;
    const auto result = std::from_chars(text.data() + text.starts_with('+'), end, real);
    return result.ec == std::errc() && result.ptr == end ? real : NAN;
}

std::string realToText(double real)
{
    if (std::isnan(real))
        return "NaN";
    if (std::isinf(real))
        return real > 0 ? "Infinity" : "-Infinity";
    // Minus zero equals 0, so it prints without its sign.
    return fmt::format("{}", real == 0 ? 0 : real);
}

Value cloneTree(const Value& source, std::unordered_map<const void*, Value>& copies)
{
    if (!source.identity())
        return source;
    if (const auto known = copies.find(source.identity()); known != copies.end())
        return known->second;

    Value copy = source.isList() ? Value::list() : Value::object();
    // The copy is recorded before its children are visited, so a list that contains itself finds
    // its own copy instead of recursing forever.
    copies.emplace(source.identity(), copy);
    for (const Value& item : source.items())
        copy.push(cloneTree(item, copies));
    for (const auto& [key, member] : source.members())
        copy.set(key, cloneTree(member, copies));
    return copy;
}

} // namespace

Value Value::list(List items)
{
    Value value;
    value._data = std::make_shared<List>(std::move(items));
    return value;
}

// A repeated key keeps its first place and takes the last value.
Value Value::object(std::initializer_list<Member> members)
{
    Value value;
    Object& object = value.editMembers();
    for (const auto& [key, member] : members)
        object[key] = member;
    return value;
}

bool Value::truthy() const
{
    switch (kind()) {
    case Kind::null:
        return false;
    case Kind::text:
        return !text().empty();
    case Kind::list:
    case Kind::object:
        return true;
    default:
        return std::abs(toReal()) > 0;
    }
}

double Value::toReal(double fallback) const
{
    switch (kind()) {
    case Kind::null:
        return fallback;
    case Kind::boolean:
        return std::get<bool>(_data);
    case Kind::integer:
        return static_cast<double>(std::get<int64_t>(_data));
    case Kind::real:
        return std::get<double>(_data);
    case Kind::text:
        return parseReal(text());
    default:
        return NAN;
    }
}

int64_t Value::toInt64(int64_t fallback) const
{
    if (isNull())
        return fallback;
    if (isInt())
        return std::get<int64_t>(_data);
    const double real = toReal();
    // NaN, the infinities and magnitudes from 2^63 up fail the test and give 0, which keeps the
    // cast within range.
    return std::abs(real) < 0x1p63 ? static_cast<int64_t>(real) : 0;
}

std::string Value::toText(std::string_view fallback) const
{
    switch (kind()) {
    case Kind::null:
        return std::string(fallback);
    case Kind::boolean:
        return truthy() ? "true" : "false";
    case Kind::integer:
        return std::to_string(toInt64());
    case Kind::real:
        return realToText(toReal());
    case Kind::text:
        return text();
    default:
        return json::stringify(*this);
    }
}

const std::string& Value::text() const
{
    static const std::string NONE;
    return isText() ? std::get<std::string>(_data) : NONE;
}

size_t Value::size() const
{
    return isList() ? items().size() : members().size();
}

const Value::List& Value::items() const
{
    static const List NONE;
    return isList() ? *std::get<std::shared_ptr<List>>(_data) : NONE;
}

const Value::Object& Value::members() const
{
    static const Object NONE;
    return isObject() ? *std::get<std::shared_ptr<Object>>(_data) : NONE;
}

const Value& Value::operator[](std::string_view key) const
{
    const Value* member = members().find(key);
    return member ? *member : NOTHING;
}

const Value& Value::item(size_t index) const
{
    // A negative index arrives here as a huge size_t, so -1 reads as null like any index past the
    // end.
    return index < items().size() ? items()[index] : NOTHING;
}

bool Value::has(std::string_view key) const
{
    return members().find(key) != nullptr;
}

Value& Value::set(std::string_view key, Value value)
{
    return editMembers()[key] = std::move(value);
}

void Value::erase(std::string_view key)
{
    if (isObject())
        editMembers().erase(key);
}

Value& Value::push(Value value)
{
    return editItems().emplace_back(std::move(value));
}

Value::List& Value::editItems()
{
    // An existing list is edited in place for all handles that share it. From another kind, only
    // this handle moves to the new list, and earlier copies keep the old value.
    if (!isList())
        _data = std::make_shared<List>();
    return *std::get<std::shared_ptr<List>>(_data);
}

Value::Object& Value::editMembers()
{
    if (!isObject())
        _data = std::make_shared<Object>();
    return *std::get<std::shared_ptr<Object>>(_data);
}

Value Value::clone() const
{
    std::unordered_map<const void*, Value> copies;
    return cloneTree(*this, copies);
}

void Value::unlink()
{
    // A worklist stands in for recursion, so deep nesting costs no stack. Each container is
    // emptied before its children are queued, so a cycle that leads back to it finds nothing more.
    List pending{*this};
    while (!pending.empty()) {
        Value next = std::move(pending.back());
        pending.pop_back();
        if (next.isList())
            std::ranges::move(std::exchange(next.editItems(), {}), std::back_inserter(pending));
        else if (next.isObject())
            for (const auto& [key, member] : std::exchange(next.editMembers(), {}))
                pending.push_back(member);
    }
}

const void* Value::identity() const
{
    if (isList())
        return &items();
    return isObject() ? &members() : nullptr;
}

bool operator==(const Value& a, const Value& b)
{
    if (a.isNumber() && b.isNumber() && a.kind() != b.kind())
        return a.toReal() == b.toReal();
    if (a.kind() != b.kind() || a.size() != b.size())
        return false;
    // Equal scalars and texts end here, as do two handles to one list or object, without a walk
    // through the content.
    if (a._data == b._data)
        return true;
    if (a.isList())
        return a.items() == b.items();
    // Sizes match and keys are unique, so finding each member of a in b is enough.
    return a.isObject() && std::ranges::all_of(a.members(), [&](const Value::Member& member) {
               const Value* other = b.members().find(member.first);
               return other && *other == member.second;
           });
}

std::ostream& operator<<(std::ostream& out, const Value& value)
{
    return out << json::stringify(value);
}

const Value* Value::Object::find(std::string_view key) const
{
    const size_t index = indexOf(key);
    return index == NOT_FOUND ? nullptr : &_members[index].second;
}

// Adding a key may reallocate the vector, so references from earlier calls must not be kept across
// it.
Value& Value::Object::operator[](std::string_view key)
{
    if (const size_t index = indexOf(key); index != NOT_FOUND)
        return _members[index].second;

    // Most objects are a small message or a record, and are built a member at a time.
    if (_members.size() == _members.capacity() && _members.size() <= FEW_MEMBERS)
        _members.reserve(_members.empty() ? FEW_MEMBERS : 3 * FEW_MEMBERS);
    _members.emplace_back(std::string(key), Value());
    // The index is empty exactly while there are at most 24 members: the 25th builds it, and later
    // ones are added singly.
    if (!_index.empty())
        _index.emplace(_members.back().first, _members.size() - 1);
    else if (_members.size() > SMALL_OBJECT)
        rebuildIndex();
    return _members.back().second;
}

void Value::Object::erase(std::string_view key)
{
    if (const size_t index = indexOf(key); index != NOT_FOUND) {
        _members.erase(_members.begin() + static_cast<ptrdiff_t>(index));
        // Every member behind the erased one has moved down a place, so the positions in the index
        // are stale. With 24 members or fewer left, it ends up empty.
        rebuildIndex();
    }
}

size_t Value::Object::indexOf(std::string_view key) const
{
    // An empty index means a small object, not a missing key.
    if (!_index.empty()) {
        const auto found = _index.find(key);
        return found == _index.end() ? NOT_FOUND : found->second;
    }
    for (size_t index = 0; index < _members.size(); ++index)
        if (_members[index].first == key)
            return index;
    return NOT_FOUND;
}

void Value::Object::rebuildIndex()
{
    _index.clear();
    if (_members.size() > SMALL_OBJECT)
        for (size_t index = 0; index < _members.size(); ++index)
            _index.emplace(_members[index].first, index);
}

} // namespace lunaveil
