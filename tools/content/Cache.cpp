/*
 * Looks a result up by hash, and makes and stores it if no readable entry is found.
 */
#include "content/Cache.h"

#include "platform/base/Compression.h"
#include "platform/base/Crypto.h"

namespace lunaveil::content {

Bytes Cache::remember(ByteView ingredients, const std::function<Bytes()>& produce) const
{
    const std::string key = crypto::toHex(crypto::sha256(_version + std::string(ingredients)));
    const Path file = _folder / key.substr(0, 2) / key.substr(2, 30);
    if (const auto stored = files::readIfPresent(file)) {
        try {
            return zlib::inflate(*stored);
        } catch (const DecodeError&) {
        }
    }

    Bytes result = produce();
    // Written aside under a random name and then renamed, so that others sharing the folder see a
    // whole entry or none.
    const Path draft = file.string() + "." + crypto::toHex(crypto::randomBytes(8));
    files::write(draft, zlib::deflate(result, 1));
    rename(draft, file);
    return result;
}

} // namespace lunaveil::content
