/*
 * Makes a private folder under the system's temporary directory, with a random name that keeps
 * parallel tests apart.
 */
#include "support/TempFolder.h"

#include "platform/base/Crypto.h"

namespace lunaveil {

TempFolder::TempFolder()
    : _path(std::filesystem::temp_directory_path() / ("lunaveil-" + crypto::toHex(crypto::randomBytes(8))))
{
    files::createPrivateFolder(_path);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // With an error code to fill, this doesn't throw for a failed removal, which in a destructor
    // would end the program.
    std::filesystem::remove_all(_path, ignored);
}

} // namespace lunaveil
