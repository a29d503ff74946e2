#pragma once

#include "platform/base/Files.h"

/// `replaceAtomically` in two halves, for those who cannot wait for the disk.
namespace lunaveil::files {

/// Safe against a crash at once, but against a power cut only after `sync`.
void replaceUnsynced(const Path& path, ByteView bytes, Access access);
/// Waits until the file and its name are on the disk; false when that cannot be made sure of. For any thread.
bool sync(const Path& path);

} // namespace lunaveil::files
