/*
 * Converts between `Value` trees and AMF 3 bytes. Both directions walk the tree recursively and
 * number texts and containers in the order in which they first appear, so that a repeat is sent as
 * an index; the two sides must enter things in their tables at the same moments, or later indexes
 * point to the wrong entry. The decoder also adds up what it has read, references included, and
 * gives up with a `DecodeError` beyond the limits.
 */
#include "platform/base/Amf3.h"

#include <fmt/format.h>

#include <bit>
#include <deque>
#include <memory_resource>

namespace lunaveil::amf3 {
namespace {

// The values are the type bytes of the format, so the order is fixed.
enum class Marker : uint8_t {
    undefined,
    null,
    false_,
    true_,
    integer,
    real,
    text,
    xmlDocument,
    date,
    array,
    object,
    xml,
    byteArray,
};

// Integers have 29 bits with the sign, from -2^28 to 2^28 - 1.
constexpr int32_t INTEGER_LIMIT = 1 << 28;
// The low bit of a header is set where the thing itself follows, and clear where it refers to an earlier one.
constexpr uint32_t INLINE = 1;
constexpr uint32_t INLINE_TRAITS = 2;
constexpr uint32_t EXTERNALIZABLE = 4;
constexpr uint32_t DYNAMIC = 8;

// References let a few bytes stand for a huge or very deep tree, so both limits count what they expand to.
constexpr size_t MAX_DEPTH = 128;
// At 128 for each value, this allows at most 2,097,152 values.
constexpr size_t MAX_WEIGHT = 256 << 20;
constexpr size_t VALUE_WEIGHT = 128;

class Encoder {
public:
    Bytes finish() { return std::move(_out); }

    void write(const Value& value)
    {
        switch (value.kind()) {
        case Value::Kind::null:
            return writeMarker(Marker::null);
        case Value::Kind::boolean:
            return writeMarker(value.truthy() ? Marker::true_ : Marker::false_);
        case Value::Kind::integer:
        case Value::Kind::real:
            return writeNumber(value);
        case Value::Kind::text:
            writeMarker(Marker::text);
            return writeText(value.text());
        case Value::Kind::list:
            return writeList(value);
        case Value::Kind::object:
            return writeObject(value);
        }
    }

private:
    void writeMarker(Marker marker) { _out += static_cast<char>(marker); }

    void writeU29(size_t number)
    {
        // 29 bits are all the format can hold. Lengths and indexes lose one more to the inline
        // flag.
        if (number >= 2 * size_t{INTEGER_LIMIT})
            throw std::length_error("Too large for AMF 3");
        // Three groups of seven bits, and a last one that has eight when all four are needed.
        const int lastBits = number >= 1 << 21 ? 8 : 7;
        // 300 becomes 0x82 0x2C: 300 >> 7 is 2, marked as continued, and the rest is 44. From 2^21
        // on, zero groups are written too, because the reader takes eight bits only from a fourth
        // byte.
        for (int shift = lastBits + 14; shift >= lastBits; shift -= 7)
            if (number >> shift || lastBits == 8)
                _out += static_cast<char>(number >> shift | 0x80);
        _out += static_cast<char>(number & ((1u << lastBits) - 1));
    }

    void writeNumber(const Value& number)
    {
        if (const int64_t whole = number.toInt64();
            number.isInt() && whole >= -INTEGER_LIMIT && whole < INTEGER_LIMIT) {
            writeMarker(Marker::integer);
            // The mask keeps the low 29 bits of the two's complement, so -1 is sent as 0x1FFFFFFF.
            // An integer outside the range goes out as a real.
            return writeU29(static_cast<size_t>(whole & (2 * INTEGER_LIMIT - 1)));
        }
        writeMarker(Marker::real);
        const auto bits = std::bit_cast<uint64_t>(number.toReal());
        for (int shift = 56; shift >= 0; shift -= 8)
            _out += static_cast<char>(bits >> shift);
    }

    void writeText(std::string_view text)
    {
        // Empty text is never numbered, here or in the decoder; it is written as the single byte
        // 1.
        if (!text.empty())
            if (const auto [entry, isNew] = _texts.try_emplace(text, _texts.size()); !isNew)
                return writeU29(entry->second << 1);
        writeU29(text.size() << 1 | INLINE);
        _out += text;
    }

    bool writeReference(const Value& value)
    {
        // The container is entered before its contents are written. One that contains itself
        // therefore meets its own entry, and the recursion ends.
        const auto [entry, isNew] = _objects.try_emplace(value.identity(), _objects.size());
        if (!isNew)
            writeU29(entry->second << 1);
        return !isNew;
    }

    void writeList(const Value& list)
    {
        writeMarker(Marker::array);
        if (writeReference(list))
            return;
        writeU29(list.size() << 1 | INLINE);
        // An array's named part comes before its items; the empty name says that there is none.
        writeText("");
        for (const Value& item : list.items())
            write(item);
    }

    void writeObject(const Value& object)
    {
        writeMarker(Marker::object);
        if (writeReference(object))
            return;
        // All our objects are anonymous and dynamic, so every later one refers to the first one's traits.
        if (std::exchange(_wroteTraits, true)) {
            // With the traits bit clear, the remaining bits are an index into the traits, here 0.
            writeU29(INLINE);
        } else {
            // The count of fixed names, from bit 4 up, is zero: each member is sent with its name.
            writeU29(INLINE | INLINE_TRAITS | DYNAMIC);
            writeText("");
        }
        for (const auto& [key, member] : object.members()) {
            // The empty name ends an object, so no member can have it.
            if (!key.empty()) {
                writeText(key);
                write(member);
            }
        }
        writeText("");
    }

    Bytes _out;
    /// The player's record is written in the middle of play, and an allocation for each entry would be most of the
    /// cost.
    std::pmr::monotonic_buffer_resource _arena;
    // The maps take their memory from `_arena`, so it must be declared before them. The keys are
    // views of the texts being encoded and not copies.
    std::pmr::unordered_map<std::string_view, size_t> _texts{&_arena};
    std::pmr::unordered_map<const void*, size_t> _objects{&_arena};
    bool _wroteTraits = false;
};

class Decoder {
public:
    Decoder(ByteView bytes, Cycles cycles) : _bytes(bytes), _cycles(cycles) {}

    Value document()
    {
        try {
            return read(0);
        } catch (const DecodeError&) {
            // With cycles allowed, a value may already contain itself when the input turns out to
            // be bad, so all values in the table are unlinked before the error goes on.
            for (Known& known : _objects)
                known.value.unlink();
            throw;
        }
    }

private:
    struct Traits {
        std::vector<std::string_view> names;
        bool dynamic = false;
    };

    // What a reference needs to know of an earlier value: its weight and height are those of all
    // it contains, and stay zero until it is complete.
    struct Known {
        Value value;
        size_t weight = 0;
        size_t height = 0;
        bool complete = false;
    };

    [[noreturn]] void fail(std::string_view reason) const
    {
        throw DecodeError(fmt::format("Invalid AMF 3 at byte {}: {}", _position, reason));
    }

    template <class Table>
    auto& lookUp(Table& table, size_t index) const
    {
        if (index >= table.size())
            fail("reference to nothing");
        return table[index];
    }

    void account(size_t weight, size_t depth = 0)
    {
        _weight += weight;
        _deepest = std::max(_deepest, depth);
        if (_weight > MAX_WEIGHT)
            fail("too large");
        if (depth > MAX_DEPTH)
            fail("nested too deeply");
    }

    ByteView take(size_t count)
    {
        // Comparing with what is left, and not adding to the position, keeps a huge count from
        // overflowing.
        if (count > _bytes.size() - _position)
            fail("truncated");
        return _bytes.substr(std::exchange(_position, _position + count), count);
    }

    uint8_t readByte() { return static_cast<uint8_t>(take(1)[0]); }

    uint32_t readU29()
    {
        uint32_t number = 0;
        for (int group = 0; group < 3; ++group) {
            const uint8_t byte = readByte();
            number = number << 7 | (byte & 0x7F);
            if (byte < 0x80)
                return number;
        }
        // The fourth byte gives all its eight bits, 3 * 7 + 8 = 29, and its high bit is not a
        // continuation mark.
        return number << 8 | readByte();
    }

    double readReal()
    {
        uint64_t bits = 0;
        for (const char byte : take(8))
            bits = bits << 8 | static_cast<uint8_t>(byte);
        return std::bit_cast<double>(bits);
    }

    std::string_view readText()
    {
        const uint32_t header = readU29();
        const std::string_view text = header & INLINE ? take(header >> 1) : lookUp(_texts, header >> 1);
        if (header & INLINE && !text.empty())
            _texts.push_back(text);
        // A text that is referred to counts in full again, as if it had been sent again.
        account(text.size());
        return text;
    }

    Value read(size_t depth)
    {
        account(VALUE_WEIGHT, depth);
        const auto marker = static_cast<Marker>(readByte());
        switch (marker) {
        case Marker::undefined:
        case Marker::null:
            return {};
        case Marker::false_:
        case Marker::true_:
            return marker == Marker::true_;
        case Marker::integer:
            // Flipping the sign bit and subtracting it extends the sign: 0x1FFFFFFF becomes
            // 0x0FFFFFFF, less 2^28 is -1.
            return static_cast<int32_t>(readU29() ^ INTEGER_LIMIT) - INTEGER_LIMIT;
        case Marker::real:
            return readReal();
        case Marker::text:
            return readText();
        default:
            if (marker > Marker::byteArray)
                fail("unsupported type");
            const uint32_t header = readU29();
            return header & INLINE ? readInline(marker, header, depth) : readReference(header >> 1, depth);
        }
    }

    Value readReference(size_t index, size_t depth)
    {
        const Known& known = lookUp(_objects, index);
        if (!known.complete && _cycles == Cycles::refuse)
            fail("cyclic value");
        // Charges the target as if it were read anew at this depth, so nested references cannot
        // multiply past the limits cheaply.
        account(known.weight, depth + known.height);
        return known.value;
    }

    Value readInline(Marker marker, uint32_t header, size_t depth)
    {
        // Takes its number before the contents are read, as in the encoder. The reference stays
        // valid while nested values are added, because a deque does not move its elements at the
        // back.
        Known& known = _objects.emplace_back();
        const size_t weightBefore = _weight;
        // `_deepest` is lent to this value to measure its own height, then put back as the larger
        // of the two. A list at depth 2 with a number two levels down, at 4, has height 2.
        const size_t deepestBefore = std::exchange(_deepest, depth);

        if (marker == Marker::array)
            readArray(known.value, header >> 1, depth + 1);
        else if (marker == Marker::object)
            readObject(known.value, readTraits(header), depth + 1);
        else
            known.value = marker == Marker::date ? Value(readReal()) : Value(take(header >> 1));
        account(known.value.text().size());

        known.weight = _weight - weightBefore;
        known.height = _deepest - depth;
        known.complete = true;
        _deepest = std::max(_deepest, deepestBefore);
        return known.value;
    }

    void readArray(Value& array, size_t count, size_t depth)
    {
        // A named part turns the array into an object, and its items get their index as name: a =
        // 1 followed by 5 and 6 becomes a = 1, "0" = 5, "1" = 6.
        const std::string_view firstKey = readText();
        array = firstKey.empty() ? Value::list() : Value::object();
        readMembers(array, firstKey, depth);
        for (size_t index = 0; index < count; ++index) {
            if (array.isList())
                array.push(read(depth));
            else
                array.set(std::to_string(index), read(depth));
        }
    }

    const Traits& readTraits(uint32_t header)
    {
        if (!(header & INLINE_TRAITS))
            return lookUp(_traits, header >> 2);
        // The body of such an object has a layout known only to its class.
        if (header & EXTERNALIZABLE)
            fail("externalizable object");

        Traits& traits = _traits.emplace_back();
        traits.dynamic = header & DYNAMIC;
        // The name is not used, but it must be read to move on and to take its number among the
        // texts.
        readText(); // the class name
        for (size_t count = header >> 4; count > 0; --count) {
            account(VALUE_WEIGHT);
            traits.names.push_back(readText());
        }
        return traits;
    }

    void readObject(Value& object, const Traits& traits, size_t depth)
    {
        object = Value::object();
        for (const std::string_view name : traits.names) {
            // Objects that share traits do not repeat the names in the input, so the names are
            // charged for each object.
            account(name.size());
            object.set(name, read(depth));
        }
        if (traits.dynamic)
            readMembers(object, readText(), depth);
    }

    void readMembers(Value& object, std::string_view firstKey, size_t depth)
    {
        for (std::string_view key = firstKey; !key.empty(); key = readText())
            object.set(key, read(depth));
    }

    ByteView _bytes;
    Cycles _cycles;
    size_t _position = 0;
    size_t _weight = 0;
    size_t _deepest = 0;
    std::vector<std::string_view> _texts;
    std::deque<Known> _objects;
    // A deque, as `readObject` goes on using its traits while nested objects add theirs.
    std::deque<Traits> _traits;
};

} // namespace

Bytes encode(const Value& value)
{
    Encoder encoder;
    encoder.write(value);
    return encoder.finish();
}

// Reads one value from the start; bytes after it are not looked at.
Value decode(ByteView bytes, Cycles cycles)
{
    return Decoder(bytes, cycles).document();
}

} // namespace lunaveil::amf3
