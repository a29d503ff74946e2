#pragma once

#include "platform/display/PackedPicture.h"

namespace lunaveil {

/// An ".atf" file (docs/formats.md): tiles that are each compressed by themselves.
class TiledPicture : public PackedPicture {
public:
    static constexpr ByteView MAGIC = "LVT2";
    /// The header and the table of tiles end within this many bytes.
    static constexpr size_t LONGEST_HEAD = 20'000;

    static Bytes encode(const Bitmap& bitmap);

    /// `owner`, or else the caller, keeps `file` alive. Throws DecodeError.
    explicit TiledPicture(ByteView file, Ref<const void> owner = {});
    /// Needs only the file's `head`, and reads the tiles from `path` when they are needed. The picture may begin at
    /// `start` within that file, as in an archive that holds it uncompressed.
    TiledPicture(ByteView head, files::Path path, size_t start = 0);

    Bitmap unpack(const PixelRect& part) const override;

private:
    void readHead(ByteView head, size_t start, size_t fileSize);

    ByteView _file;
    Ref<const void> _owner;
    files::Path _path;
    /// Where each tile begins in the file, and where the last one ends.
    std::vector<size_t> _offsets;
};

} // namespace lunaveil
