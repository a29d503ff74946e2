#pragma once

#include "platform/display/PackedPicture.h"

namespace lunaveil {

/// An ordinary JPEG file with a restart marker after each row of blocks. Such stripes don't depend on each other,
/// so any run of them, put behind the file's header, is a JPEG file too.
class StripedJpeg : public PackedPicture {
public:
    static constexpr int STRIPE_HEIGHT = 16;

    /// Makes one file of files that hold a stripe each, all encoded with the same tables and 4:2:0 colour.
    static Bytes join(const std::vector<Bytes>& stripeFiles, int width, int height);
    /// Null for any other file. Throws DecodeError for a picture beyond the limits.
    static Ref<StripedJpeg> open(Ref<const Bytes> file);

    Bitmap unpack(const PixelRect& part) const override;

private:
    Ref<const Bytes> _file;
    ByteView _header;
    std::vector<ByteView> _stripes;
};

} // namespace lunaveil
