// Item path texts: splitting, joining, building the device paths, the roots
// derived from the library path, file names and the tree's data word.

#include "librarian/CItemPath.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace itempathtest {
namespace {

using namespace itempath;

// The parent is everything before the last separator and the leaf is everything after it. So a
// trailing separator leaves an empty leaf, and a top-level path has an empty parent.
TEST(ItemPathText, LeafParentAndJoin) {
    struct Case {
        const char* path;
        const char* leaf;
        const char* parent;
    };
    // clang-format off
    const Case cases[] = {
        {"/My Device/Brontisel/Program:A.11", "Program:A.11", "/My Device/Brontisel"},
        {"/My Device", "My Device", ""},
        {"plain", "plain", ""},
        {"", "", ""},
        {"/a/b/", "", "/a/b"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetLeafName(c.path), c.leaf);
        EXPECT_EQ(GetParentPath(c.path), c.parent);
    }
    // JoinPath adds a separator only when the base does not already end in one; an empty base and
    // "/" both give "/c".
    EXPECT_EQ(JoinPath("/a/b", "c"), "/a/b/c");
    EXPECT_EQ(JoinPath("/a/b/", "c"), "/a/b/c");
    EXPECT_EQ(JoinPath("", "c"), "/c");
    EXPECT_EQ(JoinPath("/", "c"), "/c");
}

TEST(ItemPathText, ProgramAndGlobalPrefixesCompareExactly) {
    // Only the exact "Program:" prefix is stripped; any other leaf, such as "Global:-" or a
    // lower-case prefix, comes back whole.
    EXPECT_EQ(GetProgramNumber("/My Device/Brontisel/Program:B.128"), "B.128");
    EXPECT_EQ(GetProgramNumber("Program:A.11"), "A.11");
    EXPECT_EQ(GetProgramNumber("/My Device/Brontisel/Global:-"), "Global:-");
    EXPECT_EQ(GetProgramNumber("/My Device/Brontisel/program:A.11"), "program:A.11");
    EXPECT_TRUE(IsProgramItem("Program:A.11"));
    // The prefix alone counts as a program item, with an empty number.
    EXPECT_TRUE(IsProgramItem("Program:"));
    EXPECT_FALSE(IsProgramItem("PROGRAM:A.11"));
    EXPECT_FALSE(IsProgramItem("Program"));
    EXPECT_TRUE(IsGlobalItem("Global:-"));
    EXPECT_FALSE(IsGlobalItem("global:-"));
    EXPECT_FALSE(IsGlobalItem("Program:A.11"));
}

TEST(ItemPathText, DevicePathsSplitBackIntoTheirParts) {
    // Building and splitting must round-trip, for a device name with a space and for program
    // numbers of different lengths.
    for (const char* device : {"Brontisel", "Brontisel S"}) {
        SCOPED_TRACE(device);
        EXPECT_EQ(MakeDevicePath(device), std::string("/My Device/") + device);
        EXPECT_EQ(GetParentPath(MakeDevicePath(device)), kDeviceRoot);
        EXPECT_EQ(GetLeafName(MakeDevicePath(device)), device);
        for (const char* number : {"A.11", "B.128", "D.88"}) {
            const std::string program = MakeProgramPath(device, number);
            EXPECT_EQ(GetParentPath(program), MakeDevicePath(device));
            EXPECT_TRUE(IsProgramItem(GetLeafName(program)));
            EXPECT_EQ(GetProgramNumber(program), number);
        }
        const std::string global = MakeGlobalPath(device);
        EXPECT_EQ(GetLeafName(global), "Global:-");
        EXPECT_EQ(GetParentPath(global), MakeDevicePath(device));
        EXPECT_TRUE(IsGlobalItem(GetLeafName(global)));
    }
}

TEST(ItemPathText, LibraryPathWithTrailingSeparatorGivesNoDoubleSeparator) {
    struct Case {
        const char* library;
        const char* setup;
        const char* lib;
    };
    // clang-format off
    const Case cases[] = {
        {"/home/u/Documents", "/home/u/Documents/My Setup", "/home/u/Documents/My Library"},
        {"/home/u/Documents/", "/home/u/Documents/My Setup", "/home/u/Documents/My Library"},
        {"/home/u/Documents//", "/home/u/Documents/My Setup", "/home/u/Documents/My Library"},
        {"/", "/My Setup", "/My Library"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        // Any number of trailing separators on the library path is dropped before the root names
        // are appended, and "/" yields a single separator.
        const CItemRoots roots = CItemRoots::FromLibraryPath(c.library);
        EXPECT_EQ(roots.setup, c.setup);
        EXPECT_EQ(roots.library, c.lib);
    }
    const CItemRoots roots = CItemRoots::FromLibraryPath("/home/u/Documents/");
    EXPECT_EQ(roots.GetSetupFolder("Brontisel S"), "/home/u/Documents/My Setup/Brontisel S");
    EXPECT_EQ(roots.GetLibraryFolder("Brontisel"), "/home/u/Documents/My Library/Brontisel");
}

TEST(ItemPathText, CaseFoldsAsciiOnly) {
    EXPECT_TRUE(EqualsIgnoringCase("/my device/BRONTISEL", "/My Device/Brontisel"));
    EXPECT_FALSE(EqualsIgnoringCase("Brontisel", "Brontisel S"));
    // The longer first too, with the shorter a part of a longer text.
    const std::string_view longer = "Brontisel S";
    // Comparing "Brontisel S" with its own first 9 characters checks that the lengths must match,
    // not just a common prefix.
    EXPECT_FALSE(EqualsIgnoringCase(longer, longer.substr(0, 9)));
    EXPECT_FALSE(EqualsIgnoringCase("\xC3\xA4", "\xC3\x84"));  // ä and Ä stay apart
    EXPECT_TRUE(EqualsIgnoringCase("", ""));
}

// Replaced with '_' are backslash, slash, semicolon, colon, comma, double quote, < and >, control
// bytes such as tab, NUL and 0x1F, and 0x7F. Space, *, ?, | and bytes above 0x7F are kept.
TEST(MakeValidFileName, ReplacesForbiddenAndControlCharactersOnly) {
    struct Case {
        std::string in;
        std::string out;
    };
    // clang-format off
    const Case cases[] = {
        {"a/b:c", "a_b_c"},
        {"\\/;:,\"<>", "________"},
        {"Lead Synth 1", "Lead Synth 1"},
        {"Bass*?|.x", "Bass*?|.x"},
        {"Gr\xC3\xBC\xC3\x9F" "e<1>", "Gr\xC3\xBC\xC3\x9F" "e_1_"},
        {"tab\there", "tab_here"},
        {std::string("nul\0x", 5), "nul_x"},
        {"del\x7F", "del_"},
        {"\x1F\x20", "_ "},
        {"", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::string name = c.in;
        MakeValidFileName(name);
        EXPECT_EQ(name, c.out) << c.in;
    }
}

TEST(MakeValidFileName, LineFeedInANameIsReplaced) {
    // The carriage return is replaced along with the line feed.
    std::string name = "Line\nFeed\r";
    MakeValidFileName(name);
    EXPECT_EQ(name, "Line_Feed_");
}

TEST(TreeItemData, EncodesLevelKindAndDevice) {
    // The word holds the device index in the top byte (-1 as 0xFF, 200 as 0xC8), the root kind in
    // the next byte and the level in the low 16 bits. So 0x00010003 is device 0, setup, level 3.
    EXPECT_EQ((CTreeItemData{0, kRootDevice, -1}.Encode()), 0xFF000000u);
    EXPECT_EQ((CTreeItemData{0, kRootLibrary, -1}.Encode()), 0xFF020000u);
    EXPECT_EQ((CTreeItemData{3, kRootSetup, 0}.Encode()), 0x00010003u);
    EXPECT_EQ((CTreeItemData{2, kRootLibrary, 200}.Encode()), 0xC8020002u);
    // The round-trip cases reach the field limits: level 0xFFFF and device 254, the largest index
    // that does not encode as 0xFF.
    for (const CTreeItemData data : {CTreeItemData{0, kRootSetup, -1}, CTreeItemData{1, kRootDevice, 0},
                                     CTreeItemData{7, kRootLibrary, 0}, CTreeItemData{2, kRootDevice, 16},
                                     CTreeItemData{0xFFFF, kRootSetup, 254}}) {
        const CTreeItemData back = CTreeItemData::Decode(data.Encode());
        EXPECT_EQ(back.level, data.level);
        EXPECT_EQ(back.rootKind, data.rootKind);
        EXPECT_EQ(back.deviceIndex, data.deviceIndex);
    }
    // Child raises the level by one and keeps the root kind and the device.
    const CTreeItemData child = CTreeItemData{1, kRootLibrary, 0}.Child();
    EXPECT_EQ(child.level, 2);
    EXPECT_EQ(child.rootKind, kRootLibrary);
    EXPECT_EQ(child.deviceIndex, 0);
}

}  // namespace
}  // namespace itempathtest
