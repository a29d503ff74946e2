/*
 * Packs and unpacks zlib streams and zip archives that lie wholly in memory. Input that cannot be
 * read ends in a DecodeError, and output that cannot be written in a runtime_error. For zip, a
 * libzip source wraps the bytes, openArchive opens an archive on it, and unpack has readEntry
 * fetch and check the entries it wants. The sources borrow the caller's memory instead of copying
 * it, so that memory must stay put during a call. What zip::stored returns is a view into the
 * caller's archive and lasts no longer than those bytes.
 */
#include "platform/base/Compression.h"

#include <fmt/format.h>
#include <zip.h>
#include <zlib.h>

#include <array>
#include <limits>
#include <memory>

namespace lunaveil {

Bytes zlib::deflate(ByteView bytes, int level)
{
    // The worst case for this input length, so compress2 cannot run out of room. It takes size as
    // the capacity and sets it to the length it really wrote.
    uLongf size = compressBound(bytes.size());
    Bytes packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  bytes.size(), level) != Z_OK)
        throw std::runtime_error("Compression failed");
    packed.resize(size);
    return packed;
}

// Unpacks chunk by chunk, so memory grows with what really comes out and not with a size the input
// claims. Bytes after the end of the stream are ignored.
Bytes zlib::inflate(ByteView bytes, size_t maxSize)
{
    z_stream stream{};
    // avail_in is a uInt, so a longer input would have its length cut off by the cast below.
    if (bytes.size() > std::numeric_limits<uInt>::max() || inflateInit(&stream) != Z_OK)
        throw DecodeError("Invalid zlib data: too large");
    // Set up only after inflateInit has succeeded, so that inflateEnd also runs when the loop
    // throws.
    const std::unique_ptr<z_stream, int (*)(z_stream*)> cleanUp(&stream, inflateEnd);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());

    Bytes unpacked;
    std::array<char, 64 << 10> chunk;
    // Only Z_STREAM_END ends the loop normally. When the input runs out early, zlib can make no
    // progress and returns Z_BUF_ERROR, usually without a message, hence "truncated".
    for (int status = Z_OK; status != Z_STREAM_END;) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = chunk.size();
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            throw DecodeError(fmt::format("Invalid zlib data: {}", stream.msg ? stream.msg : "truncated"));
        // Tested before the chunk is appended, so unpacked never grows beyond maxSize. Exactly
        // maxSize bytes still pass.
        if (stream.total_out > maxSize)
            throw DecodeError("Invalid zlib data: too large");
        // avail_out is the part of the chunk left unused: 100000 bytes arrive as 65536 and then
        // 34464.
        unpacked.append(chunk.data(), chunk.size() - stream.avail_out);
    }
    return unpacked;
}

namespace {

using Archive = std::unique_ptr<zip_t, void (*)(zip_t*)>;
using Source = std::unique_ptr<zip_source_t, void (*)(zip_source_t*)>;

// Entries without content cost nothing against maxSize, so their number needs a limit of its own.
constexpr zip_int64_t MAX_ENTRIES = 10000;
// 1 January 2000 in the archive's own date form, which unlike a time_t knows no time zone.
constexpr zip_uint16_t FIXED_DATE = 20 << 9 | 1 << 5 | 1;

// An opened archive takes over one reference to its source. The extra zip_source_keep lets Archive
// and Source each release their own; after a failed open the caller still holds the sole
// reference, so none is added. A null source gives a null archive.
Archive openArchive(const Source& source, int flags)
{
    Archive archive(source ? zip_open_from_source(source.get(), flags, nullptr) : nullptr, zip_discard);
    if (archive)
        zip_source_keep(source.get());
    return archive;
}

// The content must be exactly as long as the directory says. The second read must then report a
// plain end, as further bytes or an error there mean damage.
Bytes readEntry(zip_t* archive, const zip_stat_t& entry)
{
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(archive, entry.index, 0), zip_fclose);
    // Asking for one byte more reaches the end of the entry, which is where its checksum is tested.
    Bytes content(entry.size + 1, '\0');
    char past = 0;
    if (!file || zip_fread(file.get(), content.data(), content.size()) != static_cast<zip_int64_t>(entry.size) ||
        zip_fread(file.get(), &past, 1) != 0)
        throw DecodeError(fmt::format("Invalid zip archive: {} is damaged", entry.name));
    content.pop_back();
    return content;
}

} // namespace

Bytes zip::pack(const Entries& entries, bool compress)
{
    // The library writes nothing at all for an archive without entries.
    if (entries.empty())
        return "PK\5\6" + Bytes(18, '\0');

    // When this throws, archive still owns the zip_t and discards it without writing.
    const auto check = [](bool succeeded) {
        if (!succeeded)
            throw std::runtime_error("Cannot write a zip archive");
    };
    const Source output(zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    Archive archive = openArchive(output, ZIP_TRUNCATE);
    check(archive != nullptr);
    // The map is sorted by name, so the order of insertion has no influence on the bytes.
    for (const auto& [name, content] : entries) {
        // The final 0 leaves the content with entries. libzip reads it as late as zip_close, so
        // entries must not change before then.
        zip_source_t* source = zip_source_buffer(archive.get(), content.data(), content.size(), 0);
        const zip_int64_t index = zip_file_add(archive.get(), name.c_str(), source, ZIP_FL_ENC_UTF_8);
        check(index >= 0);
        zip_set_file_compression(archive.get(), index, compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, compress ? 6 : 0);
        // Without a fixed date the current time would get into the archive, and equal entries
        // would give different bytes.
        zip_file_set_dostime(archive.get(), index, 0, FIXED_DATE, 0);
    }
    // zip_close frees the archive only if it succeeds. So release comes after the check: earlier
    // would leak on failure, and leaving it out would free twice.
    check(zip_close(archive.get()) == 0);
    static_cast<void>(archive.release());

    zip_stat_t stat;
    check(zip_source_stat(output.get(), &stat) == 0 && zip_source_open(output.get()) == 0);
    Bytes bytes(stat.size, '\0');
    check(zip_source_read(output.get(), bytes.data(), bytes.size()) == static_cast<zip_int64_t>(bytes.size()));
    zip_source_close(output.get());
    return bytes;
}

zip::Entries zip::unpack(ByteView bytes, size_t maxSize, std::span<const std::string_view> only)
{
    const Source input(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free);
    const Archive archive = openArchive(input, ZIP_RDONLY);
    // libzip takes an input of no bytes for an archive without entries, so that case is refused
    // here.
    if (!archive || bytes.empty())
        throw DecodeError("Invalid zip archive");
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count > MAX_ENTRIES)
        throw DecodeError("Invalid zip archive: too many entries");

    Entries entries;
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t entry;
        if (zip_stat_index(archive.get(), index, 0, &entry) != 0)
            throw DecodeError("Invalid zip archive: damaged directory");
        // Skipped entries are neither read nor counted against maxSize. A name in only that the
        // archive lacks is simply missing from the result.
        if (!only.empty() && std::ranges::find(only, std::string_view(entry.name)) == only.end())
            continue;
        // maxSize is what is left for the remaining entries: with 100, an entry of 60 leaves 40
        // and a following one of 50 is refused. Comparing first keeps the unsigned subtraction
        // from wrapping.
        if (entry.size > maxSize)
            throw DecodeError("Invalid zip archive: too large");
        maxSize -= entry.size;
        entries[entry.name] = readEntry(archive.get(), entry);
    }
    return entries;
}

ByteView zip::stored(ByteView bytes, std::string_view name)
{
    constexpr zip_uint64_t HEAD = 4096;
    const Source input(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free);
    const Archive archive = openArchive(input, ZIP_RDONLY);
    zip_stat_t entry;
    // zip_stat needs a terminated string, which a view does not promise. An empty entry is turned
    // away because an empty head would match at position 0.
    if (!archive || zip_stat(archive.get(), std::string(name).c_str(), 0, &entry) != 0 ||
        entry.comp_method != ZIP_CM_STORE || entry.size == 0)
        return {};
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(archive.get(), entry.index, 0),
                                                                 zip_fclose);
    Bytes head(std::min(entry.size, HEAD), '\0');
    if (!file || zip_fread(file.get(), head.data(), head.size()) != static_cast<zip_int64_t>(head.size()))
        return {};
    // The directory does not say where an entry's bytes begin, but a stored entry begins with its own first bytes.
    const size_t place = bytes.find(head);
    // The whole entry has to fit behind the place found, or substr would quietly return a shorter
    // view.
    return place == ByteView::npos || place + entry.size > bytes.size() ? ByteView() : bytes.substr(place, entry.size);
}

} // namespace lunaveil
