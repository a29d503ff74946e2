/*
 * Reads, writes and replaces files and locks folders, through POSIX calls. Descriptor closes what
 * it opened, and fail turns an errno value into a FileError. A missing file in readIfPresent and a
 * lock held elsewhere in acquire are ordinary results and come back empty. replaceAtomically and
 * replaceUnsynced share replaceThroughDraft, which fills a file beside the target and then swaps
 * it in; they differ in whether they wait for the disk.
 */
#include "platform/base/Files.h"

#include "platform/base/FileSync.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <utility>

namespace lunaveil::files {
namespace {

// The default argument reads errno at the call, so nothing that could change it may come between
// the failed call and this one.
[[noreturn]] void fail(std::string_view action, const Path& path, int error = errno)
{
    throw FileError(fmt::format("Cannot {} {}: {}", action, path.string(), std::strerror(error)));
}

// A failed open leaves number at -1 without throwing, so users must check it or let the next call
// fail on it.
struct Descriptor {
    int number;

    Descriptor(const Path& path, int flags, mode_t mode = 0) : number(::open(path.c_str(), flags | O_CLOEXEC, mode)) {}
    Descriptor(const Descriptor&) = delete;

    ~Descriptor()
    {
        if (number >= 0)
            ::close(number);
    }
};

Path folderOf(const Path& path)
{
    // A bare file name has an empty parent, which can be neither created nor opened.
    return path.has_parent_path() ? path.parent_path() : ".";
}

void createFolders(const Path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        fail("create", folder, error.value());
}

void writeAll(const Descriptor& file, const Path& path, ByteView bytes)
{
    if (file.number < 0)
        fail("write", path);
    // write may accept just part of the bytes, so the rest is offered again. EINTR means a signal
    // interrupted the call before anything was written.
    while (!bytes.empty()) {
        const ssize_t written = ::write(file.number, bytes.data(), bytes.size());
        if (written >= 0)
            bytes.remove_prefix(static_cast<size_t>(written));
        else if (errno != EINTR)
            fail("write", path);
    }
}

// With synced, the content reaches the disk before the rename, so the name never leads to
// unwritten data. Without it, draft and target trade places and the old content is unlinked under
// the draft's name. The trade fails while there is no target yet, and the plain rename takes over.
void replaceThroughDraft(const Path& path, ByteView bytes, Access access, bool synced)
{
    createFolders(folderOf(path));
    // A fixed name, so that crashes leave one stray file at most. Only one writer may use a path at a time.
    const Path draft = path.string() + ".new";
    ::unlink(draft.c_str());
    try {
        // The access rights are set at creation, so an ownerOnly file is at no moment open to
        // others.
        const Descriptor file(draft, O_WRONLY | O_CREAT | O_EXCL, access == Access::ownerOnly ? 0600 : 0666);
        writeAll(file, path, bytes);
        // Renaming over a file makes ext4 start on the disk, and wait for earlier writes. Trading places does not.
        if (!synced && ::renameat2(AT_FDCWD, draft.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0)
            ::unlink(draft.c_str());
        else if ((synced && ::fdatasync(file.number) != 0) || ::rename(draft.c_str(), path.c_str()) != 0)
            fail("write", path);
    } catch (const FileError&) {
        ::unlink(draft.c_str());
        throw;
    }
}

/// Makes a new name last through a power cut; where a folder can't be synced, the old content is still whole.
void syncFolderOf(const Path& path)
{
    ::fsync(Descriptor(folderOf(path), O_RDONLY | O_DIRECTORY).number);
}

} // namespace

Bytes read(const Path& path)
{
    auto bytes = readIfPresent(path);
    // ENOENT is passed explicitly, as errno may have changed since the open failed.
    if (!bytes)
        fail("read", path, ENOENT);
    return std::move(*bytes);
}

std::optional<Bytes> readIfPresent(const Path& path)
{
    const Descriptor file(path, O_RDONLY);
    if (file.number < 0 && errno == ENOENT)
        return std::nullopt;
    struct stat status;
    if (file.number < 0 || ::fstat(file.number, &status) != 0)
        fail("read", path);

    // The spare byte lets the end show without growing the buffer: for 10 bytes it holds 11, the
    // first read brings 10 and the next returns 0.
    Bytes bytes(static_cast<size_t>(status.st_size) + 1, '\0');
    size_t size = 0;
    while (const ssize_t count = ::read(file.number, bytes.data() + size, bytes.size() - size)) {
        if (count > 0)
            size += static_cast<size_t>(count);
        else if (errno != EINTR)
            fail("read", path);
        // A full buffer must grow, since a read of length 0 returns 0 and would look like the end
        // of the file.
        if (size == bytes.size())
            bytes.resize(2 * size);
    }
    bytes.resize(size);
    return bytes;
}

void write(const Path& path, ByteView bytes)
{
    createFolders(folderOf(path));
    // The temporary Descriptor lives until the end of the statement, so the file closes after the
    // last byte is written.
    writeAll(Descriptor(path, O_WRONLY | O_CREAT | O_TRUNC, 0666), path, bytes);
}

void replaceAtomically(const Path& path, ByteView bytes, Access access)
{
    replaceThroughDraft(path, bytes, access, true);
    syncFolderOf(path);
}

void replaceUnsynced(const Path& path, ByteView bytes, Access access)
{
    replaceThroughDraft(path, bytes, access, false);
}

bool sync(const Path& path)
{
    // If the file cannot be opened, fdatasync gets -1 and fails, which gives false as well.
    if (::fdatasync(Descriptor(path, O_RDONLY).number) != 0)
        return false;
    syncFolderOf(path);
    return true;
}

void createPrivateFolder(const Path& path)
{
    // "a/b/" has no file name and becomes "a/b". Otherwise folderOf would name the private folder
    // itself, and createFolders would make it with ordinary rights.
    const Path folder = path.has_filename() ? path : path.parent_path();
    createFolders(folderOf(folder));
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        fail("create", folder);
    // EEXIST is also reported when a plain file has that name.
    if (!std::filesystem::is_directory(folder))
        fail("create", folder, ENOTDIR);
}

Path programFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::optional<FolderLock> FolderLock::acquire(const Path& folder)
{
    createPrivateFolder(folder);
    Descriptor opened(folder, O_RDONLY | O_DIRECTORY);
    // The lock belongs to the open descriptor. It therefore moves into the FolderLock, and -1
    // stays behind so that opened does not close it. The system drops the lock when the process
    // ends, even by a crash.
    if (opened.number >= 0 && ::flock(opened.number, LOCK_EX | LOCK_NB) == 0)
        return FolderLock(std::exchange(opened.number, -1));
    if (errno != EWOULDBLOCK)
        fail("lock", folder);
    return std::nullopt;
}

FolderLock::FolderLock(FolderLock&& other) noexcept : _descriptor(std::exchange(other._descriptor, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept
{
    // The lock held so far passes to other and is released when other is destroyed, not at the
    // assignment.
    std::swap(_descriptor, other._descriptor);
    return *this;
}

FolderLock::~FolderLock()
{
    if (_descriptor >= 0)
        ::close(_descriptor);
}

} // namespace lunaveil::files
