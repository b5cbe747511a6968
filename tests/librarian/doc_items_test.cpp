// Rename, new folder and delete through the document, and the clipboard and
// drop operations on name lists, with the views' callbacks recorded.

#include <gtest/gtest.h>

#include "DocRig.h"
#include "librarian/CFolderListing.h"
#include "librarian/CVelkDocTexts.h"

namespace {

using doctest::DocRig;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using itempath::kRootDevice;
using itempath::kRootLibrary;
using itempath::kRootSetup;

// A folder beside the library, removed with the test.
struct RemovedAtEnd {
    std::string path;
    // remove_all with an error_code reports a failure there instead of throwing, so a folder
    // already gone never throws out of a destructor.
    ~RemovedAtEnd() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

class DocItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(rig_.Connect());
        lib_ = rig_.LibraryFolder();
        // Connecting may already have recorded view calls; clearing them lets each test compare
        // rig_.calls against only what its own steps caused.
        rig_.calls.clear();
    }
    DocRig rig_;
    std::string lib_;
};

// ---------------------------------------------------------------- rename

TEST_F(DocItemsTest, RenameOnDiskTellsBothViewsAndEmptiesTheClipboard) {
    velktest::WriteText(lib_ + "/A.prg", "a");
    // The clipboard holds the file about to be renamed as a cut, with 1 as the first field, like
    // the payload named cut further down.
    rig_.clipboard_.content = VelkPayload{1, lib_ + "/A.prg\n"};
    EXPECT_EQ(rig_.Doc().RenameItem(lib_ + "/A.prg", "B.prg"), 1);
    EXPECT_EQ(velktest::ReadText(lib_ + "/B.prg"), "a");
    EXPECT_FALSE(fs::exists(lib_ + "/A.prg"));
    // Tree before list for the rename, then both views get a cut call with no names, matching the
    // emptied clipboard checked next.
    EXPECT_EQ(rig_.calls, (std::vector<std::string>{"tree renamed " + lib_ + "/A.prg -> B.prg",
                                                    "list renamed " + lib_ + "/A.prg -> B.prg", "tree cut ",
                                                    "list cut "}));
    EXPECT_FALSE(rig_.clipboard_.content.has_value());
}

TEST_F(DocItemsTest, RenameRefusesNamesThatLeaveTheFolderOrReplaceAnItem) {
    velktest::WriteText(lib_ + "/A.prg", "a");
    velktest::WriteText(lib_ + "/Taken.prg", "taken");
    // Each name either leaves the folder (a parent step, a separator, an absolute path), is a dot
    // name, would replace Taken.prg, or holds a newline, the character that ends each name in the
    // payload texts here.
    const char* names[] = {"../A.prg", "x/A.prg", "..", ".", "/tmp/A.prg", "Taken.prg", "a\nb"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // Cleared for each name, so the check below sees only the message this one refusal gave.
        rig_.ui_.shown.clear();
        EXPECT_EQ(rig_.Doc().RenameItem(lib_ + "/A.prg", name), 0);
        EXPECT_EQ(rig_.ui_.Texts(), std::vector<std::string>{velkdoctext::kCantRename});
    }
    // After every refusal the folder is as it began and Taken.prg still has its own content, so no
    // attempt overwrote it.
    EXPECT_EQ(velktest::Listing(lib_), (std::vector<std::string>{"A.prg", "Taken.prg"}));
    EXPECT_EQ(velktest::ReadText(lib_ + "/Taken.prg"), "taken");
    EXPECT_TRUE(rig_.calls.empty());
}

// Strict UTF-8 only, in every way a name comes in: a directory entry, a
// pasted or dropped name, a typed new name. Overlong forms (an overlong
// '/' among them), UTF-16 surrogates and code points beyond U+10FFFF are
// refused like any other invalid UTF-8; the valid neighbours of each edge
// pass.
TEST_F(DocItemsTest, NamesOfOverlongUtf8OrSurrogatesAreRefusedWhereverTheyComeIn) {
    // clang-format off
    const std::string refused[] = {
        "\xC0\xAF", "\xC1\xBF",                  // overlong, two bytes
        "\xE0\x80\xAF", "\xE0\x9F\xBF",          // overlong, three bytes
        "\xF0\x80\x80\xAF", "\xF0\x8F\xBF\xBF",  // overlong, four bytes
        "\xED\xA0\x80", "\xED\xBF\xBF",          // lone surrogates
        "\xED\xA0\xBD\xED\xB8\x80",              // a surrogate pair written as two characters
        "\xF4\x90\x80\x80",                      // beyond U+10FFFF
    };
    // Wrapped in the same x and .prg as the refused bytes, each of these must list, paste and copy
    // its content unchanged.
    const std::string taken[] = {
        "\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80", "\xED\x9F\xBF",
        "\xEE\x80\x80", "\xEF\xBF\xBF", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF",
    };
    // clang-format on
    const std::string from = lib_ + "/From";
    const std::string to = lib_ + "/To";
    // To starts empty, so a refused paste shows as To staying empty.
    fs::create_directories(to);
    velktest::WriteText(lib_ + "/A.prg", "a");
    // The names ListFolder reports, which is how a directory entry comes into the program.
    auto listed = [](const std::string& folder) {
        std::vector<std::string> names;
        for (const folderlist::CFolderEntry& entry : folderlist::ListFolder(folder, false))
            names.push_back(entry.name);
        return names;
    };
    // Pastes one name from From into To as a dropped payload; the checks expect 1 when it went in
    // and 0 when refused.
    auto pasted = [&](const std::string& name) {
        const VelkPayload dropped{0, from + "/" + name + "\n"};
        return rig_.Doc().Paste(&dropped, to, false, 0, kRootLibrary, 2);
    };
    for (const std::string& bad : refused) {
        SCOPED_TRACE(testing::PrintToString(bad));
        const std::string name = "x" + bad + ".prg";
        // Linux file systems take any bytes in a name except '/' and NUL, so the bad name really
        // exists on disk, yet the listing must leave it out.
        velktest::WriteText(from + "/" + name, "bad");
        EXPECT_EQ(listed(from), std::vector<std::string>{}) << "a directory entry";
        EXPECT_EQ(pasted(name), 0) << "a pasted or dropped name";
        EXPECT_EQ(velktest::Listing(to), std::vector<std::string>{});
        rig_.ui_.shown.clear();
        EXPECT_EQ(rig_.Doc().RenameItem(lib_ + "/A.prg", name), 0) << "a typed name";
        EXPECT_EQ(rig_.ui_.Texts(), std::vector<std::string>{velkdoctext::kCantRename});
        EXPECT_TRUE(fs::exists(lib_ + "/A.prg"));
        // Removing each file keeps From empty between rounds; the listing checks in both loops
        // depend on that.
        fs::remove(from + "/" + name);
    }
    for (const std::string& good : taken) {
        SCOPED_TRACE(testing::PrintToString(good));
        const std::string name = "x" + good + ".prg";
        velktest::WriteText(from + "/" + name, "good");
        EXPECT_EQ(listed(from), std::vector<std::string>{name});
        EXPECT_EQ(pasted(name), 1);
        EXPECT_EQ(velktest::ReadText(to + "/" + name), "good");
        fs::remove(from + "/" + name);
    }
    // A typed new name from the valid list is accepted as well, with taken[3] standing in for all
    // of them.
    EXPECT_EQ(rig_.Doc().RenameItem(lib_ + "/A.prg", "x" + taken[3] + ".prg"), 1);
}

TEST_F(DocItemsTest, RenameToTheSameNameOrEmptyDoesNothing) {
    velktest::WriteText(lib_ + "/A.prg", "a");
    // Renaming to the name it already has, or to nothing, returns 0 without a message or a view
    // call.
    EXPECT_EQ(rig_.Doc().RenameItem(lib_ + "/A.prg", "A.prg"), 0);
    EXPECT_EQ(rig_.Doc().RenameItem(lib_ + "/A.prg", ""), 0);
    EXPECT_TRUE(rig_.ui_.shown.empty());
    EXPECT_TRUE(rig_.calls.empty());
    // Names on disk are case-sensitive: another case is another name.
    EXPECT_EQ(rig_.Doc().RenameItem(lib_ + "/A.prg", "a.prg"), 1);
    EXPECT_EQ(velktest::Listing(lib_), std::vector<std::string>{"a.prg"});
}

TEST_F(DocItemsTest, RenamingTheShownFolderOrOneAboveItMovesTheCurrentFolder) {
    fs::create_directories(lib_ + "/Pads/Soft");
    struct Case {
        std::string shown, renamed, newName, expected;
    };
    // The second case starts where the first ends: Pads/Soft becomes Pads/Warm, then renaming Pads
    // to Beds carries the shown folder along to Beds/Warm, so these cases must run in this order.
    const Case cases[] = {
        {lib_ + "/Pads/Soft", lib_ + "/Pads/Soft", "Warm", lib_ + "/Pads/Warm"},
        {lib_ + "/Pads/Warm", lib_ + "/Pads", "Beds", lib_ + "/Beds/Warm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.renamed);
        rig_.Doc().SetCurrentFolder(0, kRootLibrary, 3, c.shown, true);
        rig_.calls.clear();
        ASSERT_EQ(rig_.Doc().RenameItem(c.renamed, c.newName), 1);
        EXPECT_EQ(rig_.Doc().GetCurrentPath(), c.expected);
        // The level given to SetCurrentFolder must survive the rename; only the path changes.
        EXPECT_EQ(rig_.Doc().GetCurrentFolder().level, 3);
        // A list fill for the new path shows the list view was refilled, not just told about the
        // rename.
        EXPECT_NE(std::find(rig_.calls.begin(), rig_.calls.end(), "list fill " + c.expected),
                  rig_.calls.end());
    }
    // A sibling of the shown folder leaves it alone.
    fs::create_directories(lib_ + "/Other");
    rig_.calls.clear();
    // Renaming Other to Be sets up the prefix case below.
    ASSERT_EQ(rig_.Doc().RenameItem(lib_ + "/Other", "Be"), 1);
    EXPECT_EQ(rig_.Doc().GetCurrentPath(), lib_ + "/Beds/Warm");
    // So does one whose name begins the shown folder's ("Be" of "Beds").
    ASSERT_EQ(rig_.Doc().RenameItem(lib_ + "/Be", "Bed"), 1);
    EXPECT_EQ(rig_.Doc().GetCurrentPath(), lib_ + "/Beds/Warm");
}

TEST_F(DocItemsTest, RenamingADeviceProgramKeepsTwelveBytesAndShowsTheDevicesName) {
    // Programs must be received first; the test of a program never received shows a rename then
    // does nothing.
    ASSERT_TRUE(rig_.Doc().ReceiveAll(rig_.Device()));
    rig_.calls.clear();
    const std::string path = rig_.ProgramPath(6);
    // The synth keeps 12 bytes: "A Very Long " is A, space, Very, space, Long, space, that is
    // 1+1+4+1+4+1 = 12.
    EXPECT_EQ(rig_.Doc().RenameItem(path, "A Very Long Program Name"), 1);
    EXPECT_EQ(rig_.Device()->GetProgramName(6), "A Very Long ");
    // The rename reaches the synth only once the rig delivers what was sent.
    rig_.Deliver();
    const SimProgramRecord stored = rig_.Synth().Program(6);
    EXPECT_EQ(std::string(stored.begin(), stored.begin() + 12), "A Very Long ");
    ASSERT_GE(rig_.calls.size(), 2u);
    // The tree is told the name the device kept, the truncated one, not the one typed.
    EXPECT_EQ(rig_.calls[0], "tree renamed " + path + " -> A Very Long ");
    EXPECT_TRUE(rig_.ui_.shown.empty());

    // The same name again sends nothing.
    const auto sent = rig_.Synth().Received().size();
    // "A Very Long Program" cuts to the same 12 bytes as the stored name, so it counts as
    // unchanged: 0 and nothing sent.
    EXPECT_EQ(rig_.Doc().RenameItem(path, "A Very Long Program"), 0);
    rig_.Deliver();
    EXPECT_EQ(rig_.Synth().Received().size(), sent);
}

// A rename takes what the Program Editor's name field takes (printable
// ASCII, 12 characters): no other byte reaches the synth.
TEST_F(DocItemsTest, RenamingADeviceProgramSendsOnlyWhatTheNameFieldTakes) {
    // Program 5's name becomes bytes with one above 0x7F, padded with spaces to 12, so the device
    // holds a name that is not printable ASCII.
    SimProgramRecord high = SimSynth::DefaultProgram(5);
    const std::string highName = "Caf\xE9";
    std::fill_n(high.begin(), 12, std::uint8_t{' '});
    std::copy(highName.begin(), highName.end(), high.begin());
    rig_.Synth().SetProgram(5, high);
    ASSERT_TRUE(rig_.Doc().ReceiveAll(rig_.Device()));
    const std::string path = rig_.ProgramPath(6);
    struct Case {
        std::string typed;
        std::string stored;  // the synth's 12 bytes
    };
    // clang-format off
    const Case cases[] = {
        {"Caf\xC3\xA9 Neu", "Caf Neu     "},
        {"Tab\tBell\x01\x7F!", "TabBell!    "},
        {"\xE2\x84\xA2 Trade mark names", " Trade mark "},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(rig_.Doc().RenameItem(path, c.typed), 1);
        rig_.Deliver();
        const SimProgramRecord stored = rig_.Synth().Program(6);
        EXPECT_EQ(std::string(stored.begin(), stored.begin() + 12), c.stored);
    }
    // Nothing left of the name, or the shown name taken back unchanged (a
    // name of the synth's own bytes, shown as text): nothing is sent.
    const auto sent = rig_.Synth().Received().size();
    // Every byte of this name is above 0x7F, so nothing is left of it.
    EXPECT_EQ(rig_.Doc().RenameItem(path, "\xE6\x97\xA5\xE6\x9C\xAC"), 0);
    EXPECT_EQ(rig_.Doc().RenameItem(rig_.ProgramPath(5), "Caf\xC3\xA9"), 0);
    rig_.Deliver();
    EXPECT_EQ(rig_.Synth().Received().size(), sent);
    // The device still holds its original high byte, not a filtered form of the name.
    EXPECT_EQ(rig_.Device()->GetProgramName(5), highName);
    EXPECT_TRUE(rig_.ui_.shown.empty());
}

TEST_F(DocItemsTest, DeviceRenameFailuresAreReported) {
    ASSERT_TRUE(rig_.Doc().ReceiveAll(rig_.Device()));
    // With the synth write-protected, both the program rename and the device rename fail with the
    // same message and no view call.
    rig_.Synth().SetWriteProtect(true);
    EXPECT_EQ(rig_.Doc().RenameItem(rig_.ProgramPath(1), "Nope"), 0);
    EXPECT_EQ(rig_.Doc().RenameItem(itempath::MakeGlobalPath(rig_.DeviceName()), "Nope"), 0);
    EXPECT_EQ(rig_.ui_.Texts(), (std::vector<std::string>{velkdoctext::kCantOverwriteDevice,
                                                          velkdoctext::kCantOverwriteDevice}));
    EXPECT_TRUE(rig_.calls.empty());
}

TEST(DocRenameUnreceived, ProgramNeverReceivedIsNotWrittenBack) {
    DocRig rig;
    ASSERT_TRUE(rig.Connect());
    const auto sent = rig.Synth().Received().size();
    const SimProgramRecord before = rig.Synth().Program(1);
    // Program 1 was never received here, so the rename returns 0, sends nothing and leaves the
    // stored record as it was.
    EXPECT_EQ(rig.Doc().RenameItem(rig.ProgramPath(1), "New"), 0);
    rig.Deliver();
    EXPECT_EQ(rig.Synth().Received().size(), sent);
    EXPECT_EQ(rig.Synth().Program(1), before);
}

// ---------------------------------------------------------------- new folder

TEST_F(DocItemsTest, NewFolderTakesTheFirstFreeName) {
    EXPECT_EQ(rig_.Doc().NewFolder(lib_), 1);
    // The first call takes "New Folder", the second "New Folder 2"; with "New Folder 3" made by
    // hand, the third call skips to "New Folder 4".
    EXPECT_EQ(rig_.Doc().NewFolder(lib_), 1);
    fs::create_directories(lib_ + "/New Folder 3");
    EXPECT_EQ(rig_.Doc().NewFolder(lib_), 1);
    EXPECT_EQ(velktest::Listing(lib_),
              (std::vector<std::string>{"New Folder", "New Folder 2", "New Folder 3", "New Folder 4"}));
    EXPECT_EQ(rig_.calls.front(), "tree created " + lib_ + "/New Folder");
    EXPECT_EQ(rig_.calls.back(), "list created " + lib_ + "/New Folder 4");
}

TEST_F(DocItemsTest, NewFolderGivesUpAfterNinetyEightNames) {
    fs::create_directories(lib_ + "/New Folder");
    // Files block these names just as folders would; with "New Folder" itself that makes 98 names
    // taken, and no 99th is tried.
    for (int i = 2; i <= 98; ++i) velktest::WriteText(lib_ + "/New Folder " + std::to_string(i), "x");
    EXPECT_EQ(rig_.Doc().NewFolder(lib_), 0);
    EXPECT_EQ(rig_.ui_.Texts(), std::vector<std::string>{"ERROR: Folder Can't be Created on " + lib_});
    EXPECT_FALSE(fs::exists(lib_ + "/New Folder 99"));
    // A device path cannot take a new folder either; no view call follows.
    EXPECT_EQ(rig_.Doc().NewFolder(itempath::MakeDevicePath(rig_.DeviceName())), 0);
    EXPECT_TRUE(rig_.calls.empty());
}

// ---------------------------------------------------------------- delete

TEST_F(DocItemsTest, DeleteAsksThenMovesToTheTrash) {
    velktest::WriteText(lib_ + "/A.prg", "a");
    velktest::WriteText(lib_ + "/Pads/P.prg", "p");
    CFNameList names = DocRig::List({lib_ + "/A.prg", lib_ + "/Pads"});

    // The first answer is No, so nothing moves and no view is told.
    rig_.ui_.answers = {VelkAnswer::kNo};
    EXPECT_EQ(rig_.Doc().DeleteItems(names), 0);
    EXPECT_EQ(velktest::Listing(lib_), (std::vector<std::string>{"A.prg", "Pads"}));
    EXPECT_TRUE(rig_.calls.empty());

    rig_.ui_.answers = {VelkAnswer::kYes};
    rig_.clipboard_.content = VelkPayload{0, lib_ + "/A.prg\n"};
    // The clipboard names A.prg, so moving it to the trash must also empty the clipboard.
    EXPECT_EQ(rig_.Doc().DeleteItems(names), 1);
    EXPECT_EQ(velktest::Listing(lib_), std::vector<std::string>{});
    // The trash lies under the rig's sandbox, and the deleted file keeps its content there.
    const std::string trash = (doctest::Sandbox() / "data/Trash/files").string();
    EXPECT_EQ(velktest::ReadText(trash + "/A.prg"), "a");
    // One question for each DeleteItems call, both asked before anything moved.
    EXPECT_EQ(rig_.ui_.Texts(), std::vector<std::string>(2, velkdoctext::kAskTrash));
    // Four calls in all; only the first two, the deletions, are checked by text here.
    ASSERT_EQ(rig_.calls.size(), 4u);
    EXPECT_EQ(rig_.calls[0], "tree deleted " + names.GetText());
    EXPECT_EQ(rig_.calls[1], "list deleted " + names.GetText());
    EXPECT_FALSE(rig_.clipboard_.content.has_value());
}

TEST_F(DocItemsTest, DeleteRefusesListsWithAnythingButSetupOrLibraryItems) {
    velktest::WriteText(lib_ + "/A.prg", "a");
    velktest::WriteText(rig_.Library() + "/outside.prg", "o");
    // clang-format off
    const std::vector<std::vector<std::string>> lists = {
        {lib_ + "/A.prg", rig_.Library() + "/outside.prg"},
        {lib_ + "/A.prg", lib_},  // a device folder
        {lib_ + "/A.prg", rig_.ProgramPath(0)},
    };
    // clang-format on
    for (const auto& list : lists) {
        CFNameList names = DocRig::List(list);
        EXPECT_EQ(rig_.Doc().DeleteItems(names), 0);
    }
    // A refusal must come before the question; the user is never asked about a list that cannot be
    // deleted.
    EXPECT_TRUE(rig_.ui_.shown.empty()) << "asked before refusing";
    EXPECT_TRUE(fs::exists(lib_ + "/A.prg"));
    EXPECT_TRUE(fs::exists(rig_.Library() + "/outside.prg"));
}

// A link in the library may lead anywhere on the disk: nothing is deleted,
// renamed, copied or pasted through it.
TEST_F(DocItemsTest, NothingIsDoneThroughALinkOutOfTheLibrary) {
    const velktest::TempDir beside(doctest::Sandbox());
    const std::string outside = beside.Path().string();
    velktest::WriteText(outside + "/secret.prg", "secret");
    velktest::WriteText(lib_ + "/A.prg", "a");
    fs::create_directories(lib_ + "/Sub");
    const std::string link = lib_ + "/Out";
    fs::create_directory_symlink(outside, link);
    // Any question would be answered Yes, so only the document's own refusal can keep the outside
    // files untouched.
    rig_.ui_.fallback = VelkAnswer::kYes;

    CFNameList throughLink = DocRig::List({link + "/secret.prg"});
    EXPECT_EQ(rig_.Doc().DeleteItems(throughLink), 0);
    CFNameList theLink = DocRig::List({link});
    EXPECT_EQ(rig_.Doc().DeleteItems(theLink), 0);
    EXPECT_EQ(rig_.Doc().RenameItem(link + "/secret.prg", "x.prg"), 0);
    CFNameList file = DocRig::List({lib_ + "/A.prg"});
    // Copying and moving into the link, then pasting a file taken through it, are each refused.
    EXPECT_EQ(rig_.Doc().PasteItems(file, link, false, 0, kRootLibrary, 3), 0);
    EXPECT_EQ(rig_.Doc().PasteItems(file, link, true, 0, kRootLibrary, 3), 0);
    EXPECT_EQ(rig_.Doc().PasteItems(throughLink, lib_ + "/Sub", false, 0, kRootLibrary, 3), 0);
    EXPECT_EQ(rig_.Doc().NewFolder(link), 0);

    EXPECT_EQ(velktest::Listing(outside), std::vector<std::string>{"secret.prg"});
    EXPECT_EQ(velktest::ReadText(outside + "/secret.prg"), "secret");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::exists(lib_ + "/A.prg"));
    EXPECT_EQ(velktest::Listing(lib_ + "/Sub"), std::vector<std::string>{});
    EXPECT_TRUE(rig_.ui_.shown.empty());
    EXPECT_TRUE(rig_.calls.empty());
}

// On a case-sensitive disk a folder named like the library's in another
// case is not the library: nothing there is deleted or taken in.
TEST_F(DocItemsTest, AFolderNamedLikeTheLibraryInAnotherCaseIsNotTheLibrary) {
    // Only the last component of the library path changes case; the folder above stays the same.
    std::string upper = rig_.Library();
    const auto slash = upper.rfind('/');
    for (std::size_t i = slash + 1; i < upper.size(); ++i)
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
    // Guards against a library name with no letters, which would make upper the library itself.
    ASSERT_NE(upper, rig_.Library());
    const std::string other = upper + "/My Library/" + rig_.DeviceName();
    // The uppercased folder lies beside the sandbox's library, so it is removed at the end of the
    // test.
    const RemovedAtEnd cleanup{upper};
    velktest::WriteText(other + "/B.prg", "b");
    rig_.ui_.fallback = VelkAnswer::kYes;

    CFNameList names = DocRig::List({other + "/B.prg"});
    EXPECT_EQ(rig_.Doc().DeleteItems(names), 0);
    const VelkPayload cut{1, other + "/B.prg\n"};
    // The cut payload that names a file in the other-case folder is not offered for pasting at
    // all.
    EXPECT_EQ(rig_.Doc().CanPaste(&cut, 0, kRootLibrary, 1), 0);
    EXPECT_EQ(rig_.Doc().PasteItems(names, lib_, true, 0, kRootLibrary, 1), 0);
    EXPECT_EQ(velktest::ReadText(other + "/B.prg"), "b");
    EXPECT_EQ(velktest::Listing(lib_), std::vector<std::string>{});
    EXPECT_TRUE(rig_.ui_.shown.empty());
}

// ---------------------------------------------------------------- clipboard and drops

TEST_F(DocItemsTest, CutMarksFollowTheClipboard) {
    CFNameList names = DocRig::List({lib_ + "/A.prg"});
    // A cut (first argument 1) marks the names in both views.
    EXPECT_EQ(rig_.Doc().PutItems(1, names, false, 0), 1);
    EXPECT_EQ(rig_.tree_.cutMarks.back(), names.GetText());
    EXPECT_EQ(rig_.list_.cutMarks.back(), names.GetText());
    EXPECT_EQ(rig_.Doc().PutItems(0, names, false, 0), 1);
    // A copy (first argument 0) sets the list's cut marks to empty text.
    EXPECT_EQ(rig_.list_.cutMarks.back(), "") << "a copy marks nothing";

    CFNameList read;
    // This returns 0 even though it fills read with the names that were put.
    EXPECT_EQ(rig_.Doc().GetClipboardItems(read), 0);
    EXPECT_EQ(read.GetText(), names.GetText());
    EXPECT_EQ(rig_.Doc().HasClipboardItems(), 1);

    // With the clipboard unable to open, putting fails, and clearing must leave the list's cut
    // marks alone, as the message states.
    rig_.clipboard_.opens = false;
    EXPECT_EQ(rig_.Doc().PutItems(1, names, false, 0), 0);
    const auto marks = rig_.list_.cutMarks.size();
    rig_.Doc().ClearClipboard();
    EXPECT_EQ(rig_.list_.cutMarks.size(), marks) << "refreshed though the clipboard did not open";
    EXPECT_EQ(rig_.Doc().HasClipboardItems(), 0);
}

TEST_F(DocItemsTest, CopyThenPasteEmptiesTheClipboard) {
    velktest::WriteText(lib_ + "/A.prg", "a");
    fs::create_directories(lib_ + "/To");
    CFNameList names = DocRig::List({lib_ + "/A.prg"});
    ASSERT_EQ(rig_.Doc().PutItems(0, names, false, 0), 1);
    // A null payload means the clipboard's content; what a copy put there is pasteable.
    EXPECT_EQ(rig_.Doc().CanPaste(nullptr, 0, kRootLibrary, 2), 1);
    rig_.calls.clear();
    EXPECT_EQ(rig_.Doc().Paste(nullptr, lib_ + "/To", false, 0, kRootLibrary, 2), 1);
    EXPECT_TRUE(fs::exists(lib_ + "/A.prg"));
    EXPECT_TRUE(fs::exists(lib_ + "/To/A.prg"));
    EXPECT_EQ(rig_.calls, (std::vector<std::string>{"tree pasted " + names.GetText() + "-> " + lib_ + "/To",
                                                    "list pasted " + names.GetText() + "-> " + lib_ + "/To",
                                                    "tree cut ", "list cut "}));
    // The paste emptied the clipboard, so nothing is pasteable any longer.
    EXPECT_EQ(rig_.Doc().CanPaste(nullptr, 0, kRootLibrary, 2), 0);
}

TEST_F(DocItemsTest, CutThenPasteMoves) {
    velktest::WriteText(lib_ + "/A.prg", "a");
    fs::create_directories(lib_ + "/To");
    ASSERT_EQ(rig_.Doc().PutItems(1, DocRig::List({lib_ + "/A.prg"}), false, 0), 1);
    EXPECT_EQ(rig_.Doc().Paste(nullptr, lib_ + "/To", false, 0, kRootLibrary, 2), 1);
    EXPECT_FALSE(fs::exists(lib_ + "/A.prg"));
    EXPECT_TRUE(fs::exists(lib_ + "/To/A.prg"));
}

TEST_F(DocItemsTest, ForeignClipboardTextIsNeverPasted) {
    velktest::WriteText(lib_ + "/A.prg", "a");
    fs::create_directories(lib_ + "/To");
    rig_.clipboard_.content.reset();  // what the wx layer reports for text without our format
    EXPECT_EQ(rig_.Doc().CanPaste(nullptr, 0, kRootLibrary, 2), 0);
    EXPECT_EQ(rig_.Doc().Paste(nullptr, lib_ + "/To", false, 0, kRootLibrary, 2), 0);
    EXPECT_TRUE(rig_.calls.empty());
    EXPECT_FALSE(fs::exists(lib_ + "/To/A.prg"));
}

TEST_F(DocItemsTest, DropPastesTheDragPayloadAndForcesAMove) {
    velktest::WriteText(lib_ + "/A.prg", "a");
    fs::create_directories(lib_ + "/To");
    rig_.clipboard_.dragEffect = kDropMove;
    CFNameList names = DocRig::List({lib_ + "/A.prg"});
    // Both effects are allowed and the drag ends as a move, so PutItems returns kDropMove and the
    // payload is a drag, not clipboard content.
    EXPECT_EQ(rig_.Doc().PutItems(0, names, true, kDropCopy | kDropMove), kDropMove);
    ASSERT_EQ(rig_.clipboard_.drags.size(), 1u);
    EXPECT_EQ(rig_.clipboard_.drags[0].text, names.GetText());
    EXPECT_FALSE(rig_.clipboard_.content.has_value()) << "a drag touched the clipboard";

    const VelkPayload dropped = rig_.clipboard_.drags[0];
    EXPECT_EQ(rig_.Doc().CanPaste(&dropped, 0, kRootLibrary, 2), 1);
    // true forces a move although the drag was put as a copy (first argument 0): the file leaves
    // its folder.
    EXPECT_EQ(rig_.Doc().Paste(&dropped, lib_ + "/To", true, 0, kRootLibrary, 2), 1);
    EXPECT_FALSE(fs::exists(lib_ + "/A.prg"));
    EXPECT_TRUE(fs::exists(lib_ + "/To/A.prg"));
}

TEST_F(DocItemsTest, DragEndingWithoutDropLeavesTheClipboardAlone) {
    rig_.clipboard_.content = VelkPayload{1, "kept\n"};
    // No drag effect was set, so the drag ends with kDropNone and the clipboard keeps its earlier
    // content.
    EXPECT_EQ(rig_.Doc().PutItems(0, DocRig::List({lib_ + "/A.prg"}), true, kDropCopy), kDropNone);
    EXPECT_EQ(rig_.clipboard_.content->text, "kept\n");
}

}  // namespace
