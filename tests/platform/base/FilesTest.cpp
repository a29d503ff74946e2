/*
 * Checks that a failed save keeps the previous file, and that a folder lock excludes a second
 * holder even within one process.
 */
#include "platform/base/Files.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace lunaveil {
namespace {

TEST(Files, AFailedReplacementLeavesTheOldContentAndNoDraft)
{
    const TempFolder folder;
    const auto path = folder / "save";
    files::replaceAtomically(path, "old");

    rlimit before;
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit full{100, before.rlim_max};
    // Going over the file size limit raises SIGXFSZ, which would end the process unless ignored
    // first. Lowering just the soft limit allows it to be raised again.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    EXPECT_THROW(files::replaceAtomically(path, Bytes(1000, 'x')), files::FileError);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);

    using std::filesystem::perms;
    EXPECT_EQ(files::read(path), "old");
    EXPECT_EQ(std::filesystem::status(path).permissions(), perms::owner_read | perms::owner_write);
    // One entry in the folder means that the draft is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(Files, AFolderHasOneHolderAtATime)
{
    const TempFolder folder;
    auto first = files::FolderLock::acquire(folder / "data");
    EXPECT_TRUE(first);
    EXPECT_FALSE(files::FolderLock::acquire(folder / "data"));
    first.reset();
    EXPECT_TRUE(files::FolderLock::acquire(folder / "data"));
}

} // namespace
} // namespace lunaveil
