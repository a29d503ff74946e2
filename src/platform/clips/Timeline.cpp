/*
 * Writes timelines as bytes, reads them back with checks, and works out which pose or nested frame
 * belongs to a frame. Writer and Reader both go through transferFields, so a single list of fields
 * fixes their order in both directions. Decoding checks the mark at the start, reads the records,
 * refuses leftover bytes, and then validates the timelines in stored order, each against the
 * results of those before it.
 */
#include "platform/clips/Timeline.h"

#include <bit>
#include <cstring>

namespace lunaveil {

namespace {

static_assert(std::endian::native == std::endian::little, "Numbers are stored as they lie in memory");

constexpr std::string_view MAGIC = "LVC1";
constexpr int MAX_FRAMES = 1 << 20;
// Counts the clip itself, so a clip that shows only pictures has depth 1.
constexpr size_t MAX_DEPTH = 16;
/// Of one clip with all that it nests, which a few bytes could otherwise multiply without limit.
constexpr size_t MAX_OBJECTS = 50'000;

void check(bool condition, const char* fault)
{
    if (!condition)
        throw DecodeError(std::string("Timelines: ") + fault);
}

/// Names the fields of each stored record once, for both directions.
template <class Stream, class T>
void transferFields(Stream& stream, T& record)
{
    using Plain = std::remove_const_t<T>;
    // The order of the fields is the order of the bytes: data written before a change to one of
    // these lists no longer fits it.
    if constexpr (std::same_as<Plain, Timeline>)
        stream(record.name, record.frames, record.bounds, record.sequences, record.regions, record.layers);
    else if constexpr (std::same_as<Plain, Timeline::Sequence>)
        stream(record.name, record.first, record.last);
    else if constexpr (std::same_as<Plain, Timeline::Layer>)
        stream(record.name, record.picture, record.timeline, record.headStart, record.pivot.x, record.pivot.y,
               record.additive, record.first, record.last, record.poses);
    else if constexpr (std::same_as<Plain, Timeline::Pose>)
        stream(record.x, record.y, record.scaleX, record.scaleY, record.rotation, record.skew, record.alpha,
               record.tint);
    else
        stream(record.x, record.y, record.width, record.height);
}

class Writer {
public:
    // The comma fold runs from left to right, which keeps the values in order.
    void operator()(const auto&... values) { (write(values), ...); }

    Bytes bytes{MAGIC};

private:
    template <class T>
    void write(const T& value)
    {
        if constexpr (std::is_arithmetic_v<T>) {
            bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
        } else if constexpr (std::ranges::range<T>) {
            // A string or list is a 32-bit count followed by its items, so "ab" takes 4 + 2 = 6
            // bytes.
            write(static_cast<uint32_t>(value.size()));
            for (const auto& item : value)
                write(item);
        } else {
            transferFields(*this, value);
        }
    }

    void write(const std::optional<Rect>& box)
    {
        write(box.has_value());
        if (box)
            write(*box);
    }
};

class Reader {
public:
    explicit Reader(ByteView bytes) : _rest(bytes) {}

    void operator()(auto&... values) { (read(values), ...); }
    bool atEnd() const { return _rest.empty(); }

private:
    template <class T>
    void read(T& value)
    {
        if constexpr (std::is_arithmetic_v<T>) {
            check(_rest.size() >= sizeof value, "the data ends too early");
            // Copied rather than read through a pointer, because a number may start at an address
            // that does not suit its type.
            std::memcpy(&value, _rest.data(), sizeof value);
            _rest.remove_prefix(sizeof value);
            // The comparison is false for NaN as well, so that is refused along with infinities
            // and huge values.
            if constexpr (std::floating_point<T>)
                check(std::abs(value) < 1e7f, "a number is out of range");
        } else if constexpr (std::ranges::range<T>) {
            // The list grows item by item, so a false count runs out of data before it can claim memory.
            for (uint32_t count = next<uint32_t>(); count > 0; --count)
                value.push_back(next<typename T::value_type>());
        } else {
            transferFields(*this, value);
        }
    }

    // Goes through a number, since a byte other than 0 or 1 copied straight into a bool would be
    // undefined behaviour.
    void read(bool& flag) { flag = next<uint8_t>() != 0; }

    void read(std::optional<Rect>& box)
    {
        if (next<bool>())
            box = next<Rect>();
    }

    // Starts from a fresh value, which strings and lists need because reading appends to them.
    template <class T>
    T next()
    {
        T value{};
        read(value);
        return value;
    }

    ByteView _rest;
};

// The levels and display objects of a timeline, itself included. Two pictures give depth 1 and 3
// objects; a timeline whose one layer nests that has depth 2 and 4 objects.
struct Nesting {
    size_t depth = 1;
    size_t objects = 1;
};

/// `earlier` describes the timelines before this one, the only ones that it may nest.
Nesting validate(const Timeline& timeline, const std::vector<Nesting>& earlier)
{
    const auto isSpan = [&](int first, int last) { return 1 <= first && first <= last && last <= timeline.frames; };
    check(timeline.frames >= 1 && timeline.frames <= MAX_FRAMES, "a frame count is out of range");
    for (const Timeline::Sequence& sequence : timeline.sequences)
        check(isSpan(sequence.first, sequence.last), "a sequence lies outside its timeline");

    Nesting nesting;
    for (const Timeline::Layer& layer : timeline.layers) {
        check(isSpan(layer.first, layer.last), "a layer lies outside its timeline");
        check(layer.headStart >= 0 && layer.headStart <= MAX_FRAMES, "a head start is out of range");
        // The span has been checked by now, so the subtraction cannot overflow. A layer from frame
        // 3 to 7 needs five poses or one; an empty list is refused.
        check(layer.poses.size() == 1 || std::ssize(layer.poses) == layer.last - layer.first + 1,
              "a layer's poses do not match its frames");
        // The size of `earlier` is this timeline's own index, so a layer that nests itself fails
        // too.
        check(!layer.picture.empty() || layer.timeline < earlier.size(), "a layer nests a later timeline");
        const Nesting inner = layer.picture.empty() ? earlier[layer.timeline] : Nesting{0, 1};
        nesting = {std::max(nesting.depth, inner.depth + 1), nesting.objects + inner.objects};
        // Checked after each layer: neither part of the sum exceeds MAX_OBJECTS, so it stays far
        // from overflowing.
        check(nesting.depth <= MAX_DEPTH && nesting.objects <= MAX_OBJECTS, "a clip nests too much");
    }
    return nesting;
}

} // namespace

const Timeline::Pose* Timeline::Layer::poseAt(int frame) const
{
    if (frame < first || frame > last)
        return nullptr;
    // With five poses from frame 3 on, frame 5 takes the one at index 2.
    return &poses[poses.size() == 1 ? 0 : frame - first];
}

int Timeline::Layer::nestedFrameAt(int frame, const Timeline& nested) const
{
    // Needs a frame not before `first`, or the remainder could be negative. With `first` 3, a head
    // start of 4 and 5 nested frames, frame 3 gives 4 % 5 + 1 = 5 and frame 4 wraps round to 1.
    return (frame - first + headStart) % nested.frames + 1;
}

Bytes timelines::encode(const std::vector<Timeline>& timelines)
{
    Writer writer;
    writer(timelines);
    return std::move(writer.bytes);
}

std::vector<Timeline> timelines::decode(ByteView bytes)
{
    check(bytes.starts_with(MAGIC), "the format is unknown");
    Reader reader(bytes.substr(MAGIC.size()));
    std::vector<Timeline> timelines;
    reader(timelines);
    check(reader.atEnd(), "there is data after the end");

    std::vector<Nesting> nestings;
    for (const Timeline& timeline : timelines)
        nestings.push_back(validate(timeline, nestings));
    return timelines;
}

} // namespace lunaveil
