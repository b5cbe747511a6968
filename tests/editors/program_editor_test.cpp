// The Program Editor's logic on the simulated synth: tabs per voice mode,
// the live commit, saving, writing, the questions on Close, the synth's
// arpeggiator reports, and the faults it must not have.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "device/MDevProgramParamId.h"
#include "editors/ProgramEditorLayout.h"
#include "tests/device/DevNoticeTarget.h"
#include "tests/editors/ProgramEditorRig.h"
#include "tests/support/TempDir.h"

using namespace std::chrono_literals;
using namespace prgtest;
namespace Id = MDevProgramParamId;
using Kind = velktest::ScriptedUiServices::Kind;

namespace {

// Copies each tab's label, in the span's order, so a whole tab set can be compared with a plain
// list of strings.
std::vector<std::string> LabelsOf(std::span<const PrgTab> tabs) {
    std::vector<std::string> labels;
    for (const PrgTab& t : tabs) labels.emplace_back(t.label);
    return labels;
}

// In a folder of this process's own.
std::filesystem::path TempFile(const std::string& name) {
    // The static folder is made on the first call and shared by every later call in the process,
    // so files left by one test are still there for the next; callers pass distinct names, mostly
    // built from the test or case name.
    static const velktest::TempDir dir;
    return dir / name;
}

// A program file of slot 3 on the rig's device.
std::filesystem::path ProgramFile(EditorRig& rig, const std::string& name) {
    // Saves slot 3 of the rig's device model to the file. A failed save is recorded by the EXPECT,
    // but the path is still returned, so the caller goes on with a file that may not exist.
    const auto path = TempFile(name);
    EXPECT_EQ(rig.Dev().Dev().SaveProgramFile(3, path), 0);
    return path;
}

// The error boxes are compared as whole strings, so any change of wording in the editor shows up
// as a failure against these.
const std::string kCantOverwriteDevice = "ERROR: Can't Overwrite the Device";
const std::string kCantOverwriteFile = "ERROR: Can't Overwrite the File";

// --- tabs ------------------------------------------------------------------

TEST(ProgramEditorTabs, EachVoiceModeItemHasItsTabSet) {
    using L = std::vector<std::string>;
    // Item 1 gives two timbre tabs and item 2 a Vocoder tab in place of the timbres. Item -1, no
    // list item chosen, keeps only the two tabs every mode shares.
    EXPECT_EQ(LabelsOf(TabSetOfItem(0)), (L{"Timbre 1", "Effect", "Arpeggio"}));
    EXPECT_EQ(LabelsOf(TabSetOfItem(1)), (L{"Timbre 1", "Timbre 2", "Effect", "Arpeggio"}));
    EXPECT_EQ(LabelsOf(TabSetOfItem(2)), (L{"Vocoder", "Effect", "Arpeggio"}));
    EXPECT_EQ(LabelsOf(TabSetOfItem(-1)), (L{"Effect", "Arpeggio"}));
    EXPECT_EQ(TabSetOfItem(1)[1].kind, PrgPageKind::Timbre2);
    // Both timbre pages use one layout and differ only in the parameter they count from: Timbre 2
    // starts 93 - 28 = 65 parameters after Timbre 1.
    EXPECT_EQ(PageParamBase(PrgPageKind::Timbre1), 28);
    EXPECT_EQ(PageParamBase(PrgPageKind::Timbre2), 93);
}

TEST(ProgramEditorTabs, StoredVoiceModesOutsideTheListShowSingle) {
    // Stored 0, 2 and 3 select items 0, 1 and 2. Stored 1, 4, -1 and 255 match no item and fall
    // back to item 0. The reverse map below turns items 0, 1 and 2 back into 0, 2 and 3, so item 0
    // would write 0, never a stored 1.
    const std::pair<int32_t, int> cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 0}, {-1, 0}, {255, 0}};
    for (const auto& [stored, item] : cases) EXPECT_EQ(SelectVoiceMode(stored), item) << stored;
    EXPECT_EQ(VoiceModeOfItem(0), 0);
    EXPECT_EQ(VoiceModeOfItem(1), 2);
    EXPECT_EQ(VoiceModeOfItem(2), 3);
}

TEST(ProgramEditor, StoredVoiceModeOneShowsSingleAndStaysStored) {
    EditorRig rig;
    // Slot 4 is given stored mode 1, which no list item stands for, before the editor opens.
    rig.Dev().Dev().GetProgram(4)->SetParam(Id::kVoiceMode, 1, 0);
    CDialogEditPrgModel& editor = rig.Open(4);
    // Mode 1 shows item 0's tabs, but only the view changes: the stored 1 stays, the editor is not
    // modified and no commit timer is started.
    EXPECT_EQ(editor.VoiceModeItem(), 0);
    EXPECT_EQ(rig.view.labels, (std::vector<std::string>{"Timbre 1", "Effect", "Arpeggio"}));
    EXPECT_EQ(rig.view.page, PrgPageKind::Timbre1);
    EXPECT_EQ(editor.Program()->GetParam(Id::kVoiceMode), 1);
    EXPECT_FALSE(editor.IsModified());
    EXPECT_EQ(rig.Timer().starts, 0);
}

// Each row opens slot 0 in fromItem's mode, shows tab shownTab, then switches to toItem.
// selectedAfter is the index the shown kind has in the new tab set, or 0 when the kind is gone.
// Example: Layer's Effect sits at index 2 of four tabs, and Single's set (Timbre 1, Effect,
// Arpeggio) puts it at index 1.
struct RebuildCase {
    const char* name;
    int fromItem;
    int shownTab;
    int toItem;
    int selectedAfter;
    PrgPageKind kindAfter;
};

// clang-format off
const RebuildCase kRebuildCases[] = {
    {"LayerTimbre2ToSingleShowsTimbre1", 1, 1, 0, 0, PrgPageKind::Timbre1},
    {"LayerEffectToSingleKeepsEffectAtItsNewIndex", 1, 2, 0, 1, PrgPageKind::Effect},
    {"SingleArpeggioToLayerKeepsArpeggio", 0, 2, 1, 3, PrgPageKind::Arpeggio},
    {"LayerTimbre1ToVocoderShowsVocoder", 1, 0, 2, 0, PrgPageKind::Vocoder},
    {"VocoderEffectToLayerKeepsEffect", 2, 1, 1, 2, PrgPageKind::Effect},
};
// clang-format on

class ProgramEditorRebuild : public ::testing::TestWithParam<RebuildCase> {};

// A voice mode change writes the new mode into the program, marks it modified and arms the live
// commit. It also rebuilds the shown page, which pagesShown counts, even when the page kind
// survives the change.
TEST_P(ProgramEditorRebuild, VoiceModeChangeSelectsTheTabOfTheShownKind) {
    const RebuildCase& c = GetParam();
    EditorRig rig;
    // The mode is stored before opening so that the editor starts in fromItem's tab set.
    rig.Dev().Dev().GetProgram(0)->SetParam(Id::kVoiceMode, VoiceModeOfItem(c.fromItem), 0);
    CDialogEditPrgModel& editor = rig.Open(0);
    // The page count is read after the tab switch, so only the rebuild done by the mode change is
    // measured.
    editor.OnSelChangeTab(c.shownTab);
    const int shownBefore = rig.view.pagesShown;

    editor.OnVoiceModeChange(c.toItem);

    EXPECT_EQ(editor.CurrentTab(), c.selectedAfter);
    EXPECT_EQ(rig.view.selected, c.selectedAfter);
    EXPECT_EQ(rig.view.page, c.kindAfter);
    // Rebuilt from the program even when the kind stayed.
    EXPECT_EQ(rig.view.pagesShown, shownBefore + 1);
    EXPECT_EQ(editor.Program()->GetParam(Id::kVoiceMode), VoiceModeOfItem(c.toItem));
    EXPECT_TRUE(editor.IsModified());
    EXPECT_TRUE(editor.IsCommitPending());
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramEditorRebuild, ::testing::ValuesIn(kRebuildCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Going from item 0 to item 1 while the Arpeggio page is shown passes the page the stored mode 2,
// which VoiceModeOfItem(1) gives, not the item index 1.
TEST(ProgramEditor, VoiceModeChangeOnTheArpeggioPageTellsItTheMode) {
    EditorRig rig;
    CDialogEditPrgModel& editor = rig.Open(0);
    editor.OnSelChangeTab(2);
    ASSERT_EQ(editor.ShownKind(), PrgPageKind::Arpeggio);
    editor.OnVoiceModeChange(1);
    EXPECT_EQ(rig.view.arpeggio.calls.back(), (std::pair<std::string, int>{"SetVoiceMode", 2}));
}

// Tab 0 is already shown, and -1 and 7 lie outside slot 0's three tabs, so none of these calls may
// build a page.
TEST(ProgramEditor, SelectingTheShownTabAgainRebuildsNothing) {
    EditorRig rig;
    CDialogEditPrgModel& editor = rig.Open(0);
    const int shown = rig.view.pagesShown;
    editor.OnSelChangeTab(0);
    editor.OnSelChangeTab(-1);
    editor.OnSelChangeTab(7);
    EXPECT_EQ(rig.view.pagesShown, shown);
}

// --- live commit -----------------------------------------------------------

TEST(ProgramEditor, TenChangesWithin300MsGiveOneCommit500MsAfterTheLast) {
    EditorRig rig;
    rig.Open(0);
    // NewDumps returns the dumps sent since its last call, so this first call only clears the
    // count left by opening the editor.
    rig.NewDumps();
    for (int i = 0; i < 10; ++i) {
        // Parameter 38 is Timbre 1's base 28 plus 10. The changes fall at 0, 33, ..., 297 ms, and
        // each one restarts the 500 ms wait, so nothing goes out during the loop.
        rig.Turn(28 + 10, 10 + i);
        rig.ui.Advance(33ms);
    }
    // The loop ends with one more 33 ms step after the tenth change, so subtracting it gives the
    // time of that last change.
    const auto last = rig.ui.Elapsed() - 33ms;
    EXPECT_EQ(rig.NewDumps(), 0);
    // 2000 ms is far past the due time: exactly one firing, at the last change plus 500 ms, proves
    // the earlier nine never fired.
    rig.ui.Advance(2000ms);

    ASSERT_EQ(rig.Timer().fired.size(), 1u);
    EXPECT_EQ(rig.Timer().fired[0], last + 500ms);
    EXPECT_EQ(rig.NewDumps(), 1);
}

TEST(ProgramEditor, CommitSendsTheEditedValueToTheSynth) {
    EditorRig rig;
    CDialogEditPrgModel& editor = rig.Open(0);
    // A name change alone arms no commit, so the tempo turn is what arms it. The dump still
    // carries the whole edited program, and the new name shows in the edit buffer's first 6 bytes.
    editor.OnNameChange("Edited");
    rig.Turn(Id::kArpTempo, 150);
    rig.ui.Advance(500ms);
    EXPECT_EQ(rig.NewDumps(), 1);
    const SimProgramRecord buffer = rig.Synth().EditBuffer();
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 6), "Edited");
}

TEST(ProgramEditor, ClosingWithAPendingCommitSendsNothing) {
    EditorRig rig;
    CDialogEditPrgModel& editor = rig.Open(0);
    rig.NewDumps();
    // The commit is armed, and the close comes 200 ms later, still inside its 500 ms wait.
    rig.Turn(Id::kArpTempo, 150);
    rig.ui.Advance(200ms);
    rig.ui.answers = {VelkAnswer::kNo};
    editor.OnClose();
    ASSERT_EQ(rig.view.ended, EditorEnd::kCancel);
    // OnDestroy must drop the armed timer: 2000 ms later the timer has not fired and no dump has
    // left.
    editor.OnDestroy();
    rig.ui.Advance(2000ms);
    EXPECT_TRUE(rig.Timer().fired.empty());
    EXPECT_EQ(rig.NewDumps(), 0);
}

// --- close questions -------------------------------------------------------

struct CloseCase {
    // The case fields are: whether the program comes from a file, whether it was edited before
    // Close, the answer given, the question expected, the end expected (empty when the editor
    // stays open) and whether a device write happened.
    const char* name;
    bool file;
    bool modified;
    VelkAnswer answer;
    const char* question;  // nullptr: none asked
    std::optional<EditorEnd> ended;
    bool wrote;
};

// Unmodified editors end at once without a question. A modified device program is asked about a
// write and a modified file program about a save. Yes ends Ok, No ends Cancel, and Cancel leaves
// the editor open. Only the device Yes writes to the device.
const CloseCase kCloseCases[] = {
    {"UnmodifiedDeviceEndsAtOnce", false, false, VelkAnswer::kYes, nullptr, EditorEnd::kCancel, false},
    {"UnmodifiedFileEndsAtOnce", true, false, VelkAnswer::kYes, nullptr, EditorEnd::kCancel, false},
    {"DeviceYesWritesAndEndsOk", false, true, VelkAnswer::kYes, "Write Changes to Device Before Closing ?",
     EditorEnd::kOk, true},
    {"DeviceNoEndsCancel", false, true, VelkAnswer::kNo, "Write Changes to Device Before Closing ?",
     EditorEnd::kCancel, false},
    {"DeviceCancelStaysOpen", false, true, VelkAnswer::kCancel, "Write Changes to Device Before Closing ?",
     std::nullopt, false},
    {"FileYesSavesAndEndsOk", true, true, VelkAnswer::kYes, "Save Changes to File Before Closing ?",
     EditorEnd::kOk, false},
    {"FileNoEndsCancel", true, true, VelkAnswer::kNo, "Save Changes to File Before Closing ?",
     EditorEnd::kCancel, false},
    {"FileCancelStaysOpen", true, true, VelkAnswer::kCancel, "Save Changes to File Before Closing ?",
     std::nullopt, false},
};

class ProgramEditorClose : public ::testing::TestWithParam<CloseCase> {};

TEST_P(ProgramEditorClose, AsksAndActsOnTheAnswer) {
    const CloseCase& c = GetParam();
    EditorRig rig;
    // File cases save slot 3 to a file named after the case; device cases open slot 6 with an
    // empty path.
    const auto path = c.file ? ProgramFile(rig, std::string(c.name) + ".prg") : std::filesystem::path();
    // Slot -1 makes the editor open the program from the path instead of a device slot.
    CDialogEditPrgModel& editor = rig.Open(c.file ? -1 : 6, path);
    ASSERT_TRUE(editor.HasProgram());
    if (c.modified) editor.OnNameChange("Closing");
    rig.ui.answers = {c.answer};

    editor.OnClose();

    if (c.question) {
        ASSERT_EQ(rig.ui.shown.size(), 1u);
        EXPECT_EQ(rig.ui.shown[0].kind, Kind::kYesNoCancel);
        EXPECT_EQ(rig.ui.shown[0].icon, VelkIcon::kNone) << "the close questions carry no icon";
        EXPECT_EQ(rig.ui.shown[0].text, c.question);
    } else {
        EXPECT_TRUE(rig.ui.shown.empty());
    }
    EXPECT_EQ(rig.view.ended, c.ended);
    // A device write goes through its own confirmation, so one confirmation caption marks that the
    // write happened and none marks that it did not.
    EXPECT_EQ(rig.ui.ConfirmCaptions().size(), c.wrote ? 1u : 0u);
    if (c.wrote) {
        EXPECT_EQ(*rig.Dev().Dev().GetProgramName(6), "Closing");
    }
    // The save is proven from outside: a second rig reopens the file and reads the edited name
    // from it.
    if (c.file && c.answer == VelkAnswer::kYes && c.modified) {
        // The file now holds the edited name.
        EditorRig other;
        CDialogEditPrgModel& reread = other.Open(-1, path);
        EXPECT_EQ(reread.Program()->GetName(), "Closing");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramEditorClose, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramEditor, SaveFailureShowsTheErrorAndStaysOpenModified) {
    EditorRig rig;
    const auto path = ProgramFile(rig, "vanishing.prg");
    CDialogEditPrgModel& editor = rig.Open(-1, path);
    editor.OnNameChange("Gone");
    std::filesystem::remove(path);
    // With the file's path taken by a folder, the save cannot write the file, whatever the
    // process's rights.
    std::filesystem::create_directory(path);  // a folder where the file was: cannot be written

    EXPECT_FALSE(editor.OnSaveToFile());
    EXPECT_EQ(rig.ui.Texts(), std::vector<std::string>{kCantOverwriteFile});
    // The error box carries the application's caption, not the editor's.
    EXPECT_EQ(rig.ui.shown[0].caption, "Brontisel SoundEditor");
    // A failed save leaves everything as it was before: the editor stays open, still modified and
    // with Save enabled, so the save can be tried again.
    EXPECT_FALSE(rig.view.ended);
    EXPECT_TRUE(editor.IsModified());
    EXPECT_TRUE(editor.IsSaveEnabled());
    std::filesystem::remove_all(path);
}

// --- writes ----------------------------------------------------------------

// The write's two exchanges (the dump, then the write request) are answered
// at once: the wait ends at the poll after the first pass at the latest (the
// synth answers on the wire's thread, so a reply may be in before it).
TEST(ProgramEditor, DeviceWriteConfirmedInTheFirstPassEndsOk) {
    EditorRig rig;
    CDialogEditPrgModel& editor = rig.Open(9);
    editor.OnNameChange("Written");

    EXPECT_TRUE(editor.OnWriteToDevice());

    EXPECT_EQ(rig.ui.ConfirmCaptions(), std::vector<std::string>{"Write to Device ?"});
    // The confirmation proposes the slot the editor opened, 9.
    EXPECT_EQ(OfferedSlots(rig.ui), std::vector<int>{9});
    // Pumps count passes of the wait loop: with both replies already in, at most one pass runs.
    EXPECT_LE(rig.ui.pumps, 1) << "both replies came by the first pass";
    // The progress box is shown under this caption during the write and hidden once the write
    // ends.
    EXPECT_EQ(rig.ui.progressCaptions, std::vector<std::string>{"MIDI Transfering ..."});
    EXPECT_FALSE(rig.ui.progressShown);
    EXPECT_EQ(rig.view.ended, EditorEnd::kOk);
    // The device slot now holds the edited program, so nothing is left to write and the editor is
    // no longer modified.
    EXPECT_FALSE(editor.IsModified());
    EXPECT_EQ(*rig.Dev().Dev().GetProgramName(9), "Written");
    // Both the device model's name list and the synth's own slot bytes must show the write; the
    // name fills the record's first 7 bytes.
    const SimProgramRecord slot = rig.Synth().Program(9);
    EXPECT_EQ(std::string(slot.begin(), slot.begin() + 7), "Written");
    EXPECT_TRUE(rig.ui.shown.empty());
}

TEST(ProgramEditor, WriteUnconfirmedAfterTheFiftiethPollFailsWith61204) {
    EditorRig rig;
    // The synth takes the dump but its answer is lost.
    rig.Synth().SetFault(SimReply::LoadCompleted, SimFault().WithSilence());
    CDialogEditPrgModel& editor = rig.Open(9);
    editor.OnNameChange("Lost");
    // Reads the device model's transfer step at the moment the lambda is called.
    const auto step = [&] { return rig.Dev().Dev().GetTransferState().GetStep(); };
    bool awaitedWhileWaiting = true;
    // onPass runs on each pass of the wait loop. The &= keeps false once any pass found a step
    // other than AwaitLoad.
    rig.onPass = [&](int) { awaitedWhileWaiting &= step() == MDevTransferState::Step::AwaitLoad; };

    EXPECT_FALSE(editor.OnWriteToDevice());

    // The wait gives up after its fiftieth poll. The 50 passes account for 5000 ms of simulated
    // time.
    EXPECT_EQ(rig.ui.pumps, 50);
    EXPECT_EQ(rig.ui.Elapsed(), 5000ms);
    EXPECT_TRUE(awaitedWhileWaiting);
    EXPECT_EQ(step(), MDevTransferState::Step::Idle) << "the time-out cancels the transfer";
    EXPECT_EQ(rig.ui.Texts(), std::vector<std::string>{kCantOverwriteDevice});
    EXPECT_FALSE(rig.view.ended);
    EXPECT_TRUE(editor.IsModified());
    EXPECT_FALSE(rig.ui.progressShown);
}

TEST(ProgramEditor, FileProgramWrittenToASlotStaysOpenAndModified) {
    EditorRig rig;
    const auto path = ProgramFile(rig, "towrite.prg");
    CDialogEditPrgModel& editor = rig.Open(-1, path);
    editor.OnNameChange("FromFile");
    // A file program has no slot of its own, so the confirmation offers -1, and the rig's answer
    // picks slot 12.
    rig.ui.confirmSlot = 12;

    // Writing a file program to a slot leaves it open and modified, since its file is still
    // unsaved, and Save stays enabled.
    EXPECT_TRUE(editor.OnWriteToDevice());

    EXPECT_EQ(OfferedSlots(rig.ui), std::vector<int>{-1});
    EXPECT_FALSE(rig.view.ended);
    EXPECT_TRUE(editor.IsModified());
    EXPECT_TRUE(editor.IsSaveEnabled());
    EXPECT_EQ(*rig.Dev().Dev().GetProgramName(12), "FromFile");
}

TEST(ProgramEditor, WriteRefusedInTheConfirmationSendsNothing) {
    EditorRig rig;
    CDialogEditPrgModel& editor = rig.Open(9);
    editor.OnNameChange("Kept");
    rig.NewDumps();
    // The confirmation is refused: no dump is sent, and no progress box is shown or captioned.
    rig.ui.confirmAnswer = false;
    EXPECT_FALSE(editor.OnWriteToDevice());
    EXPECT_EQ(rig.NewDumps(), 0);
    EXPECT_FALSE(rig.ui.progressShown);
    EXPECT_TRUE(rig.ui.progressCaptions.empty());
    EXPECT_FALSE(rig.view.ended);
}

// --- faults ----------------------------------------------------------------

TEST(ProgramEditorFaults, CommitTimerFiringInsideTheWriteSendsNoSecondDump) {
    EditorRig rig;
    CDialogEditPrgModel& editor = rig.Open(9);
    rig.NewDumps();
    // The turn arms a commit, due 500 ms later, just before the write starts.
    rig.Turn(Id::kArpTempo, 150);
    // The synth's answer to the dump comes 600 ms late: the device model
    // has it at the 8th poll; the pending commit would fall due in the 5th
    // pass.
    rig.Synth().SetFault(SimReply::LoadCompleted, SimFault().WithLate(600ms));

    EXPECT_TRUE(editor.OnWriteToDevice());

    // Seven passes run before the late answer is in. The commit that fell due meanwhile has not
    // fired, and the synth got one dump and one write request.
    EXPECT_EQ(rig.ui.pumps, 7);
    EXPECT_TRUE(rig.Timer().fired.empty());
    EXPECT_EQ(rig.NewDumps(), 1);  // the write's own dump only
    EXPECT_EQ(CountFunction(rig.Synth(), kWriteRequest), 1);
    // The first byte of slot 9 matches the edit buffer, so the slot holds what was sent.
    EXPECT_EQ(rig.Synth().Program(9)[0], rig.Synth().EditBuffer()[0]);
}

TEST(ProgramEditorFaults, ChangeNoticedDuringAWriteIsCommittedAfterIt) {
    EditorRig rig;
    const auto path = ProgramFile(rig, "during.prg");
    CDialogEditPrgModel& editor = rig.Open(-1, path);
    rig.NewDumps();
    // A change in the first pass; the synth's answer reaches the device
    // model at the third poll.
    rig.onPass = [&](int pass) {
        // The change comes during the write's wait, after the write's dump has already left.
        if (pass == 1) rig.Turn(Id::kArpTempo, 99);
    };
    rig.Synth().SetFault(SimReply::LoadCompleted, SimFault().WithLate(100ms));
    EXPECT_TRUE(editor.OnWriteToDevice());
    // This is the write's own dump; the change made during the wait is not in it, so a commit
    // stays pending.
    EXPECT_EQ(rig.NewDumps(), 1);
    EXPECT_TRUE(editor.IsCommitPending());
    rig.ui.Advance(500ms);
    // The pending commit goes out once its 500 ms pass.
    EXPECT_EQ(rig.NewDumps(), 1);
}

// The Close question is a modal box, and time passes while it is up: the
// live commit that was pending must not go out meanwhile. The answer decides
// what reaches the synth: No nothing, Yes the write's own dump, Cancel (the
// user keeps editing) the commit afterwards.
TEST(ProgramEditorFaults, NoCommitGoesOutWhileTheCloseQuestionIsUp) {
    // Each row gives the answer, the expected end and the dumps expected after the answer.
    const struct {
        VelkAnswer answer;
        std::optional<EditorEnd> ended;
        int dumpsAfter;
        // clang-format off
        } cases[] = {
            {VelkAnswer::kNo, EditorEnd::kCancel, 0},
            {VelkAnswer::kYes, EditorEnd::kOk, 1},
            {VelkAnswer::kCancel, std::nullopt, 1},
        };
    // clang-format on
    for (const auto& c : cases) {
        // The trace labels failures with the answer's number, since the same assertions repeat for
        // each row.
        SCOPED_TRACE(static_cast<int>(c.answer));
        EditorRig rig;
        CDialogEditPrgModel& editor = rig.Open(5);
        rig.NewDumps();
        rig.Turn(Id::kArpTempo, 150);
        // The commit was armed 200 ms ago, so 300 ms of its wait remain.
        rig.ui.Advance(200ms);
        int whileUp = -1;
        // whileAsked runs while the question is up. 1000 ms passes there, well past the commit's
        // due time, and the dumps counted then must be 0.
        rig.ui.whileAsked = [&] {
            rig.ui.Advance(1000ms);
            whileUp = rig.NewDumps();
        };
        rig.ui.answers = {c.answer};

        editor.OnClose();

        EXPECT_EQ(whileUp, 0);
        EXPECT_EQ(rig.view.ended, c.ended);
        // OnDestroy is called only when the editor ended, as a closed dialog would call it. Cancel
        // keeps the editor open, and its held-back commit goes out in the next 1000 ms.
        if (rig.view.ended) editor.OnDestroy();
        rig.ui.Advance(1000ms);
        EXPECT_EQ(rig.NewDumps(), c.dumpsAfter);
        // After any answer no commit is left pending: it is dropped on No, carried by the write on
        // Yes and sent on Cancel.
        EXPECT_FALSE(editor.IsCommitPending());
    }
}

// A change noticed while the Close question is up arms no commit then: kept
// open, the editor commits it 500 ms after the answer, not after the change.
TEST(ProgramEditorFaults, ChangeWhileTheCloseQuestionIsUpIsCommittedAfterTheAnswer) {
    EditorRig rig;
    CDialogEditPrgModel& editor = rig.Open(5);
    // The name edit makes the editor modified, so Close asks its question.
    editor.OnNameChange("Closing");
    rig.NewDumps();
    int whileUp = -1;
    rig.ui.whileAsked = [&] {
        rig.Turn(Id::kArpTempo, 150);
        rig.ui.Advance(300ms);
        whileUp = rig.NewDumps();
    };
    rig.ui.answers = {VelkAnswer::kCancel};

    editor.OnClose();

    EXPECT_EQ(whileUp, 0);
    EXPECT_FALSE(rig.view.ended);
    // The commit is counted from the answer: nothing at 499 ms and one dump at 500 ms. Counted
    // from the change, it would have gone out 200 ms after the answer.
    rig.ui.Advance(499ms);
    EXPECT_EQ(rig.NewDumps(), 0);
    rig.ui.Advance(1ms);
    EXPECT_EQ(rig.NewDumps(), 1);
}

TEST(ProgramEditorFaults, StaleChangedFlagIsNoWriteConfirmation) {
    EditorRig rig;
    rig.Synth().SetFault(SimReply::LoadCompleted, SimFault().WithSilence());
    CDialogEditPrgModel& editor = rig.Open(9);
    editor.OnNameChange("Stale");
    // Left over from an earlier exchange.
    rig.Dev().Dev().SetChanged();

    EXPECT_FALSE(editor.OnWriteToDevice());

    EXPECT_EQ(rig.ui.Texts(), std::vector<std::string>{kCantOverwriteDevice});
    EXPECT_FALSE(rig.view.ended);
    EXPECT_TRUE(editor.IsModified());
    // The slot's name in the device model was not replaced.
    EXPECT_NE(*rig.Dev().Dev().GetProgramName(9), "Stale");
}

TEST(ProgramEditorFaults, FileThatDidNotLoadDoesNotOpen) {
    EditorRig rig;
    const auto missing = TempFile("missing.prg");
    std::filesystem::remove(missing);
    const auto notMidi = TempFile("not-midi.prg");
    // A plain text file, which fails to load as a program.
    std::ofstream(notMidi) << "not a MIDI file";
    // A global file under a program's name: read, but no program in it.
    const auto global = TempFile("global.prg");
    // SaveGlobalFile returns 0 on success, like SaveProgramFile.
    ASSERT_EQ(rig.Dev().Dev().SaveGlobalFile(0, global), 0);

    // None of these loads: the editor has no program and its Init fails with the file error. It is
    // not registered for notices, and both save and write refuse without sending anything.
    for (const auto& path : {missing, notMidi, global}) {
        rig.NewDumps();
        CDialogEditPrgModel& editor = rig.Open(-1, path);
        EXPECT_FALSE(editor.HasProgram()) << path;
        EXPECT_FALSE(editor.Init(rig.view)) << path;
        EXPECT_EQ(editor.OpenError(), "ERROR: Can't Open the File");
        EXPECT_FALSE(editor.IsRegistered());
        EXPECT_FALSE(editor.OnSaveToFile());
        EXPECT_FALSE(editor.OnWriteToDevice());
        EXPECT_EQ(rig.NewDumps(), 0) << path;
    }
    // No tab set ever reached the view, and no write confirmation was ever shown.
    EXPECT_TRUE(rig.view.labels.empty());
    EXPECT_TRUE(rig.ui.ConfirmCaptions().empty());
    // The global file was not saved over either.
    EXPECT_TRUE(std::filesystem::exists(global));
}

TEST(ProgramEditorFaults, SlotOutsideTheModelOpensNothing) {
    EditorRig rig;
    // Slot 128 is outside the model, so the editor opens nothing and its caption names no slot.
    CDialogEditPrgModel& editor = rig.Open(128);
    EXPECT_FALSE(editor.HasProgram());
    EXPECT_EQ(editor.OpenError(), "ERROR: Can't Open the Program");
    EXPECT_EQ(editor.Caption(), "Program Editor");
}

// Only bytes from space to tilde are kept, up to 12 of them. In the third case the three leading
// non-ASCII bytes are dropped before the count, so the 13 letters are cut to 12. In the fifth case
// byte 0x7F is dropped while space and tilde, the two ends of the range, stay.
TEST(ProgramEditorFaults, NameEditKeepsTwelvePrintableAsciiCharacters) {
    // clang-format off
    const std::pair<std::string, std::string> cases[] = {
        {"ABCDEFGHIJKLMN", "ABCDEFGHIJKL"},
        {"Gr\xC3\xBC\xC3\x9F" "e", "Gre"},                     // no byte of a UTF-8 sequence kept
        {"\xE2\x82\xAC" "ABCDEFGHIJKLM", "ABCDEFGHIJKL"},      // the cut counts characters kept
        {"tab\there\nx", "tabherex"},
        {" ~ \x7F", " ~ "},
        {"", ""},
    };
    // clang-format on
    for (const auto& [typed, kept] : cases) EXPECT_EQ(FilterProgramName(typed), kept) << typed;

    // The same edit is tried on a device slot and on a file program; only the file enables Save.
    for (const bool file : {false, true}) {
        EditorRig rig;
        const auto path = file ? ProgramFile(rig, "name.prg") : std::filesystem::path();
        CDialogEditPrgModel& editor = rig.Open(file ? -1 : 2, path);
        // OnNameChange returns the filtered name, and the program stores that filtered name, not
        // what was typed.
        EXPECT_EQ(editor.OnNameChange("Fourteen chars"), "Fourteen cha");
        EXPECT_EQ(editor.Program()->GetName(), "Fourteen cha");
        EXPECT_TRUE(editor.IsModified());
        EXPECT_EQ(editor.IsSaveEnabled(), file);
        EXPECT_EQ(rig.Timer().starts, 0);  // a name change arms no commit
    }
}

TEST(ProgramEditorFaults, ProgramChangedOnlyFromTheSynthEnablesSaveForAFile) {
    EditorRig rig;
    const auto path = ProgramFile(rig, "fromsynth.prg");
    CDialogEditPrgModel& editor = rig.Open(-1, path);
    editor.OnSelChangeTab(2);
    ASSERT_EQ(editor.ShownKind(), PrgPageKind::Arpeggio);
    rig.NewDumps();

    // The synth sends the arpeggiator's on/off NRPN while the Arpeggio page is shown.
    rig.Synth().SendNrpn(0x02, 127);  // arpeggiator on
    // Settle lets the device model take the message, then RunPosted runs what it posted to the
    // windows.
    rig.Dev().Settle();
    rig.RunPosted();

    EXPECT_EQ(rig.view.arpeggio.calls, (std::vector<std::pair<std::string, int>>{{"ShowArpOnOff", 1}}));
    EXPECT_EQ(editor.Program()->GetParam(Id::kArpOnOff), 1);
    // A value from the synth modifies the program and, for a file, enables Save in the editor and
    // the view. It arms no commit, so nothing is echoed back: no dump in the next 1000 ms.
    EXPECT_TRUE(editor.IsModified());
    EXPECT_TRUE(editor.IsSaveEnabled());
    EXPECT_EQ(rig.view.saveEnabled, true);
    EXPECT_EQ(rig.Timer().starts, 0);
    rig.ui.Advance(1000ms);
    EXPECT_EQ(rig.NewDumps(), 0);
}

// --- notices ---------------------------------------------------------------

TEST(ProgramEditor, ArpeggiatorReportsReachOnlyTheShownArpeggioPage) {
    EditorRig rig;
    CDialogEditPrgModel& editor = rig.Open(0);
    const int32_t before = editor.Program()->GetParam(Id::kArpOnOff);
    // The opposite of the current on/off value is sent. With Timbre 1 shown, the program must keep
    // its value and stay unmodified.
    rig.Synth().SendNrpn(0x02, before ? 0 : 127);
    rig.Dev().Settle();
    rig.RunPosted();
    EXPECT_EQ(editor.Program()->GetParam(Id::kArpOnOff), before);
    EXPECT_FALSE(editor.IsModified());

    editor.OnSelChangeTab(2);
    // Each row gives the NRPN number, the value sent, the page call expected, the parameter and
    // the value it stores. For example, value 64 on NRPN 0x0A is stored as gate time 50.
    struct Report {
        int nrpn;
        int value;
        const char* shown;
        int id;
        int stored;
    };
    // clang-format off
    const Report reports[] = {
        {0x04, 64, "ShowLatch", Id::kArpLatch, 1}, {0x07, 107, "ShowType", Id::kArpType, 5},
        {0x03, 3, "ShowRange", Id::kArpRange, 3}, {0x0A, 64, "ShowGate", Id::kArpGateTime, 50},
    };
    // clang-format on
    for (const Report& r : reports) {
        rig.Synth().SendNrpn(static_cast<uint8_t>(r.nrpn), static_cast<uint8_t>(r.value));
        rig.Dev().Settle();
        rig.RunPosted();
        ASSERT_FALSE(rig.view.arpeggio.calls.empty());
        EXPECT_EQ(rig.view.arpeggio.calls.back(), (std::pair<std::string, int>{r.shown, r.stored}));
        EXPECT_EQ(editor.Program()->GetParam(r.id), r.stored);
    }
    EXPECT_TRUE(editor.IsModified());
    // The reports modified the device program, but Save stays disabled for it.
    EXPECT_FALSE(editor.IsSaveEnabled());  // a device program is never saved to a file
}

// A report that came in while the editor was open and is routed after it
// went reaches the other windows only: after OnDestroy, and after the
// editor itself is gone (destroyed without OnDestroy).
TEST(ProgramEditor, NothingReachesTheEditorAfterOnDestroy) {
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "editor destroyed" : "OnDestroy");
        EditorRig rig;
        CDialogEditPrgModel& editor = rig.Open(0);
        editor.OnSelChangeTab(2);
        // A second window registered with the device, to show the report is still routed to
        // others.
        DevNoticeTarget witness;
        rig.Dev().Dev().AddWnd(witness);
        rig.Synth().SendNrpn(0x02, 127);
        // The report is taken in but not yet routed when the editor goes away.
        rig.Dev().Arrive();
        if (gone) {
            rig.CloseEditor();
        } else {
            editor.OnDestroy();
            EXPECT_FALSE(editor.IsRegistered());
            EXPECT_EQ(rig.view.page, std::nullopt);
        }

        rig.Dev().Settle();
        rig.RunPosted();
        EXPECT_EQ(witness.TakePosted(), (std::vector<std::pair<int, int>>{{Id::kArpOnOff, 1}}));
        // A direct change to the device's program copy must reach the witness once and never the
        // editor.
        rig.Dev().Dev().GetProgramCopy(0)->SetParam(Id::kArpTempo, 77, 1);
        EXPECT_EQ(witness.Updated(), 1);
        EXPECT_TRUE(rig.view.arpeggio.calls.empty());
        EXPECT_EQ(rig.Timer().starts, 0);
        if (!gone) {
            EXPECT_FALSE(editor.IsModified());
        }
        // The witness is a local that dies before the rig, so it is taken off the device's list
        // here.
        rig.Dev().Dev().RemoveWnd(witness);
    }
}

// --- caption and layout ----------------------------------------------------

TEST(ProgramEditor, CaptionNamesTheSlotOrTheFile) {
    EditorRig rig(SimModel::BrontiselS);
    // On this model slot 255 is captioned D.88. A file program's caption quotes the full path.
    EXPECT_EQ(rig.Open(255).Caption(), "Program Editor - D.88");
    const auto path = ProgramFile(rig, "caption.prg");
    EXPECT_EQ(rig.Open(-1, path).Caption(), "Program Editor - \"" + path.string() + "\"");
}

TEST(ProgramEditorLayout, TopRowAndTabControlDoNotOverlap) {
    // CheckTable returns the overlaps it finds as text, so an empty list means the table passed.
    EXPECT_EQ(prglayout::CheckTable(), std::vector<std::string>{});
    // The buttons keep the Global Editor's spacing and end 5 units from the right edge.
    const auto* close = prglayout::Find(prglayout::kIdClose);
    const auto* write = prglayout::Find(prglayout::kIdWriteToDevice);
    const auto* save = prglayout::Find(prglayout::kIdSaveToFile);
    ASSERT_TRUE(close && write && save);
    // Close ends 5 units from the dialog's right edge, with 6-unit gaps between Save, Write and
    // Close.
    EXPECT_EQ(close->x + close->w, prglayout::kDialogWidth - 5);
    EXPECT_EQ(close->x - (write->x + write->w), 6);
    EXPECT_EQ(write->x - (save->x + save->w), 6);
    EXPECT_EQ(prglayout::TabControl().y, 20);
}

}  // namespace
