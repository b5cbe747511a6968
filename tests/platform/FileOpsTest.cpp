/*
 * Tests of the file operations (copy, move, rename, make folder, delete for good, trash) run on
 * real folders in a fresh TempDir. Each test builds a small tree, runs one operation and checks
 * the files left behind together with the OpResult or TrashResult counts. Name conflicts go to
 * ScriptedAsker, which hands out prepared answers in order and records each question. DiskCallLog
 * checks that a replacing copy is synced before its rename, and makes syncs fail on demand. Tests
 * that need a separate file system at /dev/shm skip themselves where there is none.
 */
#include "platform/fileops/FileOps.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>

#include "tests/support/TempDir.h"
#include "tests/support/diskcalls/DiskCallLog.h"

namespace fs = std::filesystem;
using namespace velk::fileops;

namespace {

using velktest::ReadText;
using velktest::TempDir;
using velktest::WriteText;

// Answers conflicts from a script and records what it was asked.
class ScriptedAsker : public ConflictAsker {
public:
    // Answers are used front first, one for each question, so a test lists them in the order its
    // conflicts come up.
    std::deque<ConflictAnswer> answers;
    // Holds the filename of the existing target for each question; tests count its entries to
    // learn how many times the operation asked.
    std::vector<std::string> asked;
    ConflictAnswer AskReplace(const fs::path&, const fs::path& existing) override {
        asked.push_back(existing.filename().string());
        // An empty script answers Cancel, so a question a test did not expect stops the operation
        // instead of changing files.
        if (answers.empty()) return {ConflictChoice::Cancel, false};
        ConflictAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
};

// Each test gets a fresh temporary folder and an asker with no answers.
class FileOpsTest : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedAsker asker;
};

TEST_F(FileOpsTest, CopyKeepsContentPermissionsAndSource) {
    WriteText(dir / "a/Init.prg", "one");
    ::chmod((dir / "a/Init.prg").c_str(), 0600);
    fs::create_directory(dir / "b");
    const OpResult r = CopyItems({dir / "a/Init.prg"}, dir / "b", asker);
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(ReadText(dir / "b/Init.prg"), "one");
    // The 0600 mode set on the source must reappear on the copy, and no question is asked because
    // b holds no Init.prg.
    EXPECT_EQ(fs::status(dir / "b/Init.prg").permissions(), fs::perms(0600));
    EXPECT_TRUE(fs::exists(dir / "a/Init.prg"));
    EXPECT_TRUE(asker.asked.empty());
}

// An existing folder of the same name is merged, not replaced: keep.prg survives, and no question
// is asked because no file names collide.
TEST_F(FileOpsTest, CopiedFolderMergesIntoExistingFolder) {
    WriteText(dir / "src/Pads/a.prg", "new a");
    WriteText(dir / "src/Pads/sub/b.prg", "b");
    WriteText(dir / "dst/Pads/keep.prg", "kept");
    const OpResult r = CopyItems({dir / "src/Pads"}, dir / "dst", asker);
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(ReadText(dir / "dst/Pads/a.prg"), "new a");
    EXPECT_EQ(ReadText(dir / "dst/Pads/sub/b.prg"), "b");
    EXPECT_EQ(ReadText(dir / "dst/Pads/keep.prg"), "kept");
}

TEST_F(FileOpsTest, DirectoryLinksAreCopiedAsLinksNotFollowed) {
    WriteText(dir / "elsewhere/secret.prg", "x");
    fs::create_directories(dir / "src/Set");
    fs::create_directory_symlink(dir / "elsewhere", dir / "src/Set/link");
    fs::create_directory(dir / "dst");
    EXPECT_TRUE(CopyItems({dir / "src/Set"}, dir / "dst", asker).Ok());
    EXPECT_TRUE(fs::is_symlink(dir / "dst/Set/link"));
    // The copied link keeps the same absolute target, so the copy points back at the original
    // elsewhere folder.
    EXPECT_EQ(fs::read_symlink(dir / "dst/Set/link"), dir / "elsewhere");
}

struct ConflictCase {
    const char* name;
    std::vector<ConflictAnswer> answers;
    std::string first, second;  // contents of the two targets afterwards
    bool cancelled;
    // The expected number of questions: with ReplaceForAll a single answer whose flag is true
    // covers both files, so the count is 1.
    int asked;
};

class ConflictTest : public FileOpsTest, public ::testing::WithParamInterface<ConflictCase> {};

TEST_P(ConflictTest, ExistingFilesAreReplacedOnlyAsAnswered) {
    const ConflictCase& c = GetParam();
    WriteText(dir / "src/1.prg", "new1");
    WriteText(dir / "src/2.prg", "new2");
    WriteText(dir / "dst/1.prg", "old1");
    WriteText(dir / "dst/2.prg", "old2");
    asker.answers.assign(c.answers.begin(), c.answers.end());
    const OpResult r = CopyItems({dir / "src/1.prg", dir / "src/2.prg"}, dir / "dst", asker);
    EXPECT_EQ(ReadText(dir / "dst/1.prg"), c.first);
    EXPECT_EQ(ReadText(dir / "dst/2.prg"), c.second);
    EXPECT_EQ(r.cancelled, c.cancelled);
    EXPECT_EQ(int(asker.asked.size()), c.asked);
    EXPECT_TRUE(r.failed.empty());
    // Replacing a target never touches the source of a copy.
    EXPECT_EQ(ReadText(dir / "src/1.prg"), "new1");
}

using CC = ConflictChoice;
// The last argument names each instance after its case, for example
// Answers/ConflictTest.SkipForAll.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConflictTest,
    ::testing::Values(
        ConflictCase{"ReplaceThenSkip", {{CC::Replace, false}, {CC::Skip, false}}, "new1", "old2", false, 2},
        ConflictCase{"ReplaceForAll", {{CC::Replace, true}}, "new1", "new2", false, 1},
        ConflictCase{"SkipForAll", {{CC::Skip, true}}, "old1", "old2", false, 1},
        ConflictCase{"CancelStopsEverything", {{CC::Cancel, false}}, "old1", "old2", true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileOpsTest, AFileCopiedOverAnotherIsOnTheDiskBeforeItReplacesIt) {
    // A power cut right after the copy must not leave the target empty: the
    // copy is synced before it is renamed over the file it replaces. Where
    // the disk will not sync it, the copy fails and the old file stays.
    const fs::path folder = fs::canonical(dir.Path());
    WriteText(folder / "a/Init.prg", "new");
    WriteText(folder / "b/Init.prg", "old");
    {
        DiskCallLog log;
        asker.answers = {{ConflictChoice::Replace, false}};
        EXPECT_TRUE(CopyItems({folder / "a/Init.prg"}, folder / "b", asker).Ok());
        // Finds the rename onto the target, then the sync of that rename's source path, the
        // temporary copy; the sync must come first.
        const int renamed = log.IndexOf(DiskCall::Kind::kRename, folder / "b/Init.prg");
        ASSERT_GE(renamed, 0);
        const int synced = log.IndexOf(DiskCall::Kind::kSync, log.Calls()[std::size_t(renamed)].from);
        EXPECT_GE(synced, 0) << "the copy is never synced";
        EXPECT_LT(synced, renamed);
        EXPECT_EQ(ReadText(folder / "b/Init.prg"), "new");
    }
    WriteText(folder / "a/Init.prg", "newer");
    DiskCallLog log;
    // Second run: every sync fails with EIO, so the copy must give up before its rename.
    log.FailWhen([](const DiskCall& call) { return call.kind == DiskCall::Kind::kSync ? EIO : 0; });
    asker.answers = {{ConflictChoice::Replace, false}};
    const OpResult r = CopyItems({folder / "a/Init.prg"}, folder / "b", asker);
    EXPECT_EQ(r.failed.size(), 1u);
    EXPECT_EQ(ReadText(folder / "b/Init.prg"), "new");
    // A single entry in b shows that the failed copy left no temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "b"), {}), 1);
}

TEST_F(FileOpsTest, FolderIntoItselfOrOntoItselfIsRefused) {
    WriteText(dir / "Lib/Pads/a.prg", "a");
    fs::create_directory(dir / "Lib/Pads/Inner");
    // Both the folder itself and a folder inside it count as targets that are refused, each as one
    // failure, for copy and for move alike.
    for (const fs::path& target : {dir / "Lib/Pads", dir / "Lib/Pads/Inner"}) {
        const OpResult copy = CopyItems({dir / "Lib/Pads"}, target, asker);
        EXPECT_EQ(copy.failed.size(), 1u) << target;
        const OpResult move = MoveItems({dir / "Lib/Pads"}, target, asker);
        EXPECT_EQ(move.failed.size(), 1u) << target;
    }
    // Copying a file into the folder it already sits in would copy it onto itself, so it is
    // refused and the content stays.
    EXPECT_FALSE(CopyItems({dir / "Lib/Pads/a.prg"}, dir / "Lib/Pads", asker).Ok());
    EXPECT_EQ(ReadText(dir / "Lib/Pads/a.prg"), "a");
    EXPECT_FALSE(fs::exists(dir / "Lib/Pads/Inner/Pads"));
}

TEST_F(FileOpsTest, MoveOnOneFileSystemRenamesAndMerges) {
    WriteText(dir / "src/Pads/a.prg", "a");
    WriteText(dir / "src/b.prg", "b");
    WriteText(dir / "dst/Pads/c.prg", "c");
    const OpResult r = MoveItems({dir / "src/Pads", dir / "src/b.prg"}, dir / "dst", asker);
    EXPECT_TRUE(r.Ok());
    // done counts the two top-level items, although Pads was merged rather than renamed whole.
    EXPECT_EQ(r.done, 2);
    EXPECT_EQ(ReadText(dir / "dst/Pads/a.prg"), "a");
    EXPECT_EQ(ReadText(dir / "dst/Pads/c.prg"), "c");
    EXPECT_EQ(ReadText(dir / "dst/b.prg"), "b");
    EXPECT_FALSE(fs::exists(dir / "src/Pads"));
    EXPECT_FALSE(fs::exists(dir / "src/b.prg"));
}

TEST_F(FileOpsTest, MoveThatSkipsAConflictKeepsThatSource) {
    WriteText(dir / "src/a.prg", "new");
    WriteText(dir / "dst/a.prg", "old");
    asker.answers = {{ConflictChoice::Skip, false}};
    // A skipped conflict leaves both files as they were and counts once in skipped.
    const OpResult r = MoveItems({dir / "src/a.prg"}, dir / "dst", asker);
    EXPECT_EQ(r.skipped, 1);
    EXPECT_EQ(ReadText(dir / "src/a.prg"), "new");
    EXPECT_EQ(ReadText(dir / "dst/a.prg"), "old");
}

// /dev/shm is a file system of its own on most machines: a move from there
// is a copy, and the source goes only when all of it arrived.
TEST_F(FileOpsTest, MoveAcrossFileSystemsKeepsSourceUnlessWhollyCopied) {
    struct stat a {
    }, b{};
    // Equal st_dev values mean /dev/shm is on the same file system, where a move would be a rename
    // and the copy path would not be tested.
    if (::stat("/dev/shm", &a) != 0 || ::stat(dir.Path().c_str(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    TempDir other("/dev/shm");
    WriteText(other / "Good/a.prg", "a");
    WriteText(other / "Bad/b.prg", "b");
    // A FIFO makes the Bad folder's copy incomplete, while its regular file still arrives.
    ASSERT_EQ(::mkfifo((other / "Bad/pipe").c_str(), 0600), 0);  // cannot be copied
    fs::create_directory(dir / "dst");
    const OpResult r = MoveItems({other / "Good", other / "Bad"}, dir / "dst", asker);
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(r.failed.size(), 1u);
    EXPECT_FALSE(fs::exists(other / "Good"));
    EXPECT_EQ(ReadText(dir / "dst/Good/a.prg"), "a");
    EXPECT_EQ(ReadText(other / "Bad/b.prg"), "b");  // kept: its copy was incomplete
    EXPECT_EQ(ReadText(dir / "dst/Bad/b.prg"), "b");
}

TEST_F(FileOpsTest, RenameNeverReplacesAnExistingTarget) {
    WriteText(dir / "a.prg", "a");
    WriteText(dir / "b.prg", "b");
    fs::create_directory(dir / "F");
    EXPECT_EQ(RenameNoReplace(dir / "a.prg", dir / "b.prg"), EEXIST);
    // An existing folder blocks the rename as well, with EEXIST and not a merge.
    EXPECT_EQ(RenameNoReplace(dir / "a.prg", dir / "F"), EEXIST);
    EXPECT_EQ(ReadText(dir / "a.prg"), "a");
    EXPECT_EQ(ReadText(dir / "b.prg"), "b");
    EXPECT_EQ(RenameNoReplace(dir / "a.prg", dir / "A.prg"), 0);  // names differ in case only
    EXPECT_EQ(ReadText(dir / "A.prg"), "a");
    EXPECT_EQ(RenameNoReplace(dir / "F", dir / "G"), 0);
    EXPECT_TRUE(fs::is_directory(dir / "G"));
    // Failures come back as the errno value itself, 0 for success.
    EXPECT_EQ(RenameNoReplace(dir / "missing", dir / "x"), ENOENT);
}

TEST_F(FileOpsTest, MakeFolderFailsOnAnythingExisting) {
    // Missing parents are not created, so the last call fails.
    EXPECT_TRUE(MakeFolder(dir / "New Folder"));
    EXPECT_FALSE(MakeFolder(dir / "New Folder"));
    WriteText(dir / "file", "x");
    EXPECT_FALSE(MakeFolder(dir / "file"));
    EXPECT_FALSE(MakeFolder(dir / "no/parent"));
}

TEST_F(FileOpsTest, DeleteForGoodRemovesLinksNotTheirTargets) {
    WriteText(dir / "keep/x.prg", "x");
    WriteText(dir / "gone/y.prg", "y");
    // The link inside the deleted folder must go without the deletion following it into keep.
    fs::create_directory_symlink(dir / "keep", dir / "gone/link");
    EXPECT_TRUE(DeleteForGood({dir / "gone"}).empty());
    EXPECT_FALSE(fs::exists(dir / "gone"));
    EXPECT_EQ(ReadText(dir / "keep/x.prg"), "x");
}

// The trash test needs the trash folder on the same file system as the
// items, as a user's home trash would be; GIO reads XDG_DATA_HOME once.
TEST_F(FileOpsTest, TrashMovesItemsToTheUsersTrash) {
    // Static keeps one folder alive and unchanged for the whole process, matching the single read
    // of the variable.
    static TempDir home;
    ::setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    WriteText(dir / "Lib/a.prg", "a");
    fs::create_directories(dir / "Lib/Folder");
    // A missing item counts as a failure, not as unsupported, so trashed is 2 and failed holds one
    // entry.
    const TrashResult r = TrashItems({dir / "Lib/a.prg", dir / "Lib/Folder", dir / "Lib/missing"});
    EXPECT_EQ(r.trashed, 2);
    EXPECT_EQ(r.failed.size(), 1u);
    EXPECT_TRUE(r.notSupported.empty());
    EXPECT_FALSE(fs::exists(dir / "Lib/a.prg"));
    // Trashed files land under Trash/files in XDG_DATA_HOME.
    EXPECT_EQ(ReadText(home / "Trash/files/a.prg"), "a");
}

}  // namespace

namespace {

// A system-internal mount such as /dev/shm has no trash: the item is
// reported, not deleted, so the caller can ask before deleting for good.
TEST(FileOpsTrash, ItemsWhereNoTrashExistsAreReportedAndKept) {
    struct stat a {
    }, b{};
    // Compares with the system temp directory, because this test has no fixture folder of its own.
    if (::stat("/dev/shm", &a) != 0 || ::stat(fs::temp_directory_path().c_str(), &b) != 0 ||
        a.st_dev == b.st_dev)
        GTEST_SKIP() << "no separate /dev/shm";
    TempDir shm("/dev/shm");
    WriteText(shm / "x.prg", "x");
    const TrashResult r = TrashItems({shm / "x.prg"});
    // The item is only reported in notSupported: nothing is trashed and the file stays with its
    // content.
    ASSERT_EQ(r.notSupported.size(), 1u);
    EXPECT_EQ(r.trashed, 0);
    EXPECT_EQ(ReadText(shm / "x.prg"), "x");
}

}  // namespace
