#pragma once

#include "platform/base/Bytes.h"

#include <filesystem>
#include <optional>

/// Whole-file access. Failures throw FileError, whose message names the file and the reason.
namespace lunaveil::files {

using Path = std::filesystem::path;

class FileError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

enum class Access { everyone, ownerOnly };

Bytes read(const Path& path);
/// Nothing when the file does not exist; other failures still throw.
std::optional<Bytes> readIfPresent(const Path& path);

/// Plain overwriting, for what can be made again. Creates missing folders.
void write(const Path& path, ByteView bytes);
/// After a crash or a failure at any point, the file holds its old content or its new one.
/// Creates missing folders.
void replaceAtomically(const Path& path, ByteView bytes, Access access = Access::ownerOnly);

/// Creates the folder, and those above it, if need be; the folder itself for its owner alone.
void createPrivateFolder(const Path& path);
/// The folder that holds the running program.
Path programFolder();

/// Keeps every other holder, in this process or another, out of a folder for as long as it lives.
class FolderLock {
public:
    /// Nothing when the folder is taken.
    static std::optional<FolderLock> acquire(const Path& folder);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    ~FolderLock();

private:
    explicit FolderLock(int descriptor) : _descriptor(descriptor) {}

    int _descriptor;
};

} // namespace lunaveil::files
