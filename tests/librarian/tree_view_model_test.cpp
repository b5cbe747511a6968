// The tree's model: building, paths and lookups with the case rules, the
// document's callbacks, label editing, dragging and the hover auto-expand.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "ViewsRig.h"
#include "librarian/CItemPath.h"

namespace {

using viewstest::ViewsRig;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

// Of the three tops, only My Setup has a disk folder here, yet the device shows under all three,
// so each root's device children come from the found device list rather than from the setup folder
// alone.
TEST(CLeftViewModel, BuildTreeWithDeviceShowsItUnderEachRootWithItsFoldersAndSelectsMyDevice) {
    ViewsRig rig;
    ViewsRig::MakeFolder(rig.Library() + "/My Setup/Brontisel S/Live/Songs");
    ViewsRig::MakeFolder(rig.Library() + "/My Setup/Stray");  // no device: not shown
    rig.tree.InitialUpdate();

    // Roots keep this fixed order, My Device, My Setup, My Library, which is not alphabetical.
    EXPECT_EQ(ViewsRig::Children(&rig.tree.HiddenRoot()), (Strings{"My Device", "My Setup", "My Library"}));
    for (const CTreeNode* top : {rig.tree.DeviceRoot(), rig.tree.SetupRoot(), rig.tree.LibraryRoot()}) {
        EXPECT_TRUE(top->expanded) << top->text;
        EXPECT_EQ(ViewsRig::Children(top), Strings{"Brontisel S"}) << top->text;
        // The first and only device found has index 0, and the device level is 1 in every root.
        EXPECT_EQ(top->children[0]->data.deviceIndex, 0);
        EXPECT_EQ(top->children[0]->data.level, 1);
    }
    // One level below the visible nodes is read, so folded folders show a button.
    const CTreeNode* live = rig.tree.SetupRoot()->children[0]->children.at(0).get();
    EXPECT_EQ(live->text, "Live");
    EXPECT_EQ(live->data.level, 2);
    // Live is read because the device above it is visible, but Songs, two levels below, is not
    // read until Live is expanded.
    EXPECT_TRUE(live->children.empty());
    // A fresh build selects the device root, and the document's current path becomes that root's
    // virtual path, which has no folder on disk.
    EXPECT_EQ(rig.tree.GetSelected(), rig.tree.DeviceRoot());
    EXPECT_EQ(rig.Doc().GetCurrentPath(), "/My Device");
    // With a device answering, the build posts no message.
    EXPECT_TRUE(rig.ui_.shown.empty());
}

// A link may lead anywhere on the disk (to /etc, say): it gets no node, and
// a folder that becomes a link loses its node at the next refresh.
TEST(CLeftViewModel, LinkedFoldersGetNoNodes) {
    ViewsRig rig;
    const std::string library = rig.Library() + "/My Library/Brontisel S";
    const std::string outside = rig.Library() + "/elsewhere";
    ViewsRig::MakeFolder(outside + "/Deep");
    ViewsRig::MakeFolder(library + "/Real/Below");
    ViewsRig::MakeFolder(library + "/Gone");
    // The link points outside the device folder, so following it would leave the library.
    fs::create_directory_symlink(outside, library + "/Out");
    rig.tree.InitialUpdate();
    CTreeNode* device = rig.Node(library);
    ASSERT_NE(device, nullptr);
    rig.tree.Expand(device);
    // Children come back sorted, and the link named Out is skipped even though it points to a real
    // folder.
    EXPECT_EQ(ViewsRig::Children(device), (Strings{"Gone", "Real"}));
    EXPECT_EQ(rig.Node(library + "/Out"), nullptr);

    fs::remove(library + "/Gone");
    // Gone is now a link with the same name, so only a check of the disk can tell it apart from
    // the folder it replaced.
    fs::create_directory_symlink(outside, library + "/Gone");
    // An empty list pasted onto the device folder forces only a refresh of that folder from the
    // disk.
    rig.tree.OnPasted(CFNameList(), library, false);
    EXPECT_EQ(ViewsRig::Children(device), Strings{"Real"});
    // Real survives the refresh with its already read child, so a refresh updates nodes in place
    // instead of rebuilding them.
    EXPECT_EQ(ViewsRig::Children(rig.Node(library + "/Real")), Strings{"Below"});
}

// Each folder found was looked up among all its siblings, so 4,000
// subfolders took seconds to expand and again to refresh after a paste.
// bench_librarian and bench_librarian_wx measure the time (goal: 10,000 in
// 0.2 s, windows included); here the result.
TEST(CLeftViewModel, TenThousandSubfoldersExpandAndRefresh) {
    ViewsRig rig;
    ASSERT_TRUE(rig.Connect());
    const std::string folder = rig.LibraryFolder();
    // 10,000 siblings make any per-folder search among all siblings quadratic, about 50 million
    // comparisons.
    for (int i = 0; i < 10000; ++i) fs::create_directory(folder + "/Folder " + std::to_string(i));
    // Folder 77 gets a child, so its read level can be checked after the refresh.
    ViewsRig::MakeFolder(folder + "/Folder 77/Below");
    rig.tree.InitialUpdate();
    CTreeNode* node = rig.Node(folder);
    ASSERT_NE(node, nullptr);

    rig.tree.Expand(node);
    rig.tree.OnPasted(CFNameList(), folder, false);

    // Exactly 10,000 children after the expand and the refresh, so the refresh neither duplicates
    // nor drops nodes.
    EXPECT_EQ(node->children.size(), 10000u);
    EXPECT_EQ(ViewsRig::Children(rig.Node(folder + "/Folder 77")), Strings{"Below"});
}

TEST(CLeftViewModel, BuildTreeWithoutDeviceShowsTheMessageOnceAndKeepsTheRoots) {
    ViewsRig rig;
    // The synth never answers the identity request, so no device is found during the build.
    rig.Synth().SetFault(SimReply::Identity, SimFault().WithSilence());
    rig.tree.InitialUpdate();
    for (const auto& top : rig.tree.HiddenRoot().children) EXPECT_TRUE(top->children.empty());
    // The message is shown once, even though three roots each failed to find a device.
    EXPECT_EQ(rig.ui_.Texts(), Strings{"ERROR: No Device Found, Check MIDI Device Setting"});
    EXPECT_EQ(rig.tree.GetSelected(), rig.tree.DeviceRoot());
    // The synth is still silent, so the rebuild adds exactly one more message.
    rig.tree.Reconnect();
    EXPECT_EQ(rig.ui_.shown.size(), 2u) << "once per build";
}

TEST(CLeftViewModel, NodePathsAndLookupsIgnoreCaseOnlyForTheDeviceRootAndDevices) {
    ViewsRig rig;
    const std::string setup = rig.Library() + "/My Setup/Brontisel S";
    // Take and take are two folders because the test relies on a case-sensitive disk.
    ViewsRig::MakeFolder(setup + "/Take");
    ViewsRig::MakeFolder(setup + "/take");
    rig.tree.InitialUpdate();

    // A device node under My Device gets a virtual path built from the root name and the device
    // name.
    EXPECT_EQ(rig.tree.GetNodePath(rig.tree.DeviceRoot()->children[0].get()), "/My Device/Brontisel S");
    const CTreeNode* upper = rig.Node(setup + "/Take");
    const CTreeNode* lower = rig.Node(setup + "/take");
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    EXPECT_NE(upper, lower);
    EXPECT_EQ(upper->text, "Take");
    EXPECT_EQ(lower->text, "take");
    // A path is built from each node's own text, so the lower-case folder keeps its lower-case
    // path.
    EXPECT_EQ(rig.tree.GetNodePath(lower), setup + "/take");

    struct Case {
        std::string path;
        const CTreeNode* node;
    };
    // The device root's name and device names match without case, while the setup folder and
    // folders below the device match exactly. A trailing slash is tolerated, a name that merely
    // starts like a root finds nothing, and an empty path finds nothing.
    const Case cases[] = {
        {"/my device/BRONTISEL S", rig.tree.DeviceRoot()->children[0].get()},
        {rig.Library() + "/My Setup/brontisel s/take", lower},
        // The setup folder is a folder on a case-sensitive disk.
        // clang-format off
        {rig.Library() + "/my setup", nullptr},
        {rig.Library() + "/MY SETUP/Brontisel S/take", nullptr},
        {rig.Library() + "/My Setup/Brontisel S/Take/", upper},
        {rig.Library() + "/My Setup/Brontisel S/TAKE", nullptr},
        {"/My Devices/Brontisel S", nullptr},
        {"", nullptr},
        // clang-format on
    };
    for (const Case& c : cases) EXPECT_EQ(rig.Node(c.path), c.node) << c.path;
}

TEST(CLeftViewModel, SelectChildByNameMatchesDevicesWithoutCaseAndFoldersExactly) {
    ViewsRig rig;
    const std::string setup = rig.Library() + "/My Setup/Brontisel S";
    ViewsRig::MakeFolder(setup + "/A");
    ViewsRig::MakeFolder(setup + "/a");
    rig.tree.InitialUpdate();
    // With the device root selected, its child is found without case.
    rig.tree.SelectChildByName("brontisel s");
    EXPECT_EQ(rig.tree.GetSelected(), rig.tree.DeviceRoot()->children[0].get());
    rig.SelectPath(setup);
    // Below the device, a with a lower-case letter picks only the matching folder, never its
    // upper-case sibling.
    rig.tree.SelectChildByName("a");
    EXPECT_EQ(rig.tree.GetSelected(), rig.Node(setup + "/a"));
    EXPECT_EQ(rig.tree.GetSelected()->text, "a");
    rig.tree.SelectChildByName("B");
    // A name with no child leaves the selection where it was.
    EXPECT_EQ(rig.tree.GetSelected()->text, "a") << "no such child: the selection stays";
}

TEST(CLeftViewModel, DeletingTheFolderThatHoldsTheSelectionSelectsItsParent) {
    ViewsRig rig;
    const std::string device = rig.Library() + "/My Library/Brontisel S";
    ViewsRig::MakeFolder(device + "/Old/Inner");
    ViewsRig::MakeFolder(device + "/Kept");
    rig.tree.InitialUpdate();
    // Both expansions are needed so that the node for Inner exists and can be selected.
    rig.tree.Expand(rig.Node(device));
    rig.tree.Expand(rig.Node(device + "/Old"));
    rig.SelectPath(device + "/Old/Inner");

    // The disk changes first, and the callback only mirrors it.
    fs::remove_all(device + "/Old");
    // Only the ancestor is reported, yet the selection inside it moves up to the nearest surviving
    // node, and the document's path follows.
    rig.tree.OnItemsDeleted(ViewsRig::List({device + "/Old"}));
    EXPECT_EQ(rig.Node(device + "/Old"), nullptr);
    EXPECT_EQ(rig.tree.GetSelected(), rig.Node(device));
    EXPECT_EQ(rig.Doc().GetCurrentPath(), device);
    EXPECT_NE(rig.Node(device + "/Kept"), nullptr);
}

TEST(CLeftViewModel, DeletedNameStillOnDiskKeepsItsNode) {
    ViewsRig rig;
    const std::string device = rig.Library() + "/My Library/Brontisel S";
    ViewsRig::MakeFolder(device + "/Busy/Gone");
    ViewsRig::MakeFolder(device + "/Busy/Stays");
    rig.tree.InitialUpdate();
    rig.tree.Expand(rig.Node(device));
    // The folder could not go, one inside it did: both names are reported.
    fs::remove(device + "/Busy/Gone");
    // Busy is reported but still exists on disk, so its node and its remaining child stay, while
    // the node for Gone goes.
    rig.tree.OnItemsDeleted(ViewsRig::List({device + "/Busy", device + "/Busy/Gone"}));
    EXPECT_NE(rig.Node(device + "/Busy"), nullptr);
    EXPECT_EQ(rig.Node(device + "/Busy/Gone"), nullptr);
    EXPECT_NE(rig.Node(device + "/Busy/Stays"), nullptr);
}

TEST(CLeftViewModel, MovedFolderKeepsItsExpansionAndCutMark) {
    ViewsRig rig;
    const std::string device = rig.Library() + "/My Setup/Brontisel S";
    ViewsRig::MakeFolder(device + "/Moved/Inner/Deep");
    ViewsRig::MakeFolder(device + "/Target");
    rig.tree.InitialUpdate();
    rig.tree.Expand(rig.Node(device));
    rig.tree.Expand(rig.Node(device + "/Moved"));
    // A cut mark is set before the move, to show that the moved node carries its state along.
    rig.tree.UpdateCutMarks(ViewsRig::List({device + "/Moved"}));
    ASSERT_TRUE(rig.Node(device + "/Moved")->cut);

    // The rename on disk comes before the callback, which mirrors an operation already done.
    fs::rename(device + "/Moved", device + "/Target/Moved");
    // The last argument true makes this callback a move: the source node leaves its parent and
    // joins the target.
    rig.tree.OnPasted(ViewsRig::List({device + "/Moved"}), device + "/Target", true);

    EXPECT_EQ(rig.Node(device + "/Moved"), nullptr);
    const CTreeNode* moved = rig.Node(device + "/Target/Moved");
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(moved->expanded);
    EXPECT_TRUE(moved->cut);
    // The level is computed again for the new place: device 1, Target 2, Moved 3.
    EXPECT_EQ(moved->data.level, 3);
    EXPECT_EQ(ViewsRig::Children(moved), Strings{"Inner"});
    EXPECT_EQ(ViewsRig::Children(moved->children[0].get()), Strings{"Deep"});
    // The target is expanded so the moved node is visible.
    EXPECT_TRUE(rig.Node(device + "/Target")->expanded);
    // A move of an unselected folder leaves the selection alone.
    EXPECT_EQ(rig.tree.GetSelected(), rig.tree.DeviceRoot());
}

TEST(CLeftViewModel, MovedSelectedFolderStaysSelectedWithoutClearingTheList) {
    ViewsRig rig;
    const std::string device = rig.Library() + "/My Setup/Brontisel S";
    ViewsRig::MakeFolder(device + "/Moved/Inner");
    ViewsRig::MakeFolder(device + "/Target");
    rig.tree.InitialUpdate();
    rig.tree.Expand(rig.Node(device));
    rig.SelectPath(device + "/Moved/Inner");

    fs::rename(device + "/Moved", device + "/Target/Moved");
    // Calls are cleared so that only the ones caused by the paste are inspected.
    rig.calls.clear();
    rig.tree.OnPasted(ViewsRig::List({device + "/Moved"}), device + "/Target", true);

    EXPECT_EQ(rig.Node(device + "/Moved"), nullptr);
    EXPECT_EQ(rig.tree.GetSelected(), rig.Node(device + "/Target/Moved/Inner"));
    ASSERT_FALSE(rig.calls.empty());
    // The first call after the move fills the list for the new path directly, with no reset of the
    // list before it.
    EXPECT_EQ(rig.calls.front(), "list fill " + device + "/Target/Moved/Inner") << "no reset after a move";
}

TEST(CLeftViewModel, CopiedFolderAppearsUnderTargetAndSourceStays) {
    ViewsRig rig;
    const std::string device = rig.Library() + "/My Setup/Brontisel S";
    ViewsRig::MakeFolder(device + "/Source");
    ViewsRig::MakeFolder(device + "/Target/Source");
    fs::remove(device + "/Target/Source");  // copied after the tree was built
    rig.tree.InitialUpdate();
    // The copy appears on disk after the build, as a real paste would do.
    ViewsRig::MakeFolder(device + "/Target/Source");
    // With false, this is a copy, so the source node stays in place and a new node is added under
    // the target.
    rig.tree.OnPasted(ViewsRig::List({device + "/Source"}), device + "/Target", false);
    EXPECT_NE(rig.Node(device + "/Source"), nullptr);
    EXPECT_NE(rig.Node(device + "/Target/Source"), nullptr);
}

TEST(CLeftViewModel, DroppingOnItsOwnParentOrInsideItselfMirrorsNoNode) {
    ViewsRig rig;
    const std::string device = rig.Library() + "/My Setup/Brontisel S";
    ViewsRig::MakeFolder(device + "/A/B");
    rig.tree.InitialUpdate();
    rig.tree.Expand(rig.Node(device));
    // The first target is A's own parent, the second is A itself, and the third is inside A. None
    // of these moves are valid, and the disk is never changed here.
    for (const std::string& target : {device, device + "/A", device + "/A/B"}) {
        rig.tree.OnPasted(ViewsRig::List({device + "/A"}), target, true);
        // The nodes under the device stay exactly as built after each of the three moves.
        EXPECT_EQ(ViewsRig::Children(rig.Node(device)), Strings{"A"}) << target;
        EXPECT_EQ(ViewsRig::Children(rig.Node(device + "/A")), Strings{"B"}) << target;
    }
}

TEST(CLeftViewModel, CutMarksFollowTheListExactlyBelowTheDevice) {
    ViewsRig rig;
    const std::string device = rig.Library() + "/My Setup/Brontisel S";
    ViewsRig::MakeFolder(device + "/Mix");
    ViewsRig::MakeFolder(device + "/mix");
    rig.tree.InitialUpdate();
    // The device part of the path is written in lower case and still matches, while the last part
    // mix matches only the lower-case folder.
    rig.tree.UpdateCutMarks(ViewsRig::List({rig.Library() + "/My Setup/brontisel s/mix"}));
    EXPECT_TRUE(rig.Node(device + "/mix")->cut);
    EXPECT_FALSE(rig.Node(device + "/Mix")->cut);
    // An empty list removes every cut mark.
    rig.tree.UpdateCutMarks(CFNameList());
    EXPECT_FALSE(rig.Node(device + "/mix")->cut);
}

TEST(CLeftViewModel, FolderCreatedAppearsUnderItsParentUnselected) {
    ViewsRig rig;
    const std::string device = rig.Library() + "/My Library/Brontisel S";
    rig.tree.InitialUpdate();
    ViewsRig::MakeFolder(device + "/New Folder");
    rig.tree.OnFolderCreated(device + "/New Folder");
    EXPECT_EQ(ViewsRig::Children(rig.Node(device)), Strings{"New Folder"});
    // The parent is expanded so the new folder can be seen.
    EXPECT_TRUE(rig.Node(device)->expanded);
    // The new node is not selected, so the selection stays where the build put it.
    EXPECT_EQ(rig.tree.GetSelected(), rig.tree.DeviceRoot());
}

// A GTK edit ends on focus loss, possibly after a click moved the selection:
// the edited node is renamed, not the selected one.
TEST(CLeftViewModel, EndOfLabelEditRenamesTheEditedNodeNotTheSelectedOne) {
    ViewsRig rig;
    const std::string device = rig.Library() + "/My Library/Brontisel S";
    ViewsRig::MakeFolder(device + "/Edited");
    ViewsRig::MakeFolder(device + "/Clicked");
    rig.tree.InitialUpdate();
    const CTreeNode* edited = rig.Node(device + "/Edited");
    // An ordinary folder below a device can be renamed.
    ASSERT_TRUE(rig.tree.BeginLabelEdit(edited));
    // The selection moves between the start and the end of the edit, as a click would move it.
    rig.SelectPath(device + "/Clicked");
    // The third argument false means the edit was not cancelled, so the folder is renamed on disk.
    rig.tree.EndLabelEdit(edited, "Renamed", false);
    EXPECT_TRUE(fs::is_directory(device + "/Renamed"));
    EXPECT_TRUE(fs::is_directory(device + "/Clicked"));
    // The same node object now answers the new path, so it was renamed in place rather than
    // replaced.
    EXPECT_EQ(rig.Node(device + "/Renamed"), edited) << "the document's callback renames the node";
    rig.tree.EndLabelEdit(rig.Node(device + "/Clicked"), "Other", true);
    EXPECT_TRUE(fs::is_directory(device + "/Clicked")) << "a cancelled edit renames nothing";
}

TEST(CLeftViewModel, RootsAndDeviceFoldersCannotBeRenamedOrDragged) {
    ViewsRig rig;
    const std::string device = rig.Library() + "/My Library/Brontisel S";
    ViewsRig::MakeFolder(device + "/Sub");
    rig.tree.InitialUpdate();
    struct Case {
        const CTreeNode* node;
        bool renames;
        int dragEffects;  // -1: no drag
    };
    // clang-format off
    const Case cases[] = {
        {rig.tree.DeviceRoot(), false, -1},
        {rig.tree.LibraryRoot(), false, -1},
        {rig.Node(device), false, -1},
        {rig.tree.DeviceRoot()->children[0].get(), false, kDropCopy},
        {rig.Node(device + "/Sub"), true, kDropCopy | kDropMove},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(rig.tree.GetNodePath(c.node));
        EXPECT_EQ(rig.tree.BeginLabelEdit(c.node), c.renames);
        // The recorder is reset for each case, so every check sees only the drag from this case.
        rig.clipboard_.drags.clear();
        rig.clipboard_.dragEffect = kDropNone;
        rig.tree.BeginDrag(c.node);
        if (c.dragEffects < 0) {
            EXPECT_TRUE(rig.clipboard_.drags.empty());
        } else {
            ASSERT_EQ(rig.clipboard_.drags.size(), 1u);
            // The dragged text is the node's path followed by a newline, the same form the
            // payloads below use.
            EXPECT_EQ(rig.clipboard_.drags[0].text, rig.tree.GetNodePath(c.node) + "\n");
        }
    }
}

TEST(CLeftViewModel, HoverExpandsAfterOneSecondRestartsOnAnotherNodeAndStopsOnLeave) {
    ViewsRig rig;
    const std::string setup = rig.Library() + "/My Setup/Brontisel S";
    ViewsRig::MakeFolder(setup + "/One/Child");
    ViewsRig::MakeFolder(setup + "/Two/Child");
    ViewsRig::MakeFolder(setup + "/Three/Child");
    // The dragged item is this file, and the folders dragged over it are its siblings.
    velktest::WriteText(rig.Library() + "/My Setup/Brontisel S/a.set", "x");
    rig.tree.InitialUpdate();
    rig.tree.Expand(rig.Node(setup));
    const VelkPayload payload{0, setup + "/a.set\n"};
    CTreeNode* one = rig.Node(setup + "/One");
    CTreeNode* two = rig.Node(setup + "/Two");

    EXPECT_EQ(rig.tree.DragOver(one, &payload, false), kDropMove);
    EXPECT_EQ(rig.tree.DragOver(one, &payload, true), kDropCopy);
    // A second drag over the same node does not start the timer again.
    EXPECT_EQ(rig.hoverTimer.starts, 1) << "the same node keeps its timer";
    // 900 ms is short of the 1000 ms delay, so nothing has expanded yet.
    rig.ui_.Advance(std::chrono::milliseconds(900));
    EXPECT_EQ(rig.tree.DragOver(two, &payload, false), kDropMove);
    // The highlight follows the node under the drag.
    EXPECT_EQ(rig.tree.GetDropHighlight(), two);
    rig.ui_.Advance(std::chrono::milliseconds(900));
    EXPECT_FALSE(one->expanded);
    // The timer restarted at the move to Two, so only 900 of its 1000 ms have passed.
    EXPECT_FALSE(two->expanded) << "moving to another node restarts the second";
    rig.ui_.Advance(std::chrono::milliseconds(100));
    // 900 + 100 = 1000 ms since Two was entered, so only Two expands.
    EXPECT_TRUE(two->expanded);
    EXPECT_FALSE(one->expanded);

    CTreeNode* three = rig.Node(setup + "/Three");
    rig.tree.DragOver(three, &payload, false);
    // Leaving the tree clears the highlight and stops the pending timer.
    rig.tree.DragLeave();
    EXPECT_EQ(rig.tree.GetDropHighlight(), nullptr);
    rig.ui_.Advance(std::chrono::milliseconds(1000));
    EXPECT_FALSE(three->expanded) << "leaving the tree cancels the expansion";

    EXPECT_EQ(rig.tree.DragOver(rig.tree.DeviceRoot(), &payload, false), kDropNone) << "a root takes nothing";
    EXPECT_EQ(rig.tree.DragOver(one, nullptr, false), kDropNone) << "a drag that is not ours";
}

TEST(CLeftViewModel, DropChoosesMoveByEffectAndPastesOnlyWhenRun) {
    ViewsRig rig;
    const std::string setup = rig.Library() + "/My Setup/Brontisel S";
    ViewsRig::MakeFolder(setup + "/Into");
    velktest::WriteText(setup + "/a.set", "x");
    rig.tree.InitialUpdate();
    const VelkPayload payload{0, setup + "/a.set\n"};
    CTreeNode* into = rig.Node(setup + "/Into");

    // With no effect, there is no drop.
    EXPECT_FALSE(rig.tree.Drop(into, &payload, kDropNone).has_value());
    // A move effect returns a drop description that records the move and uses the folder's disk
    // path as the target.
    const auto drop = rig.tree.Drop(into, &payload, kDropMove);
    ASSERT_TRUE(drop.has_value());
    EXPECT_TRUE(drop->forceMove);
    EXPECT_EQ(drop->target, setup + "/Into");
    EXPECT_TRUE(fs::exists(setup + "/a.set")) << "nothing happens inside the drag";
    // The paste happens only here, when the caller runs the description it was given.
    rig.Doc().Paste(&drop->payload, drop->target, drop->forceMove, drop->deviceIndex, drop->rootKind,
                    drop->level);
    EXPECT_FALSE(fs::exists(setup + "/a.set"));
    EXPECT_TRUE(fs::exists(setup + "/Into/a.set"));
}

TEST(CLeftViewModel, CommandsFollowTheSelectedNode) {
    ViewsRig rig;
    const std::string library = rig.Library() + "/My Library/Brontisel S";
    ViewsRig::MakeFolder(library + "/Sub");
    rig.tree.InitialUpdate();
    // The device root has children, so it can be folded or expanded.
    EXPECT_TRUE(rig.tree.CanToggleExpand());
    // The device root is virtual, so it cannot be opened on disk or deleted.
    EXPECT_FALSE(rig.tree.CanExplore());
    EXPECT_FALSE(rig.tree.CanDeleteSelected());
    rig.SelectPath(library + "/Sub");
    // Sub has no children, so there is nothing to fold or expand.
    EXPECT_FALSE(rig.tree.CanToggleExpand()) << "no children";
    EXPECT_TRUE(rig.tree.CanExplore());
    EXPECT_TRUE(rig.tree.CanDeleteSelected());
    EXPECT_TRUE(rig.tree.CanCopySelected(true));
    rig.tree.Explore();
    // Explore opens the selected node's disk path.
    EXPECT_EQ(rig.launcher.opened, Strings{library + "/Sub"});
    rig.tree.CopySelected(true);
    // With true, the copy is a cut, and the mark comes back through the document's callback.
    EXPECT_TRUE(rig.Node(library + "/Sub")->cut) << "the document marks the cut";
}

}  // namespace
