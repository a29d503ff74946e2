/*
 * Writes player records and cached game data to a temporary folder and reads them back through a
 * newly opened manager, so that the checks see the file and not memory. The later tests disturb
 * the writing itself: by damaged files, by a process killed at each of its system calls and by a
 * size limit at each byte. In all of these a complete record must be found again, either the old
 * one or the new.
 */
#include "core/managers/MobileStorageManager.h"

#include "platform/base/Amf3.h"
#include "platform/base/Json.h"
#include "support/CapturedConsole.h"
#include "support/TempFolder.h"

#include <csignal>
#include <gmock/gmock.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>

namespace lunaveil {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class StorageTest : public testing::Test {
protected:
    // Each call builds a manager from what is on the disk, as a new start of the game would.
    MobileStorageManager open() { return {"store", folder.path()}; }
    /// Whether the file was written since the last time this was asked.
    bool wasWritten(const char* name = "store") { return std::filesystem::remove(folder / name); }

    TempFolder folder;
    CapturedConsole console;
};

/// Runs `work` in a child process that is killed on entering or leaving its `stops`-th system call.
/// False when the work was done before that.
bool killAfter(int stops, const std::function<void()>& work)
{
    const pid_t child = fork();
    if (child == 0) {
        // The child stops itself so that the parent can take over before the work begins. If
        // tracing is refused the work is skipped and the child ends normally, which counts as not
        // killed.
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0 && raise(SIGSTOP) == 0)
            work();
        // Ends the child without running destructors; the copied fixture would otherwise delete
        // the folder that the parent still uses.
        _exit(0);
    }
    int status = 0;
    // The first stop is the child's own SIGSTOP, so stops = 0 kills it before any work.
    // PTRACE_SYSCALL lets it run on to the next entry or exit of a system call.
    while (waitpid(child, &status, 0) == child && WIFSTOPPED(status)) {
        if (stops-- > 0)
            ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
        else
            kill(child, SIGKILL);
    }
    return WIFSIGNALED(status);
}

TEST_F(StorageTest, EachPlayerKeepsARecordInAPrivateFile)
{
    {
        auto storage = open();
        // Asking for the record creates it and writes the file, which the next line reads while
        // the storage is still open.
        storage.userData();
        EXPECT_EQ(amf3::decode(files::read(folder / "store")),
                  json::parse(R"({"activeUser":"unidentified","users":{"unidentified":{}}})"));
        storage.userData().set("music", false);
        storage.setActiveUser("u1");
        EXPECT_EQ(storage.userData().size(), 0u);
    }
    // The false value must survive the trip, and the first player's record stays beside that of
    // the new one.
    EXPECT_EQ(open().data(), json::parse(R"({"activeUser":"u1","users":{"unidentified":{"music":false},"u1":{}}})"));
    EXPECT_EQ(std::filesystem::status(folder / "store").permissions(), std::filesystem::perms(0600));
}

TEST_F(StorageTest, WritesOnlyWhenThereIsReasonTo)
{
    auto storage = open();
    storage.setActiveUser("u1");
    EXPECT_TRUE(wasWritten());
    // The same user again is no change and causes no write, which the check below would notice.
    storage.setActiveUser("u1");
    storage.setIsFlushingSuspended(true);
    EXPECT_FALSE(storage.flushData());
    EXPECT_FALSE(wasWritten());
    // Ending the suspension writes what was held back.
    storage.setIsFlushingSuspended(false);
    EXPECT_TRUE(wasWritten());

    EXPECT_TRUE(storage.gameData().isNull());
    storage.cacheGameData("first", 0, "v1");
    // Revision and version are those already cached, so this is ignored and "first" stays.
    // Revision 1 then replaces it.
    storage.cacheGameData("second", 0, "v1");
    EXPECT_EQ(open().gameData(), Value("first"));
    storage.cacheGameData("third", 1, "v1");
    EXPECT_EQ(open().gameData(), Value("third"));
    EXPECT_EQ(open().gameDataRev(), 1);
}

TEST_F(StorageTest, DamagedFilesAreSetAsideOneByOne)
{
    // The second file can be decoded but holds a text instead of a record, and is treated as
    // damaged all the same.
    const Bytes damaged[] = {"\x0A\x0B", amf3::encode("no record")};
    for (const Bytes& bytes : damaged) {
        files::write(folder / "store", bytes);
        EXPECT_EQ(open().activeUser(), "unidentified");
    }
    // The number goes up with each damaged file, so an earlier one isn't overwritten.
    EXPECT_EQ(files::read(folder / "store.damaged-1"), damaged[0]);
    EXPECT_EQ(files::read(folder / "store.damaged-2"), damaged[1]);
    const auto complaint = StartsWith("Cannot read users data from file: ");
    EXPECT_THAT(console.lines, ElementsAre(complaint, complaint));
}

TEST_F(StorageTest, ADamagedCacheOfGameDataIsSetAsideWhenItIsFirstWanted)
{
    files::write(folder / "storeGameData", "\x0A\x0B");
    auto storage = open();
    // Opening doesn't read the cache. The damage is found, reported and moved out of the way by
    // the first call of gameData().
    EXPECT_TRUE(console.lines.empty());
    EXPECT_TRUE(std::filesystem::exists(folder / "storeGameData"));

    EXPECT_TRUE(storage.gameData().isNull());
    EXPECT_EQ(files::read(folder / "storeGameData.damaged-1"), "\x0A\x0B");
    EXPECT_THAT(console.lines, ElementsAre(StartsWith("Cannot read game data from file: ")));
    storage.cacheGameData("fresh", 1, "v1");
    EXPECT_EQ(open().gameData(), Value("fresh"));
}

TEST_F(StorageTest, APowerCutBeforeTheDiskConfirmedLeavesTheLastConfirmedRecord)
{
    open().setActiveUser("confirmed");
    EXPECT_FALSE(std::filesystem::exists(folder / "store.old"));
    // Rebuilds the state in the middle of a write: the confirmed record renamed to ".old" and an
    // empty file in its place. The ".old" file must win.
    std::filesystem::rename(folder / "store", folder / "store.old");
    files::write(folder / "store", "");
    EXPECT_EQ(open().activeUser(), "confirmed");
}

TEST_F(StorageTest, DeathAtAnySystemCallOfAWriteLeavesTheOldRecordOrTheNew)
{
    std::set<std::string> survivors;
    // Kills the write one stop later in each round, until it finishes before its turn comes.
    for (int stops = 0;; ++stops) {
        open().setActiveUser("old");
        // Opened in the parent, so that the child's system calls are those of the write.
        auto storage = open();
        if (!killAfter(stops, [&] { storage.setActiveUser("new"); }))
            break;
        survivors.insert(open().activeUser());
    }
    if (survivors.empty())
        GTEST_SKIP() << "This machine does not allow tracing a child process";
    // A set is sorted, hence "new" before "old". Both must occur, which shows that the kills fell
    // on either side of the moment when the new record takes over.
    EXPECT_THAT(survivors, ElementsAre("new", "old"));
}

TEST_F(StorageTest, ADiskThatFillsAtAnyByteKeepsTheOldRecordUntilTheNextWrite)
{
    auto storage = open();
    storage.setActiveUser("old");
    // Changed in memory only, so that each flush below has something new to write.
    storage.data().set("activeUser", "new");

    rlimit unlimited;
    getrlimit(RLIMIT_FSIZE, &unlimited);
    // Going past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error instead.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    for (rlim_t room = 0; room < amf3::encode(storage.data()).size(); ++room) {
        // Only the soft limit is lowered; the hard one stays, so the limit can be raised again.
        const rlimit full{room, unlimited.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        const bool written = storage.flushData();
        // Lifted before the checks, since they may write output of their own.
        setrlimit(RLIMIT_FSIZE, &unlimited);
        EXPECT_FALSE(written);
        EXPECT_EQ(open().activeUser(), "old");
    }
    std::signal(SIGXFSZ, handler);

    EXPECT_THAT(console.lines, testing::Each(StartsWith("Cannot write users data to file: ")));
    EXPECT_TRUE(storage.flushData());
    EXPECT_EQ(open().activeUser(), "new");
}

TEST_F(StorageTest, ASecondGameIsTurnedAway)
{
    // The claim lasts as long as this object, so it must be kept in a variable.
    const auto first = MobileStorageManager::claimFolder(folder / "data");
    EXPECT_THAT([&] { (void)MobileStorageManager::claimFolder(folder / "data"); },
                testing::ThrowsMessage<files::FileError>(testing::HasSubstr("already running")));
}

} // namespace
} // namespace lunaveil
