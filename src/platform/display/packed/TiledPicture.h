#pragma once

#include "platform/display/PackedPicture.h"

namespace lunaveil {

/// An ".atf" file (docs/formats.md): tiles that are each compressed by themselves.
class TiledPicture : public PackedPicture {
public:
    static constexpr ByteView MAGIC = "LVT2";

    static Bytes encode(const Bitmap& bitmap);

    /// `owner`, or else the caller, keeps `file` alive. Throws DecodeError.
    explicit TiledPicture(ByteView file, Ref<const void> owner = {});

    Bitmap unpack(const PixelRect& part) const override;

private:
    Ref<const void> _owner;
    std::vector<ByteView> _tiles;
};

} // namespace lunaveil
