// The list's model: rows per root and level, the extension filters, sorting
// and its settings, cut marks, the document's callbacks and refills that
// touch only the rows that changed.

#include <gtest/gtest.h>

#include <sys/time.h>

#include <algorithm>
#include <functional>

#include "ViewsRig.h"
#include "librarian/CFolderListing.h"
#include "librarian/CItemPath.h"

namespace {

using viewstest::ViewsRig;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

// Builds the path of the device's folder under the library's "My Library" root. Tests write files
// there before Start or before a refill, so the rows come from the disk.
std::string LibraryDevice(const ViewsRig& rig) { return rig.Library() + "/My Library/Brontisel S"; }

// Sets both the access and the modification time to the given seconds, so the Date column holds
// known values. An ASSERT failure here ends only this helper, not the calling test.
void SetWriteTime(const std::string& path, std::time_t seconds) {
    const timeval times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimes(path.c_str(), times), 0) << path;
}

TEST(CVelkViewModel, MyDeviceListsTheDeviceAndTheDeviceListsGlobalFirstThenItsPrograms) {
    ViewsRig rig;
    rig.Start();
    // Before anything is selected, the list shows the device root with one device row. The device
    // has no number, so its Number column shows "-".
    ASSERT_EQ(rig.list.RowCount(), 1);
    EXPECT_EQ(rig.list.Rows()[0].texts[0], "Brontisel S");
    EXPECT_EQ(rig.list.Rows()[0].texts[1], "-");
    EXPECT_EQ(rig.list.Rows()[0].texts[2], "MIDI Device");
    EXPECT_EQ(rig.list.Rows()[0].image, kRowImageDevice);
    EXPECT_FALSE(rig.list.Rows()[0].openable);
    EXPECT_EQ(rig.list.ColumnTitle(1), "Number");
    EXPECT_EQ(rig.list.GetItemPath(0), "/My Device/Brontisel S");

    // Selecting the device fills the list, and that fill receives the device's data. That is why
    // IsDumpReceived is checked only after this call.
    rig.SelectPath("/My Device/Brontisel S");
    MDevDesc* device = rig.Device();
    ASSERT_TRUE(device->IsDumpReceived()) << "the fill receives the device's data";
    // One row per program plus the Global row, which takes row 0 under the default Number sort.
    ASSERT_EQ(rig.list.RowCount(), 1 + device->GetProgramCount());
    const CListRow& global = rig.list.Rows()[0];
    EXPECT_EQ(global.texts[2], "Global") << "Number sort by default: '-' first";
    EXPECT_EQ(global.image, kRowImageGlobal);
    EXPECT_EQ(rig.list.GetItemPath(0), "/My Device/Brontisel S/Global:-");
    const CListRow& first = rig.list.Rows()[1];
    EXPECT_EQ(first.texts[0], device->GetProgramName(0).value());
    EXPECT_EQ(first.texts[1], device->FormatProgramNumber(0).value());
    EXPECT_EQ(first.texts[2], "Program");
    EXPECT_EQ(first.texts[3], device->GetColumnText(0, 0).value_or(""));
    EXPECT_TRUE(first.openable);
    // List columns 3 to 5 take the titles of the device's own columns 0 to 2.
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(rig.list.ColumnTitle(3 + column), device->GetColumnTitle(column));
    EXPECT_EQ(rig.list.GetItemPath(1), rig.ProgramPath(0));
    // Items are found by "Program:" plus the formatted number. Program 5 stands at row 6 because
    // Global holds row 0 and the programs follow in number order.
    EXPECT_EQ(rig.list.FindItem("Program:" + device->FormatProgramNumber(5).value()), 6);
    EXPECT_EQ(rig.list.FindItem("Global:-"), 0);
}

// The synth's names are single bytes of its own character set: the list
// shows them as text (each byte its Latin-1 character), never as bytes the
// window cannot show.
TEST(CVelkViewModel, ProgramNamesOfTheSynthsOwnBytesShowAsText) {
    ViewsRig rig;
    SimProgramRecord record = SimSynth::DefaultProgram(3);
    const std::string name = "Caf\xE9\x01";
    // Blanks the first 12 bytes so that no byte of the default name is left after the five bytes
    // copied in next.
    std::fill_n(record.begin(), 12, std::uint8_t{' '});
    std::copy(name.begin(), name.end(), record.begin());
    // The record is set on the simulated synth before Start, so the first fill reads it.
    rig.Synth().SetProgram(3, record);
    rig.Start();
    rig.SelectPath("/My Device/Brontisel S");
    const int row = rig.list.FindItem("Program:" + rig.Device()->FormatProgramNumber(3).value());
    ASSERT_GE(row, 0);
    // The byte 0xE9 comes out as its two-byte UTF-8 form and the control byte 0x01 as '_'. The
    // blanks that follow are not part of the shown name.
    EXPECT_EQ(rig.list.Rows()[row].texts[0], "Caf\xC3\xA9_");
}

// A link may lead anywhere on the disk: it is not listed, and a device
// folder that is one lists nothing.
TEST(CVelkViewModel, LinksAreNotListed) {
    ViewsRig rig;
    const std::string folder = LibraryDevice(rig);
    const std::string outside = rig.Library() + "/elsewhere";
    // The outside folder holds program files that would show up if any link were followed.
    for (const char* name : {"/secret.prg", "/Deep/x.prg"}) velktest::WriteText(outside + name, "x");
    velktest::WriteText(folder + "/A.prg", "x");
    // A link to a folder and a link to a file sit beside a real file in the device folder. Only
    // the real file is expected.
    fs::create_directory_symlink(outside, folder + "/Out");
    fs::create_symlink(outside + "/secret.prg", folder + "/alias.prg");
    fs::create_directories(rig.Library() + "/My Setup");
    // Here the setup root's device folder is itself the link.
    fs::create_directory_symlink(outside, rig.Library() + "/My Setup/Brontisel S");
    rig.Start();
    rig.SelectPath(folder);
    EXPECT_EQ(rig.Names(), Strings{"A.prg"});
    // A paste with an empty list refills the shown folder, and the refill must skip the links too.
    rig.list.OnPasted(CFNameList(), folder, false);
    EXPECT_EQ(rig.Names(), Strings{"A.prg"});
    // Showing the linked setup device folder at level 1 lists nothing, not the files it leads to.
    rig.Doc().SetCurrentFolder(0, itempath::kRootSetup, 1, rig.Library() + "/My Setup/Brontisel S", true);
    EXPECT_EQ(rig.Names(), Strings{});
}

TEST(CVelkViewModel, LibraryFolderListsItsOwnFilesByExactExtension) {
    ViewsRig rig;
    const std::string folder = LibraryDevice(rig);
    // "X.PRG" is refused because the extension is matched exactly. "noext" and "c.set" are not
    // files of this root. A leading dot does not hide ".hidden.prg".
    for (const char* name : {"a.prg", "X.PRG", "a.prg.glb", "b.glb", "c.set", "noext", ".hidden.prg"})
        velktest::WriteText(folder + "/" + name, "x");
    // A name holding a line feed is not listed.
    velktest::WriteText(folder + "/line\nfeed.prg", "x");
    // A name with the byte 0xFF is not valid UTF-8 and is not listed.
    velktest::WriteText(folder + "/bad\xff.prg", "x");
    ViewsRig::MakeFolder(folder + "/Sub");
    rig.Start();
    rig.SelectPath(folder);

    // In file lists column 1 is the date. No device columns exist, so column 3's title is "-".
    EXPECT_EQ(rig.list.ColumnTitle(1), "Date");
    EXPECT_EQ(rig.list.ColumnTitle(3), "-");
    // The default file sort is by name, upward, ignoring case. '.' sorts before letters, and
    // "a.prg" before "a.prg.glb" as its prefix. The folder Sub is sorted among the files by its
    // name.
    EXPECT_EQ(rig.Names(), (Strings{".hidden.prg", "a.prg", "a.prg.glb", "b.glb", "Sub"}));
    struct Expect {
        const char* name;
        const char* type;
        int image;
        bool openable;
    };
    // clang-format off
    const Expect expected[] = {
        {"a.prg", "Program File", kRowImageProgram, true},
        {"a.prg.glb", "Program File", kRowImageProgram, true},
        {"b.glb", "Global File", kRowImageGlobal, true},
        {"Sub", "Folder", kRowImageFolder, false},
    };
    // clang-format on
    for (const Expect& e : expected) {
        const int row = rig.list.FindItem(e.name);
        ASSERT_GE(row, 0) << e.name;
        const CListRow& r = rig.list.Rows()[row];
        EXPECT_EQ(r.texts[2], e.type) << e.name;
        EXPECT_EQ(r.image, e.image) << e.name;
        EXPECT_EQ(r.openable, e.openable) << e.name;
        // Checks only the length of the date text, which is 16 characters in the shown layout.
        EXPECT_EQ(r.texts[1].size(), 16u) << "YYYY/MM/DD HH:MM: " << r.texts[1];
    }
}

TEST(CVelkViewModel, RootFoldersListOnlyDeviceFoldersInTheDeviceSpellingAndNoFiles) {
    ViewsRig rig;
    rig.Start();
    // A folder that is no known device and a file at the root level are both left out of the
    // root's list.
    ViewsRig::MakeFolder(rig.Library() + "/My Setup/Stray");
    velktest::WriteText(rig.Library() + "/My Setup/top.set", "x");
    rig.SelectPath(rig.Library() + "/My Setup");
    EXPECT_EQ(rig.Names(), Strings{"Brontisel S"});
    // FindItem matches device names without regard to case, so "BRONTISEL S" finds row 0.
    EXPECT_EQ(rig.list.FindItem("BRONTISEL S"), 0) << "device names ignore case";

    velktest::WriteText(rig.Library() + "/My Setup/Brontisel S/live.set", "x");
    // A program file in a setup device folder is not listed: this root lists only setup files.
    velktest::WriteText(rig.Library() + "/My Setup/Brontisel S/live.prg", "x");
    rig.SelectPath(rig.Library() + "/My Setup/Brontisel S");
    EXPECT_EQ(rig.Names(), Strings{"live.set"});
    EXPECT_EQ(rig.list.Rows()[0].texts[2], "Setup File");
    EXPECT_EQ(rig.list.Rows()[0].image, kRowImageSetupFile);
}

TEST(CVelkViewModel, HeaderClicksCycleTheOrderWithSeparateDeviceAndFileSettingsThatPersist) {
    ViewsRig rig;
    const std::string folder = LibraryDevice(rig);
    // The names make the case-ignoring order (a, b, C) differ from byte order, where "C.glb" would
    // come first.
    for (const char* name : {"b.prg", "C.glb", "a.prg"}) velktest::WriteText(folder + "/" + name, "x");
    rig.Start();
    rig.SelectPath(folder);
    EXPECT_EQ(rig.Names(), (Strings{"a.prg", "b.prg", "C.glb"})) << "Name, ignoring case";

    struct Step {
        int column;
        Strings names;
        int active;
        bool back;
    };
    // clang-format off
    const Step steps[] = {
        {0, {"C.glb", "b.prg", "a.prg"}, 0, true},
        {0, {"a.prg", "b.prg", "C.glb"}, 0, false},
        {2, {"C.glb", "a.prg", "b.prg"}, 2, false},  // Global File before Program File
        {2, {"a.prg", "b.prg", "C.glb"}, 2, true},   // stable: a, b keep their order
        {6, {"a.prg", "b.prg", "C.glb"}, 2, true},   // no such column
    };
    // clang-format on
    for (const Step& s : steps) {
        // A click on the active column turns its direction. A click on another column makes it
        // active, upward. A column beyond the last, like 6, changes nothing.
        rig.list.SortBy(s.column);
        EXPECT_EQ(rig.Names(), s.names) << "column " << s.column;
        EXPECT_EQ(rig.list.GetActiveSortColumn(), s.active);
        EXPECT_EQ(rig.list.GetActiveBackOrder(), s.back);
    }
    // The device list kept its own setting, column 1 upward, while the file list was sorted.
    rig.SelectPath("/My Device/Brontisel S");
    EXPECT_EQ(rig.list.GetActiveSortColumn(), 1) << "device lists keep their own setting";
    EXPECT_FALSE(rig.list.GetActiveBackOrder());

    int devColumn, devBack, fileColumn, fileBack;
    rig.preference_.GetSortOrder(devColumn, devBack, fileColumn, fileBack);
    // The stored values are device column 1 upward, and file column 2 downward from the last click
    // on column 2.
    EXPECT_EQ((std::vector<int>{devColumn, devBack, fileColumn, fileBack}), (std::vector<int>{1, 0, 2, 1}));

    // A restart reads them back.
    CVelkViewModel again(rig.Doc(), rig.preference_);
    rig.SelectPath(folder);
    // It takes the file setting because the document's current folder is already the library
    // folder.
    again.InitialUpdate();
    EXPECT_EQ(again.GetActiveSortColumn(), 2);
    EXPECT_TRUE(again.GetActiveBackOrder());
}

// A device's list under every sort: the rows stand in the order of the
// sorted column, and rows of equal texts keep the order they had (the
// programs' numbers, the order of the fill); the Global row, whose number
// is "-" and whose device columns are empty, stands first in every upward
// sort but the one by name, and last in the downward ones. 257 rows: a sort
// that is not stable shuffles the many equal texts.
TEST(CVelkViewModel, DeviceSortsKeepTheOrderOfEqualTextsAndTheGlobalRowFirst) {
    ViewsRig rig;
    rig.Start();
    rig.SelectPath("/My Device/Brontisel S");
    // 257 rows, that is the Global row and 256 programs.
    ASSERT_EQ(rig.list.RowCount(), 257);
    const Strings filled = rig.Column(1);  // "-", then the programs by number
    ASSERT_EQ(rig.list.Rows()[0].texts[2], "Global");
    // Program numbers differ from each other, so the position of a number in the fill marks one
    // row of the fill.
    auto placeInFill = [&filled](const std::string& number) {
        return std::find(filled.begin(), filled.end(), number) - filled.begin();
    };
    struct Case {
        int column;
        bool back;
        int globalRow;  // -1: anywhere its name puts it
    };
    // clang-format off
    const Case cases[] = {
        {2, false, 0}, {3, false, 0}, {4, false, 0}, {5, false, 0}, {0, false, -1},
        {2, true, 256}, {3, true, 256}, {1, false, 0}, {1, true, 256},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.column) + (c.back ? " downward" : " upward"));
        // Each sort starts from the order of the fill: by number, upward
        // (the numbers differ, so that order is the fill's).
        while (rig.list.GetActiveSortColumn() != 1 || rig.list.GetActiveBackOrder()) rig.list.SortBy(1);
        ASSERT_EQ(rig.Column(1), filled);
        // A click on a new column sorts it upward. A second click turns it downward when the case
        // asks for that. For column 1, already upward, the single click on the next line turns it
        // downward.
        if (c.column != 1) rig.list.SortBy(c.column);
        if (rig.list.GetActiveBackOrder() != c.back) rig.list.SortBy(c.column);
        ASSERT_EQ(rig.list.GetActiveBackOrder(), c.back);
        const std::vector<CListRow>& rows = rig.list.Rows();
        for (std::size_t i = 1; i < rows.size(); ++i) {
            const CListRow& a = rows[i - 1];
            const CListRow& b = rows[i];
            const int order = folderlist::CompareNoCase(a.texts[c.column], b.texts[c.column]);
            // Neighbours must be in order ignoring case, with the comparison reversed for downward
            // sorts.
            ASSERT_LE(c.back ? -order : order, 0) << "rows " << i - 1 << " and " << i;
            // Rows with equal texts must keep their order from the fill. A sort that is not stable
            // fails here.
            if (order == 0)
                ASSERT_LT(placeInFill(a.texts[1]), placeInFill(b.texts[1]))
                    << "equal texts \"" << a.texts[c.column] << "\" changed their order at row " << i;
        }
        if (c.globalRow >= 0) EXPECT_EQ(rows[static_cast<std::size_t>(c.globalRow)].texts[2], "Global");
    }
}

TEST(CVelkViewModel, DatesSortByTime) {
    ViewsRig rig;
    const std::string folder = LibraryDevice(rig);
    const std::pair<const char*, std::time_t> files[] = {
        {"new.prg", 1700000000}, {"old.prg", 1000000000}, {"mid.prg", 1500000000}};
    for (const auto& [name, time] : files) {
        velktest::WriteText(folder + "/" + name, "x");
        SetWriteTime(folder + "/" + name, time);
    }
    rig.Start();
    rig.SelectPath(folder);
    // Column 0 was active, so this click makes the Date column active, upward.
    rig.list.SortBy(1);
    EXPECT_EQ(rig.Names(), (Strings{"old.prg", "mid.prg", "new.prg"}));
    EXPECT_EQ(rig.list.Rows()[0].texts[1], folderlist::FormatDate(1000000000));
    // A file with no time gets an empty date text.
    EXPECT_EQ(folderlist::FormatDate(std::nullopt), "");
}

TEST(CVelkViewModel, StoredSortColumnAndStyleOutOfRangeAreClamped) {
    ViewsRig rig;
    // The stored values are out of range: file column 99, device column -5, file view style 7.
    rig.store_.WriteInt("Main", "SortFileColumn", 99);
    rig.store_.WriteInt("Main", "SortDevColumn", -5);
    rig.store_.WriteInt("Main", "ViewStyleFile", 7);
    rig.Start();
    // The device root is shown first, and the device column -5 is clamped to 1.
    EXPECT_EQ(rig.list.GetActiveSortColumn(), 1);
    rig.SelectPath(LibraryDevice(rig));
    // In the library folder the file column 99 is clamped to 0, and style 7 becomes kStyleIcon.
    EXPECT_EQ(rig.list.GetActiveSortColumn(), 0);
    EXPECT_EQ(rig.list.GetViewStyle(), kStyleIcon);
    rig.list.SetViewStyle(9);
    EXPECT_EQ(rig.list.GetViewStyle(), kStyleIcon) << "an unknown style is ignored";
    rig.list.SetViewStyle(kStyleList);
    // A known style is passed to the list and stored under the file key only. The device style
    // stays kStyleIcon.
    EXPECT_EQ(rig.listSink.styles.back(), kStyleList);
    EXPECT_EQ(rig.store_.ReadInt("Main", "ViewStyleFile", -1), kStyleList);
    EXPECT_EQ(rig.store_.ReadInt("Main", "ViewStyleDev", -1), kStyleIcon);
}

TEST(CVelkViewModel, SizeChangeKeepsTheOrderAndClearsTheActiveColumn) {
    ViewsRig rig;
    rig.Start();
    rig.SelectPath("/My Device/Brontisel S");
    const Strings before = rig.Names();
    rig.list.OnSize();
    // After a resize no column is marked active (-1), but the rows are not sorted again.
    EXPECT_EQ(rig.list.GetActiveSortColumn(), -1);
    EXPECT_EQ(rig.Names(), before);
}

TEST(CVelkViewModel, CutMarksCompareDevicesWithoutCaseAndNamesExactly) {
    ViewsRig rig;
    const std::string folder = LibraryDevice(rig);
    for (const char* name : {"A.prg", "a.prg", "b.prg", "B.prg"})
        velktest::WriteText(folder + "/" + name, "x");
    rig.Start();
    rig.SelectPath(folder);
    rig.listSink.Clear();
    // The library folder is a folder on a case-sensitive disk: in another
    // case it is another folder.
    rig.list.UpdateCutMarks(ViewsRig::List({rig.Library() + "/My Library/brontisel s/a.prg",
                                            rig.Library() + "/My Library/Other/b.prg",
                                            rig.Library() + "/MY LIBRARY/Brontisel S/B.prg"}));
    const auto cut = [&](const char* name) { return rig.list.Rows()[rig.list.FindItem(name)].cut; };
    EXPECT_TRUE(cut("a.prg"));
    // File names are compared exactly, so "A.prg" is not marked.
    EXPECT_FALSE(cut("A.prg"));
    EXPECT_FALSE(cut("b.prg")) << "another folder";
    EXPECT_FALSE(cut("B.prg")) << "another library";
    // Only the row whose mark changed is redrawn.
    EXPECT_EQ(rig.listSink.changed.size(), 1u) << "only the changed row is redrawn";
    // An empty list clears every mark.
    rig.list.UpdateCutMarks(CFNameList());
    EXPECT_FALSE(cut("a.prg"));
}

TEST(CVelkViewModel, RenameAndDeleteCallbacksTouchTheExactRow) {
    ViewsRig rig;
    const std::string folder = LibraryDevice(rig);
    for (const char* name : {"A.prg", "a.prg"}) velktest::WriteText(folder + "/" + name, "x");
    rig.Start();
    rig.SelectPath(folder);

    // The rename touches only the row named exactly "a.prg". "A.prg" stays.
    rig.list.OnItemRenamed(folder + "/a.prg", "z.prg");
    EXPECT_GE(rig.list.FindItem("A.prg"), 0);
    EXPECT_EQ(rig.list.FindItem("a.prg"), -1);
    EXPECT_GE(rig.list.FindItem("z.prg"), 0);

    // Deleted only when gone from disk.
    rig.list.OnItemsDeleted(ViewsRig::List({folder + "/A.prg"}));
    // The file is still on disk, so its row stays.
    EXPECT_EQ(rig.list.RowCount(), 2);
    fs::remove(folder + "/A.prg");
    rig.listSink.Clear();
    rig.list.OnItemsDeleted(ViewsRig::List({folder + "/A.prg"}));
    EXPECT_EQ(rig.Names(), Strings{"z.prg"});
    // One row is removed, and the list is not reset as a whole.
    EXPECT_EQ(rig.listSink.deleted, 1);
    EXPECT_EQ(rig.listSink.resets, 0);
}

TEST(CVelkViewModel, RefillWithoutResetKeepsRowsInPlaceAndPutsNewRowsOnTop) {
    ViewsRig rig;
    const std::string folder = LibraryDevice(rig);
    for (const char* name : {"a.prg", "b.prg", "c.prg"}) velktest::WriteText(folder + "/" + name, "x");
    rig.Start();
    rig.SelectPath(folder);
    // Name is already active and upward, so this click turns it downward.
    rig.list.SortBy(0);  // descending: c, b, a
    fs::remove(folder + "/b.prg");
    velktest::WriteText(folder + "/d.prg", "x");
    velktest::WriteText(folder + "/0.prg", "x");
    rig.listSink.Clear();
    rig.list.OnPasted(CFNameList(), folder, false);
    // The new rows go on top, with c and a kept where they were and b's row removed. That is one
    // deletion, two insertions and no reset.
    EXPECT_EQ(rig.Names(), (Strings{"d.prg", "0.prg", "c.prg", "a.prg"}));
    EXPECT_EQ(rig.listSink.resets, 0);
    EXPECT_EQ(rig.listSink.deleted, 1);
    EXPECT_EQ(rig.listSink.inserted, 2);
}

TEST(CVelkViewModel, FolderCreatedGetsARowOnTopAndItsNameEdited) {
    ViewsRig rig;
    const std::string folder = LibraryDevice(rig);
    velktest::WriteText(folder + "/a.prg", "x");
    rig.Start();
    rig.SelectPath(folder);
    ViewsRig::MakeFolder(folder + "/New Folder");
    rig.list.OnFolderCreated(folder + "/New Folder");
    // A second call for the same folder adds no second row and starts no second edit.
    rig.list.OnFolderCreated(folder + "/New Folder");
    EXPECT_EQ(rig.Names(), (Strings{"New Folder", "a.prg"}));
    // Only one label edit is started, on row 0, the new folder's row.
    EXPECT_EQ(rig.listSink.edits, std::vector<int>{0});
}

// The edit ends after a click may have changed the selection: the edited
// item is renamed.
TEST(CVelkViewModel, EndOfLabelEditRenamesTheEditedItemAndKeepsTheExtension) {
    struct Case {
        const char* typed;
        const char* result;  // nullptr: nothing renamed
    };
    const Case cases[] = {
        {"y", "y.prg"}, {"y.PRG", "y.PRG"}, {"y.glb", "y.glb.prg"}, {"", nullptr}, {"ab", "ab.prg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ViewsRig rig;
        const std::string folder = LibraryDevice(rig);
        velktest::WriteText(folder + "/x.prg", "x");
        velktest::WriteText(folder + "/selected.prg", "x");
        rig.Start();
        rig.SelectPath(folder);
        const int edited = rig.list.FindItem("x.prg");
        ASSERT_TRUE(rig.list.BeginLabelEdit(edited));
        // The selection moves to another row after the edit began. The rename must still go to the
        // row the edit began on.
        rig.list.SetSelected(rig.list.FindItem("selected.prg"), true);
        rig.list.EndLabelEdit(c.typed, false);
        // The row that was selected when the edit ended keeps its name.
        EXPECT_TRUE(fs::exists(folder + "/selected.prg"));
        if (c.result) {
            EXPECT_TRUE(fs::exists(folder + "/" + c.result));
            EXPECT_FALSE(fs::exists(folder + "/x.prg"));
        } else {
            EXPECT_TRUE(fs::exists(folder + "/x.prg"));
        }
    }
}

// GTK ends an edit on focus loss, after the click that took the focus: the
// list may show another folder, or the same rows in another order, by then.
// The name goes to the item the edit began on, or nowhere once that is gone.
TEST(CVelkViewModel, RenameAfterRefillLandsOnTheEditedItem) {
    struct Case {
        const char* name;
        std::function<void(ViewsRig&, const std::string& folder)> meanwhile;
        const char* renamed;  // in the folder; nullptr: nothing renamed
    };
    const Case cases[] = {
        {"another folder shown",
         [](ViewsRig& rig, const std::string& folder) { rig.SelectPath(folder + "/Alpha"); }, "Lead.prg"},
        {"the device shown",
         [](ViewsRig& rig, const std::string&) { rig.SelectPath("/My Device/Brontisel S"); }, "Lead.prg"},
        {"sorted the other way", [](ViewsRig& rig, const std::string&) { rig.list.SortBy(0); }, "Lead.prg"},
        {"the file gone", [](ViewsRig&, const std::string& folder) { fs::remove(folder + "/Pad.prg"); },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewsRig rig;
        const std::string folder = LibraryDevice(rig);
        for (const char* name : {"Bass.prg", "Keys.prg", "Pad.prg"})
            velktest::WriteText(folder + "/" + name, "x");
        ViewsRig::MakeFolder(folder + "/Alpha/First");
        rig.Start();
        rig.SelectPath(folder);
        // Keeps the device so its program names can be compared before and after the edit ends.
        MDevDesc* device = rig.Doc().GetDevConfig().GetDevice(0);
        ASSERT_TRUE(rig.list.BeginLabelEdit(rig.list.FindItem("Pad.prg")));
        c.meanwhile(rig, folder);
        // Program names are taken after the step in between, so they are already filled when the
        // device was shown, and before the edit ends.
        const std::vector<std::string> programs = [&] {
            std::vector<std::string> names;
            for (int i = 0; i < device->GetProgramCount(); ++i)
                names.push_back(device->GetProgramName(i).value_or(""));
            return names;
        }();
        // "Lead" becomes "Lead.prg" by the extension rule. When Pad.prg is gone, nothing is
        // renamed.
        rig.list.EndLabelEdit("Lead", false);
        EXPECT_FALSE(rig.list.IsEditingLabel());
        if (c.renamed) EXPECT_TRUE(fs::exists(folder + "/" + c.renamed));
        else EXPECT_FALSE(fs::exists(folder + "/Lead.prg"));
        // No other file or folder takes the new name, not even the rows the list shows by then.
        for (const char* other : {"Bass.prg", "Keys.prg", "Alpha/First"})
            EXPECT_TRUE(fs::exists(folder + "/" + other)) << other;
        for (int i = 0; i < device->GetProgramCount(); ++i)
            EXPECT_EQ(device->GetProgramName(i).value_or(""), programs[i]) << i;
        // Even when the file is gone, no message is shown.
        EXPECT_TRUE(rig.ui_.shown.empty()) << rig.ui_.shown.front().text;
    }
}

TEST(CVelkViewModel, GlobalRowAndDeviceFoldersCannotBeRenamed) {
    ViewsRig rig;
    rig.Start();
    // Device rows, the Global row and device folders refuse an edit; program rows accept one.
    EXPECT_FALSE(rig.list.BeginLabelEdit(0)) << "device row";
    rig.SelectPath("/My Device/Brontisel S");
    EXPECT_FALSE(rig.list.BeginLabelEdit(0)) << "Global row";
    EXPECT_TRUE(rig.list.BeginLabelEdit(1)) << "program row";
    rig.SelectPath(rig.Library() + "/My Setup");
    EXPECT_FALSE(rig.list.BeginLabelEdit(0)) << "device folder";
}

}  // namespace
