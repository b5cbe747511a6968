// The Global Editor without its window: the pages' list mappings and
// layouts, and the editor's opening, change notices, save, write and close
// flows against the scripted user-interface services, over the device model
// of a simulated synth.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "device/MDevDesc.h"
#include "device/MDevDescProgram.h"
#include "device/MDevGlobalParamId.h"
#include "editors/CDialogEditGlbModel.h"
#include "editors/GlobalPageTables.h"
#include "editors/ProgramPageLayout.h"
#include "tests/device/DevRig.h"
#include "tests/support/ScriptedUiServices.h"
#include "tests/support/TempDir.h"
#include "uiservices/CDialogOverwriteModel.h"

namespace {

using velktest::ScriptedUiServices;
namespace P = MDevGlobalParamId;

// ------------------------------------------------------------ the pages

TEST(GlobalPageLists, ControlChangeItemsAreOffThenCc00ToCc95) {
    // Index 0 is "Off", and index i from 1 to 96 is CC number i-1.
    const auto items = glbpage::CcItems();
    ASSERT_EQ(items.size(), 97u);
    EXPECT_STREQ(items[0], "Off");
    EXPECT_STREQ(items[1], "CC #00");
    EXPECT_STREQ(items[8], "CC #07");
    EXPECT_STREQ(items[96], "CC #95");
}

TEST(GlobalPageLists, ControlChangeSelectionForStoredValues) {
    struct Case {
        int32_t stored;
        int item;
    };
    // Stored -1 is item 0 ("Off"), and stored 0..95 is item stored+1. Any other value, such as 96,
    // -2, 127 or -128, gives -1, meaning no selection.
    for (const Case c : {Case{-1, 0}, Case{0, 1}, Case{7, 8}, Case{95, 96}, Case{96, -1}, Case{-2, -1},
                         Case{127, -1}, Case{-128, -1}})
        EXPECT_EQ(glbpage::CcItemOf(c.stored), c.item) << c.stored;
    // CcStoredOf is the inverse: item 0 stores -1 and item 8 stores 7.
    EXPECT_EQ(glbpage::CcStoredOf(0), -1);
    EXPECT_EQ(glbpage::CcStoredOf(8), 7);
    // The table rows store the same way the page's lists do.
    for (const PageBinding& row : glbpage::ControlChangeTab().bindings) {
        EXPECT_EQ(ChoiceStoredValue(row, 0), -1);
        EXPECT_EQ(ChoiceStoredValue(row, 8), 7);
        // A row maps stored 96 to index 97, one past the last item (96), rather than to -1 as
        // CcItemOf does. Either way no item is selected.
        EXPECT_EQ(ChoiceItemOf(row, 96), 97);  // beyond the last item: no selection
    }
}

TEST(GlobalPageLists, ProgramItemTextsAcrossTheBanks) {
    // Each bank holds 64 programs. Index 63 ends bank A, 64 starts bank B, and 255 is the last
    // program of bank D.
    EXPECT_EQ(glbpage::ProgramItemText(0), "Program A.11");
    EXPECT_EQ(glbpage::ProgramItemText(63), "Program A.88");
    EXPECT_EQ(glbpage::ProgramItemText(64), "Program B.11");
    EXPECT_EQ(glbpage::ProgramItemText(255), "Program D.88");
    // The argument sets the list length, so a 128-program model gets a shorter list.
    EXPECT_EQ(glbpage::ProgramItems(256).size(), 256u);
    EXPECT_EQ(glbpage::ProgramItems(128).size(), 128u);
    EXPECT_STREQ(glbpage::ProgramItems(256)[255], "Program D.88");
    EXPECT_EQ(glbpage::ProgramItemOf(255, 256), 255);
    // 200 lies past a 128-item list, and -1 is never an item, so both give no selection.
    EXPECT_EQ(glbpage::ProgramItemOf(200, 128), -1);
    EXPECT_EQ(glbpage::ProgramItemOf(-1, 256), -1);
    // The favorite page's third layout control is the program list, sized by the same count.
    EXPECT_EQ(glbpage::FavoriteTab(256).layout[2].items.size(), 256u);
    EXPECT_EQ(glbpage::FavoriteTab(128).layout[2].items.size(), 128u);
}

// Every page's bindings, plus the Global page's slider pairs, are pooled into one multiset. This
// lets duplicates across pages show up as a count of 2.
TEST(GlobalPageTables, EveryEditedParameterHasOneControlAndNoneIsOnTwoPages) {
    std::multiset<int> params;
    for (const PageBinding& row : glbpage::GlobalTab().bindings) params.insert(row.param);
    for (const auto& pair : glbpage::GlobalTabSliders()) params.insert(pair.param);
    for (const PageBinding& row : glbpage::MidiTab().bindings) params.insert(row.param);
    for (const PageBinding& row : glbpage::ControlChangeTab().bindings) params.insert(row.param);
    for (const PageBinding& row : glbpage::FavoriteTab(256).bindings) params.insert(row.param);
    for (int id = 0; id < P::kCount; ++id) {
        // Three parameters are on no page. Every other id from 0 to kCount-1 must appear exactly
        // once.
        const bool onNoPage = id == P::kVelocityCurveMode || id == 33 || id == 51;
        EXPECT_EQ(params.count(id), onNoPage ? 0u : 1u) << "parameter " << id;
    }
    EXPECT_EQ(glbpage::ControlChangeTab().bindings.size(), 41u);
}

TEST(GlobalPageTables, ControlChangeGroupsLieInThreeColumnsInTheirOrder) {
    std::vector<std::vector<std::string>> columns(3);
    const auto& layout = glbpage::ControlChangeTab().layout;
    // std::set keeps the distinct left edges sorted, so column 0 is the leftmost.
    std::set<int> lefts;
    for (const PageControl& c : layout)
        if (c.kind == PageControlKind::GroupBox) lefts.insert(c.x);
    ASSERT_EQ(lefts.size(), 3u);
    const std::vector<int> left(lefts.begin(), lefts.end());
    int lastTop[3] = {-1, -1, -1};
    for (const PageControl& c : layout) {
        if (c.kind != PageControlKind::GroupBox) continue;
        // A group's column is the position of its x among the sorted left edges.
        const int column = static_cast<int>(std::find(left.begin(), left.end(), c.x) - left.begin());
        // Tops rise strictly within each column, so layout order is top-to-bottom order and the
        // name lists below are read in that order.
        EXPECT_GT(c.y, lastTop[column]) << c.text;
        lastTop[column] = c.y;
        columns[column].push_back(c.text);
    }
    EXPECT_EQ(columns[0], (std::vector<std::string>{"PITCH", "OSC 1", "OSC 2", "MIXER"}));
    EXPECT_EQ(columns[1], (std::vector<std::string>{"FILTER", "AMP", "FILTER EG", "AMP EG"}));
    EXPECT_EQ(columns[2],
              (std::vector<std::string>{"LFO 1", "LFO 2", "PATCH", "MOD FX", "DELAY FX", "( MIDI )"}));
    // Each label stands left of its list, in the same row.
    for (std::size_t i = 0; i + 1 < layout.size(); ++i)
        if (layout[i + 1].kind == PageControlKind::Choice) {
            EXPECT_EQ(layout[i].kind, PageControlKind::Label);
            EXPECT_EQ(layout[i].y, layout[i + 1].y);
            EXPECT_LE(layout[i].x + layout[i].w, layout[i + 1].x);
        }
}

TEST(GlobalPageTables, LayoutsAreCleanWithAndWithoutTheHiddenControls) {
    struct Case {
        const glbpage::GlobalPage* page;
        std::span<const int> hidden;
    };
    // clang-format off
    const Case cases[] = {
        {&glbpage::GlobalTab(), glbpage::GlobalTabHidden()},
        {&glbpage::MidiTab(), glbpage::MidiTabHidden()},
        {&glbpage::ControlChangeTab(), {}},
        {&glbpage::FavoriteTab(256), glbpage::FavoriteTabHidden()},
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::set<int> hidden(c.hidden.begin(), c.hidden.end());
        // Each page is checked twice: once with its hidden controls left out and once with
        // everything visible.
        for (const std::set<int>& h : {hidden, std::set<int>{}}) {
            const auto problems = CheckTableLayout(c.page->layout, c.page->widthDlu, c.page->heightDlu, h);
            // GoogleTest builds the failure message, including problems.front(), only when the
            // check fails, so an empty list is never read.
            EXPECT_TRUE(problems.empty()) << c.page->title << ": " << problems.front();
        }
        std::set<int> ids;
        for (const PageControl& control : c.page->layout) {
            // Controls without an id may repeat. Any real id must be unique within its page.
            if (control.id == kNoControlId) continue;
            // insert() returns false in .second for an id already seen.
            EXPECT_TRUE(ids.insert(control.id).second) << c.page->title << " #" << control.id;
        }
    }
}

// No other page is wider or taller than the Control Change Map.
TEST(GlobalPageTables, ControlChangeMapIsTheLargestPage) {
    const auto& cc = glbpage::ControlChangeTab();
    for (const auto* page : {&glbpage::GlobalTab(), &glbpage::MidiTab(), &glbpage::FavoriteTab(256)}) {
        EXPECT_LE(page->widthDlu, cc.widthDlu) << page->title;
        EXPECT_LE(page->heightDlu, cc.heightDlu) << page->title;
    }
}

// ----------------------------------------------------------- the editor

// A connected device model over the simulated synth, the scripted
// user-interface services (the editor's, which also route the device's
// input) and a scratch folder for global files. Each pass
// of a waiting loop lets the wire deliver; the synth's answer to a global is
// lost: the test says in which pass of the write's wait the device has its
// reply.
class GlobalEditorTest : public ::testing::Test {
protected:
    // The device is built with ui_, which routes its input. The synth's answer to the load is
    // silenced, so the device learns of a reply only when ReplyInPass marks it. By default,
    // kNever, a write waits with no reply.
    void Connect(SimModel model) {
        rig_ = std::make_unique<DevRig>(model, &ui_);
        ASSERT_TRUE(rig_->Connect());
        rig_->Synth().SetFault(SimReply::LoadCompleted, SimFault().WithSilence());
        ReplyInPass(kNever);
    }
    MDevDescZEPHA& Dev() { return rig_->Dev(); }

    // A global file written from the device's global.
    std::filesystem::path GlobalFile(const char* name) {
        const auto path = dir_ / name;
        // The device saves its global 0 to the scratch folder, and 0 means the save succeeded.
        EXPECT_EQ(Dev().SaveGlobalFile(0, path), 0);
        return path;
    }

    // The device has the synth's reply in the given pass of the waiting
    // loop (its next poll sees it); each pass first lets the wire deliver.
    // `onPass` runs in each pass after that.
    static constexpr int kNever = -1;
    // ui.pumps is 1 in the first pass, so kNever (-1) never matches. The lambda captures `ui` by
    // reference, so that object must outlive every pump.
    void ReplyInPass(int pass, ScriptedUiServices& ui, std::function<void()> onPass = {}) {
        ui.onPump = [this, pass, &ui, onPass = std::move(onPass)] {
            rig_->Settle();
            // The changed flag set here is what the editor's poll takes as the synth's reply.
            if (ui.pumps == pass) Dev().SetChanged();
            if (onPass) onPass();
        };
    }
    void ReplyInPass(int pass) { ReplyInPass(pass, ui_); }

    // The current step of the device's transfer, such as AwaitLoad while waiting or Idle
    // otherwise.
    MDevTransferState::Step Step() { return Dev().GetTransferState().GetStep(); }

    // Before the device, whose input it routes.
    ScriptedUiServices ui_;
    std::unique_ptr<DevRig> rig_;
    velktest::TempDir dir_;
};

TEST_F(GlobalEditorTest, DeviceGlobalOpensWithThreeTabsOnBrontisel) {
    Connect(SimModel::Brontisel);
    // Index 0 with an empty path edits the device's own global copy, which the next checks show is
    // the same object.
    CDialogEditGlbModel editor(Dev(), 0, {}, ui_);
    ASSERT_NE(editor.Global(), nullptr);
    EXPECT_EQ(editor.Global(), Dev().GetGlobalCopy(0));
    EXPECT_EQ(editor.Caption(), "Global Editor - Device");
    EXPECT_EQ(editor.TabTitles(), (std::vector<std::string>{"Global", "MIDI", "Control Change Map"}));
    // A device editor never enables Save.
    EXPECT_FALSE(editor.IsSaveEnabled());
    EXPECT_FALSE(editor.IsModified());
}

TEST_F(GlobalEditorTest, FourTabsOnBrontiselS) {
    Connect(SimModel::BrontiselS);
    CDialogEditGlbModel editor(Dev(), 0, {}, ui_);
    EXPECT_EQ(editor.TabTitles(),
              (std::vector<std::string>{"Global", "MIDI", "Control Change Map", "Favorite Program"}));
    // Only the S model adds the Favorite Program tab, with 256 programs to choose from.
    EXPECT_EQ(editor.ProgramCount(), 256);
}

TEST_F(GlobalEditorTest, FileOpensQuotedAndSaveEnablesWithTheFirstChange) {
    Connect(SimModel::Brontisel);
    const auto path = GlobalFile("a.glb");
    // Index -1 with a path opens the file. The caption shows the path in double quotes.
    CDialogEditGlbModel editor(Dev(), -1, path, ui_);
    ASSERT_NE(editor.Global(), nullptr);
    EXPECT_FALSE(editor.OpenFailed());
    EXPECT_EQ(editor.Caption(), "Global Editor - \"" + path.string() + "\"");
    EXPECT_FALSE(editor.IsSaveEnabled());

    // With an empty callback registered, a parameter edit marks the editor modified and enables
    // Save.
    editor.Register({});
    editor.Global()->SetParam(P::kMasterTranspose, 3, 1);
    EXPECT_TRUE(editor.IsModified());
    EXPECT_TRUE(editor.IsSaveEnabled());
}

TEST_F(GlobalEditorTest, DeviceChangeKeepsSaveDisabled) {
    Connect(SimModel::Brontisel);
    CDialogEditGlbModel editor(Dev(), 0, {}, ui_);
    // A device update marks a device editor modified but leaves Save disabled.
    editor.OnDevDescUpdatedProgram();
    EXPECT_TRUE(editor.IsModified());
    EXPECT_FALSE(editor.IsSaveEnabled());
}

TEST_F(GlobalEditorTest, NoticesStopWhenTheEditorUnregistersOrGoes) {
    Connect(SimModel::Brontisel);
    int notices = 0;
    {
        CDialogEditGlbModel editor(Dev(), 0, {}, ui_);
        // One notice arrives for each edit to the global while registered.
        editor.Register([&] { ++notices; });
        editor.Global()->SetParam(P::kLocal, 1, 0);
        EXPECT_EQ(notices, 1);
        editor.Unregister();
        // After Unregister, edits no longer notify.
        editor.Global()->SetParam(P::kLocal, 0, 0);
        EXPECT_EQ(notices, 1);
        // Registered again, and gone without unregistering.
        editor.Register([&] { ++notices; });
    }
    // The editor was destroyed while still registered. An edit to the same device global
    // afterwards must not reach its callback.
    Dev().GetGlobalCopy(0)->SetParam(P::kLocal, 1, 0);
    EXPECT_EQ(notices, 1);
}

TEST_F(GlobalEditorTest, FileThatDidNotLoadIsNotOpenedForEditing) {
    Connect(SimModel::Brontisel);
    const auto missing = dir_ / "missing.glb";
    // The path does not exist, so loading fails and the editor holds no global.
    CDialogEditGlbModel editor(Dev(), -1, missing, ui_);
    EXPECT_EQ(editor.Global(), nullptr);
    EXPECT_TRUE(editor.OpenFailed());
    // One error message is shown, and there are no tabs.
    editor.ReportOpenFailure();
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"ERROR: Can't Open the File"});
    EXPECT_TRUE(editor.TabTitles().empty());
    // Only Close acts.
    EXPECT_FALSE(editor.IsWriteEnabled());
    // Write asks no confirmation and stays open. Save creates no file, as the check below shows.
    // Close ends with kCancel.
    EXPECT_EQ(editor.OnWriteToDevice(), EditorEnd::kStayOpen);
    EXPECT_TRUE(ui_.confirmations.empty());
    EXPECT_EQ(editor.OnSaveToFile(), EditorEnd::kStayOpen);
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(editor.OnClose(), EditorEnd::kCancel);
}

TEST_F(GlobalEditorTest, FileOfAnotherKindIsNotOpenedForEditing) {
    Connect(SimModel::Brontisel);
    const auto path = dir_ / "p.glb";
    // A program file saved under a .glb name is still rejected, so the file's contents decide, not
    // its name.
    ASSERT_EQ(Dev().SaveProgramFile(0, path), 0);
    CDialogEditGlbModel editor(Dev(), -1, path, ui_);
    EXPECT_TRUE(editor.OpenFailed());
}

TEST_F(GlobalEditorTest, WriteConfirmedInTheFirstPassEndsTheDeviceEditorWithOk) {
    Connect(SimModel::Brontisel);
    CDialogEditGlbModel editor(Dev(), 0, {}, ui_);
    // The update marks the editor modified, so the successful write can be seen clearing it.
    editor.OnDevDescUpdatedProgram();
    ReplyInPass(1);
    EXPECT_EQ(editor.OnWriteToDevice(), EditorEnd::kOk);
    ASSERT_EQ(ui_.confirmations.size(), 1u);
    EXPECT_EQ(ui_.confirmations[0].caption, "Write to Device ?");
    // The confirmation for the global is built without a target slot and names the device and the
    // kGlobal kind.
    EXPECT_FALSE(ui_.confirmations[0].withTarget) << "the global has no slot to choose";
    EXPECT_EQ(ui_.confirmations[0].device, &Dev());
    EXPECT_EQ(ui_.confirmations[0].targetKind, CDialogOverwriteModel::kGlobal);
    EXPECT_FALSE(editor.IsModified());
    // The reply came in pass 1, so the wait stopped after a single pump. One progress window was
    // opened and closed, and no message box was shown.
    EXPECT_EQ(ui_.pumps, 1);
    EXPECT_EQ(ui_.progressCaptions, std::vector<std::string>{"MIDI Transfering ..."});
    EXPECT_EQ(ui_.progressCloses, 1);
    EXPECT_TRUE(ui_.shown.empty());
}

TEST_F(GlobalEditorTest, WriteWithoutAnswerFailsAfterFiftyPollsOfOneTenthSecond) {
    Connect(SimModel::Brontisel);
    CDialogEditGlbModel editor(Dev(), 0, {}, ui_);
    editor.OnDevDescUpdatedProgram();
    bool awaitedWhileWaiting = true;
    // The onPass check confirms that every pass is spent in AwaitLoad.
    ReplyInPass(kNever, ui_, [&] { awaitedWhileWaiting &= Step() == MDevTransferState::Step::AwaitLoad; });
    EXPECT_EQ(editor.OnWriteToDevice(), EditorEnd::kStayOpen);
    // Fifty polls of 100 ms each make the 5000 ms wait.
    EXPECT_EQ(ui_.pumps, 50);
    EXPECT_EQ(ui_.Elapsed(), std::chrono::milliseconds(5000));
    EXPECT_TRUE(awaitedWhileWaiting);
    // After the time-out the transfer returns to Idle. The progress window is closed once, one
    // error is shown, and the edit stays modified.
    EXPECT_EQ(Step(), MDevTransferState::Step::Idle) << "the time-out cancels the transfer";
    EXPECT_EQ(ui_.progressCloses, 1);
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"ERROR: Can't Overwrite the Device"});
    EXPECT_TRUE(editor.IsModified());
}

TEST_F(GlobalEditorTest, ReplyInTheLastPassStillCounts) {
    Connect(SimModel::Brontisel);
    CDialogEditGlbModel editor(Dev(), 0, {}, ui_);
    // A reply in pass 50, the last of the fifty, still ends the write with kOk.
    ReplyInPass(50);
    EXPECT_EQ(editor.OnWriteToDevice(), EditorEnd::kOk);
}

TEST_F(GlobalEditorTest, StaleChangedFlagIsNoWriteConfirmation) {
    Connect(SimModel::Brontisel);
    CDialogEditGlbModel editor(Dev(), 0, {}, ui_);
    editor.OnDevDescUpdatedProgram();
    // The flag is set before the write starts. With no reply scheduled, the write still times out
    // and reports the error.
    Dev().SetChanged();  // left over from an earlier exchange
    EXPECT_EQ(editor.OnWriteToDevice(), EditorEnd::kStayOpen);
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"ERROR: Can't Overwrite the Device"});
    EXPECT_TRUE(editor.IsModified());
}

// A device model that refuses to send the global it hands out.
class RefusingDevice final : public MDevDesc {
public:
    RefusingDevice(MDevConfig& owner, MDevDescProgram& global) : MDevDesc(owner), global_(global) {}
    MDevDescProgram* GetGlobalCopy(int) override { return &global_; }
    // Refuses every send with kBadIndex, while still handing out a real global to edit.
    int SendGlobal(int) override { return kBadIndex; }

private:
    MDevDescProgram& global_;
};

// A refused send is reported at once: nothing is awaited, and a changed flag
// left over from an earlier exchange confirms nothing.
TEST_F(GlobalEditorTest, RefusedSendIsReportedAndAwaitsNothing) {
    Connect(SimModel::Brontisel);
    // The device shares the rig's configuration and the connected device's global 0.
    RefusingDevice device(rig_->Config(), *Dev().GetGlobalCopy(0));
    CDialogEditGlbModel editor(device, 0, {}, ui_);
    editor.OnDevDescUpdatedProgram();
    device.SetChanged();
    EXPECT_EQ(editor.OnWriteToDevice(), EditorEnd::kStayOpen);
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"ERROR: Can't Overwrite the Device"});
    // No progress window was opened, so the refusal was reported before any wait began.
    EXPECT_TRUE(ui_.progressCaptions.empty());
    EXPECT_TRUE(editor.IsModified());
}

TEST_F(GlobalEditorTest, DeclinedConfirmationSendsNothing) {
    Connect(SimModel::Brontisel);
    CDialogEditGlbModel editor(Dev(), 0, {}, ui_);
    // The confirmation is answered No.
    ui_.confirmAnswer = false;
    rig_->Settle();
    // The wire is settled before and after the attempt, so any message the write sent would show
    // up in the synth's count.
    const auto before = rig_->Synth().Received().size();
    EXPECT_EQ(editor.OnWriteToDevice(), EditorEnd::kStayOpen);
    rig_->Settle();
    EXPECT_EQ(rig_->Synth().Received().size(), before);
    EXPECT_TRUE(ui_.progressCaptions.empty());
}

TEST_F(GlobalEditorTest, WrittenFileStaysOpenAndModified) {
    Connect(SimModel::Brontisel);
    CDialogEditGlbModel editor(Dev(), -1, GlobalFile("w.glb"), ui_);
    editor.OnDevDescUpdatedProgram();
    ReplyInPass(2);
    // A file editor that writes to the device stays open and stays modified, with Save still
    // enabled. Writing to the device is not saving the file.
    EXPECT_EQ(editor.OnWriteToDevice(), EditorEnd::kStayOpen);
    EXPECT_TRUE(ui_.shown.empty());
    EXPECT_TRUE(editor.IsModified());
    EXPECT_TRUE(editor.IsSaveEnabled());
}

TEST_F(GlobalEditorTest, SaveWritesTheWorkingGlobalAndEndsWithOk) {
    Connect(SimModel::Brontisel);
    const auto path = GlobalFile("s.glb");
    CDialogEditGlbModel editor(Dev(), -1, path, ui_);
    editor.Global()->SetParam(P::kMasterTranspose, -5, 1);
    editor.OnDevDescUpdatedProgram();
    // Saving clears Modified and disables Save again.
    EXPECT_EQ(editor.OnSaveToFile(), EditorEnd::kOk);
    EXPECT_FALSE(editor.IsModified());
    EXPECT_FALSE(editor.IsSaveEnabled());
    // Read back through the device: the file holds the edit.
    editor.Global()->SetParam(P::kMasterTranspose, 0, 1);
    ASSERT_NE(Dev().LoadGlobalFileToEdit(path), nullptr);
    EXPECT_EQ(editor.Global()->GetParam(P::kMasterTranspose), -5);
}

TEST_F(GlobalEditorTest, SaveFailureKeepsTheEditorOpenAndModified) {
    Connect(SimModel::Brontisel);
    const auto path = GlobalFile("f.glb");
    CDialogEditGlbModel editor(Dev(), -1, path, ui_);
    editor.OnDevDescUpdatedProgram();
    std::filesystem::remove(path);
    // A folder now stands where the file was, so the file cannot be overwritten and the save
    // fails.
    std::filesystem::create_directory(path);  // a folder in the file's place
    EXPECT_EQ(editor.OnSaveToFile(), EditorEnd::kStayOpen);
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"ERROR: Can't Overwrite the File"});
    EXPECT_TRUE(editor.IsModified());
    EXPECT_TRUE(editor.IsSaveEnabled());
}

TEST_F(GlobalEditorTest, CloseWithoutChangesAsksNothing) {
    Connect(SimModel::Brontisel);
    CDialogEditGlbModel editor(Dev(), 0, {}, ui_);
    // An unmodified editor closes with kCancel and shows nothing.
    EXPECT_EQ(editor.OnClose(), EditorEnd::kCancel);
    EXPECT_TRUE(ui_.shown.empty());
}

TEST_F(GlobalEditorTest, CloseQuestionsWithEachAnswer) {
    struct Case {
        bool file;
        VelkAnswer answer;
        bool actionSucceeds;
        EditorEnd end;
        bool modifiedAfter;
    };
    // clang-format off
    const Case cases[] = {
        {false, VelkAnswer::kYes, true, EditorEnd::kOk, false},
        {false, VelkAnswer::kYes, false, EditorEnd::kStayOpen, true},
        {false, VelkAnswer::kNo, true, EditorEnd::kCancel, true},
        {false, VelkAnswer::kCancel, true, EditorEnd::kStayOpen, true},
        {true, VelkAnswer::kYes, true, EditorEnd::kOk, false},
        {true, VelkAnswer::kYes, false, EditorEnd::kStayOpen, true},
        {true, VelkAnswer::kNo, true, EditorEnd::kCancel, true},
        {true, VelkAnswer::kCancel, true, EditorEnd::kStayOpen, true},
    };
    // clang-format on
    Connect(SimModel::Brontisel);
    // n numbers both the trace and the file names, so each case writes its own file.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // Each case gets a fresh ui with its single scripted answer. The pump hook is installed on
        // that ui, not on ui_.
        ScriptedUiServices ui;
        ui.answers = {c.answer};
        // For a device case, success means a reply in pass 1. For a file case, success depends on
        // whether the folder swap below replaces the file.
        ReplyInPass(c.actionSucceeds ? 1 : kNever, ui);
        const auto path = GlobalFile(("c" + std::to_string(n++) + ".glb").c_str());
        // The file is written in every case, but device cases open with index 0 and an empty path.
        CDialogEditGlbModel editor(Dev(), c.file ? -1 : 0, c.file ? path : std::filesystem::path(), ui);
        editor.OnDevDescUpdatedProgram();
        if (c.file && !c.actionSucceeds) {
            std::filesystem::remove(path);
            std::filesystem::create_directory(path);
        }
        EXPECT_EQ(editor.OnClose(), c.end);
        ASSERT_FALSE(ui.shown.empty());
        EXPECT_EQ(ui.shown[0].kind, ScriptedUiServices::Kind::kYesNoCancel);
        EXPECT_EQ(ui.shown[0].icon, VelkIcon::kNone) << "the close questions carry no icon";
        EXPECT_EQ(ui.shown[0].text, c.file ? "Save Changes to File Before Closing ?"
                                           : "Write Changes to Device Before Closing ?");
        // A failed write or save adds a second message, the error, after the question.
        EXPECT_EQ(ui.shown.size(), c.actionSucceeds ? 1u : 2u);
        EXPECT_EQ(editor.IsModified(), c.modifiedAfter);
    }
}

}  // namespace
