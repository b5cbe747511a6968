// Classifying item paths: each root, the levels, device names in any case,
// roots matched as whole components, and paths from outside that try to
// leave their root or carry bytes a name list cannot hold.

#include "librarian/CItemClassify.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/device/DevRig.h"
#include "tests/librarian/ItemPathRig.h"

namespace itempathtest {
namespace {

using namespace itempath;

// V and F are both true and x is false; the separate names let each column of a case read as the
// flag it sets.
constexpr bool V = true;  // valid
constexpr bool F = true;  // folder
constexpr bool x = false;

// kind is the root kind (0 device, 1 setup, 2 library, as the cases use them) and level counts the
// components below the root. device is the index in the device list, or -1 when no component at
// level 1 names a device.
struct ClassifyCase {
    std::string path;  // "{lib}" stands for the library path
    bool valid;
    int kind;
    int level;
    int device;
    bool folder;
};

class ClassifyPathTest : public LibraryOnDiskTest {
protected:
    // All five fields are compared even for invalid paths, so each case also fixes how far
    // classification got before it failed.
    void Check(const ClassifyCase& c) const {
        const std::string path = WithLibrary(c.path, library_);
        SCOPED_TRACE(c.path);
        const CItemPathInfo info = ClassifyPath(path, roots_, devices_);
        EXPECT_EQ(info.valid, c.valid);
        EXPECT_EQ(info.rootKind, c.kind);
        EXPECT_EQ(info.level, c.level);
        EXPECT_EQ(info.deviceIndex, c.device);
        EXPECT_EQ(info.isFolder, c.folder);
    }
};

// Level 3 below a program is counted but invalid, and an unknown device keeps index -1. A path
// that matches no root reports kind 0 and level 0, the same kind as the device root.
TEST_F(ClassifyPathTest, DeviceSide) {
    // clang-format off
    const ClassifyCase cases[] = {
        {"/My Device", V, 0, 0, -1, F},
        {"/My Device/", V, 0, 0, -1, F},
        {"/my device", V, 0, 0, -1, F},
        {"/My Device/Brontisel", V, 0, 1, 0, F},
        {"/MY DEVICE/bRONTISEL/", V, 0, 1, 0, F},
        {"/My Device/Brontisel/Program:A.11", V, 0, 2, 0, x},
        {"/my device/brontisel/program:a.11", V, 0, 2, 0, x},
        {"/My Device/Brontisel/Global:-", V, 0, 2, 0, x},
        {"/My Device/Brontisel/Program:A.11/more", x, 0, 3, 0, x},
        {"/My Device/Brontisel S", V, 0, 1, 1, F},
        {"/My Device/Brontisel X", x, 0, 1, -1, F},
        {"/My DeviceBrontisel", x, 0, 0, -1, x},
        {"/My Devices", x, 0, 0, -1, x},
        {"My Device", x, 0, 0, -1, x},
        {"", x, 0, 0, -1, x},
        {"/", x, 0, 0, -1, x},
    };
    // clang-format on
    for (const ClassifyCase& c : cases) Check(c);
}

// On these two sides the disk decides: missing.set is invalid only because the fixture has no such
// file. "My Setup/Other" names no device, so it is neither valid nor a folder.
TEST_F(ClassifyPathTest, SetupAndLibrarySides) {
    // clang-format off
    const ClassifyCase cases[] = {
        {"{lib}/My Setup", V, 1, 0, -1, F},
        {"{lib}/My Setup/", V, 1, 0, -1, F},
        {"{lib}/My Setup/Brontisel", V, 1, 1, 0, F},
        {"{lib}/My Setup/Brontisel/all.set", V, 1, 2, 0, x},
        {"{lib}/My Setup/Brontisel/sub", V, 1, 2, 0, F},
        {"{lib}/My Setup/Brontisel/missing.set", x, 1, 2, 0, x},
        {"{lib}/My Setup/Other", x, 1, 1, -1, x},
        {"{lib}/My Library", V, 2, 0, -1, F},
        {"{lib}/My Library/Brontisel", V, 2, 1, 0, F},
        {"{lib}/My Library/Brontisel/A.prg", V, 2, 2, 0, x},
        {"{lib}/My Library/Brontisel/Pads", V, 2, 2, 0, F},
        {"{lib}/My Library/Brontisel/Pads/Pad.prg", V, 2, 3, 0, x},
        {"{lib}/My LibraryX/Brontisel", x, 0, 0, -1, x},
        {"{lib}", x, 0, 0, -1, x},
    };
    // clang-format on
    for (const ClassifyCase& c : cases) Check(c);
}

// These paths differ from the fixture's A.prg and Pads only in case, and both fail.
TEST_F(ClassifyPathTest, NamesBelowTheDeviceFolderCompareExactly) {
    // The device name ignores case, the file system does not.
    // clang-format off
    const ClassifyCase cases[] = {
        {"{lib}/My Library/Brontisel/A.prg", V, 2, 2, 0, x},
        {"{lib}/My Library/Brontisel/a.prg", x, 2, 2, 0, x},
        {"{lib}/My Library/Brontisel/pads/Pad.prg", x, 2, 3, 0, x},
    };
    // clang-format on
    for (const ClassifyCase& c : cases) Check(c);
}

// Each "." or ".." counts as a component: Brontisel is level 1, and the three ".." plus etc and
// passwd bring the first path to 6. In the fifth path ".." sits at level 1, where it names no
// device, so device stays -1.
TEST_F(ClassifyPathTest, TraversalOutOfTheLibraryIsInvalidEvenWhenTheTargetExists) {
    // clang-format off
    const ClassifyCase cases[] = {
        {"{lib}/My Library/Brontisel/../../../etc/passwd", x, 2, 6, 0, x},
        {"{lib}/My Library/Brontisel/../../secret.prg", x, 2, 4, 0, x},
        {"{lib}/My Setup/Brontisel/sub/..", x, 1, 3, 0, x},
        {"{lib}/My Setup/Brontisel/./all.set", x, 1, 3, 0, x},
        {"{lib}/My Setup/../My Library/Brontisel/A.prg", x, 1, 4, -1, x},
        {"/My Device/Brontisel/..", x, 0, 2, 0, x},
    };
    // clang-format on
    for (const ClassifyCase& c : cases) Check(c);
}

// An empty component still takes a level: in the first path it is level 1, so no device is found.
// A single trailing separator is dropped (as for "/My Device/"), but a second one leaves an empty
// component at level 1.
TEST_F(ClassifyPathTest, EmptyComponentsAreInvalid) {
    // clang-format off
    const ClassifyCase cases[] = {
        {"{lib}/My Library//Brontisel/A.prg", x, 2, 3, -1, x},
        {"{lib}/My Library/Brontisel//A.prg", x, 2, 3, 0, x},
        {"{lib}/My Library/Brontisel/A.prg//", x, 2, 3, 0, x},
        {"/My Device//", x, 0, 1, -1, F},
    };
    // clang-format on
    for (const ClassifyCase& c : cases) Check(c);
}

// The unusual names are made on disk first, so each rejection comes from the name itself, not from
// a missing file.
TEST_F(ClassifyPathTest, NamesANameListCannotCarryAreInvalidEvenWhenTheyExist) {
    disk_.MakeFile("lib/My Library/Brontisel/\xFF.prg");
    disk_.MakeFile("lib/My Library/Brontisel/two\nlines.prg");
    // clang-format off
    const ClassifyCase cases[] = {
        {"{lib}/My Library/Brontisel/\xFF.prg", x, 2, 2, 0, x},
        {"{lib}/My Library/Brontisel/\xC0\xAF.prg", x, 2, 2, 0, x},  // overlong '/'
        {"{lib}/My Library/Brontisel/two\nlines.prg", x, 2, 2, 0, x},
        {"{lib}/My Library/Brontisel/" + std::string("A.prg\0x", 7), x, 2, 2, 0, x},
        {"{lib}/My Library/Brontisel/Gr\xC3\xBC\xC3\x9F" "e.prg", x, 2, 2, 0, x},  // valid, not on disk
    };
    // clang-format on
    for (const ClassifyCase& c : cases) Check(c);
    // The last case above failed only because the file was missing. Once the file is made the same
    // path is valid, which shows that its name is accepted.
    disk_.MakeFile(
        "lib/My Library/Brontisel/Gr\xC3\xBC\xC3\x9F"
        "e.prg");
    Check(
        {"{lib}/My Library/Brontisel/Gr\xC3\xBC\xC3\x9F"
         "e.prg",
         V, 2, 2, 0, x});
}

// A link below the setup or library folder may lead anywhere on the disk:
// neither the link nor anything reached through it is an item.
TEST_F(ClassifyPathTest, LinksBelowTheRootsAreNoItems) {
    namespace fs = std::filesystem;
    // The link target is on the test disk but outside the library folder.
    const std::string outside = disk_.Path().string() + "/etc";
    fs::create_directory_symlink(outside, library_ + "/My Library/Brontisel/Out");
    fs::create_symlink(outside + "/passwd", library_ + "/My Library/Brontisel/alias.prg");
    // Inside points at a real folder within the library and is rejected all the same, so the link
    // itself disqualifies, not where it leads.
    fs::create_directory_symlink(library_ + "/My Library/Brontisel/Pads",
                                 library_ + "/My Library/Brontisel/Inside");
    // A link standing in for a device folder still gets device index 1 from its name, but it is
    // neither valid nor a folder.
    fs::create_directory_symlink(outside, library_ + "/My Setup/Brontisel S");
    // clang-format off
    const ClassifyCase cases[] = {
        {"{lib}/My Library/Brontisel/Out", x, 2, 2, 0, x},
        {"{lib}/My Library/Brontisel/Out/", x, 2, 2, 0, x},
        {"{lib}/My Library/Brontisel/Out/passwd", x, 2, 3, 0, x},
        {"{lib}/My Library/Brontisel/alias.prg", x, 2, 2, 0, x},
        {"{lib}/My Library/Brontisel/Inside/Pad.prg", x, 2, 3, 0, x},
        {"{lib}/My Setup/Brontisel S", x, 1, 1, 1, x},
        {"{lib}/My Setup/Brontisel S/passwd", x, 1, 2, 1, x},
        // clang-format on
        // The real folders beside them stay items.
        {"{lib}/My Library/Brontisel/Pads/Pad.prg", V, 2, 3, 0, x},
        {"{lib}/My Setup/Brontisel", V, 1, 1, 0, F},
    };
    for (const ClassifyCase& c : cases) Check(c);
}

// The library path is the user's choice: a link there (a library kept on
// another disk) is followed as the user set it up.
TEST_F(ClassifyPathTest, ALinkAboveTheRootsIsTheUsersOwn) {
    const std::string linked = disk_.Path().string() + "/linked";
    std::filesystem::create_directory_symlink(library_, linked);
    // The roots are rebuilt from the linked path, so every path checked below goes through the
    // link component.
    roots_ = CItemRoots::FromLibraryPath(linked);
    Check({linked + "/My Library", V, 2, 0, -1, F});
    Check({linked + "/My Library/Brontisel/A.prg", V, 2, 2, 0, x});
}

// On a case-sensitive disk "/x/LIB" is another folder than "/x/lib": a path
// there is not in the library, even when it exists.
TEST_F(ClassifyPathTest, ARootInAnotherCaseIsNotTheLibrary) {
    // Both trees exist on disk, so the invalid results come from the case of the root, not from
    // missing files.
    disk_.MakeFile("LIB/My Library/Brontisel/A.prg");
    disk_.MakeFile("lib/my library/Brontisel/A.prg");
    const std::string upper = disk_.Path().string() + "/LIB";
    // clang-format off
    const ClassifyCase cases[] = {
        {upper + "/My Library/Brontisel/A.prg", x, 0, 0, -1, x},
        {upper + "/My Setup", x, 0, 0, -1, x},
        {"{lib}/my library/Brontisel/A.prg", x, 0, 0, -1, x},
        {"{lib}/My Library/Brontisel/A.prg", V, 2, 2, 0, x},
    };
    // clang-format on
    for (const ClassifyCase& c : cases) Check(c);
}

TEST_F(ClassifyPathTest, TrailingSeparatorOnTheLibraryPathChangesNothing) {
    // Only the roots carry the trailing separator; the {lib} paths are still built from library_
    // without it.
    roots_ = CItemRoots::FromLibraryPath(library_ + "/");
    Check({"{lib}/My Setup/Brontisel/all.set", V, 1, 2, 0, x});
    Check({"{lib}/My Library", V, 2, 0, -1, F});
}

// A root matches only as whole components; otherwise the next root is tried.
TEST(ClassifyPathRoots, LibraryUnderAFolderNamedLikeTheDeviceRoot) {
    // There is only one device name, so every case at level 1 or deeper expects device index 0.
    const FakeDeviceNames devices{{"Brontisel"}};
    struct Case {
        const char* library;
        const char* path;
        int kind;
        int level;
    };
    // clang-format off
    const Case cases[] = {
        {"/My Device X/lib", "/My Device X/lib/My Library/Brontisel", 2, 1},
        {"/My Device X/lib", "/My Device X/lib/My Setup", 1, 0},
        {"/My Devices", "/My Devices/My Setup/Brontisel/a.set", 1, 2},
        {"/My Device", "/My Device/My Setup/Brontisel", 1, 1},
        {"/My Device", "/My Device/Brontisel/Program:A.11", 0, 2},
        {"/My Device X", "/my device/Brontisel", 0, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The library root "/My Device" shares the device root's text: paths under its My Setup go
        // to the setup root, the rest to the device root. "/my device" matches the device root,
        // ignoring case, even with the library at "/My Device X".
        SCOPED_TRACE(c.path);
        const CItemPathInfo info = ClassifyPath(c.path, CItemRoots::FromLibraryPath(c.library), devices);
        EXPECT_EQ(info.rootKind, c.kind);
        EXPECT_EQ(info.level, c.level);
        EXPECT_EQ(info.deviceIndex, c.level >= 1 ? 0 : -1);
    }
    // The device root is virtual: no disk needed there.
    EXPECT_TRUE(
        ClassifyPath("/My Device/Brontisel/Program:A.11", CItemRoots::FromLibraryPath("/My Device"), devices)
            .valid);
}

TEST(SameItemPath, RootsAndDevicesIgnoreCaseNamesBelowDoNot) {
    // The library path is a disk path and compares exactly, so its upper-case form differs, while
    // the My Device root and the device names ignore case.
    const CItemRoots roots = CItemRoots::FromLibraryPath("/home/u/lib");
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // clang-format off
    const Case cases[] = {
        {"/My Device", "/my device/", true},
        {"/My Device/Brontisel", "/MY DEVICE/brontisel", true},
        {"/My Device/Brontisel/Program:A.11", "/my device/BRONTISEL/Program:A.11", true},
        {"/My Device/Brontisel/Program:A.11", "/My Device/Brontisel/Program:a.11", false},
        {"/home/u/lib/My Library/Brontisel/A.prg", "/home/u/lib/My Library/brontisel/A.prg", true},
        {"/home/u/lib/My Library/Brontisel/A.prg", "/HOME/U/LIB/my library/brontisel/A.prg", false},
        {"/home/u/lib/My Library/Brontisel/A.prg", "/home/u/lib/My Library/Brontisel/a.prg", false},
        {"/home/u/lib/My Library/Brontisel/Pads/", "/home/u/lib/My Library/Brontisel/pads", false},
        {"/home/u/lib/My Library/Brontisel", "/home/u/lib/My Library/Brontisel S", false},
        {"/home/u/lib/My Library/Brontisel", "/home/u/lib/My Setup/Brontisel", false},
        {"/home/u/lib/My Library", "/home/u/lib/My Library/", true},
        {"/elsewhere/A", "/elsewhere/A", true},
        {"/elsewhere/A", "/elsewhere/a", false},
        {"/My Device", "/elsewhere", false},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Each pair is checked in both orders, so the comparison must give the same answer either
        // way.
        EXPECT_EQ(SameItemPath(c.a, c.b, roots), c.same) << c.a << " | " << c.b;
        EXPECT_EQ(SameItemPath(c.b, c.a, roots), c.same) << c.b << " | " << c.a;
    }
}

TEST(ClassifyPathDevices, NamesComeFromTheIdentifiedDevice) {
    DevRig rig(SimModel::BrontiselS);
    // The names come from the rig's configuration. Before the rig connects, even the matching
    // model name is invalid.
    const CConfigDeviceNames devices(rig.Config());
    const CItemRoots roots = CItemRoots::FromLibraryPath("/nowhere");
    EXPECT_FALSE(ClassifyPath("/My Device/Brontisel S", roots, devices).valid);
    ASSERT_TRUE(rig.Connect());
    const CItemPathInfo info = ClassifyPath("/my device/BRONTISEL s/Program:B.128", roots, devices);
    EXPECT_TRUE(info.valid);
    EXPECT_EQ(info.deviceIndex, 0);
    EXPECT_EQ(info.level, 2);
    // Only the connected model is in the list; plain Brontisel is not.
    EXPECT_FALSE(ClassifyPath("/My Device/Brontisel", roots, devices).valid);
}

}  // namespace
}  // namespace itempathtest
