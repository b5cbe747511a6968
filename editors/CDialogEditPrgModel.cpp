/*
 * Carries out the Program Editor's flows. It loads a device program copy or a program file,
 * registers with the device in Init, and builds tabs from the voice mode. It marks itself modified
 * on change notices and arpeggiator reports. Each notice arms a timer that later calls the
 * program's Commit. CommitHold counts holds that defer the commit during a write or a close
 * question, and ReleaseCommit re-arms a deferred commit when the last hold goes. destroyed_ stops
 * every later handler, and ended_ stops re-arming after End.
 */
#include "editors/CDialogEditPrgModel.h"

#include "device/MDevDesc.h"
#include "device/MDevDescProgram.h"
#include "device/MDevProgramParamId.h"
#include "editors/ProgramEditorTexts.h"
#include "resources/VelkCommandIds.h"
#include "resources/VelkStrings.h"
#include "uiservices/CDialogOverwriteModel.h"
#include "uiservices/VelkWaitLoop.h"

namespace {

namespace Id = MDevProgramParamId;

}  // namespace

// Holds the live commit back for its lifetime: a change that would arm it,
// or a commit that falls due, is remembered and armed afresh when the last
// hold goes, if the editor is still open.
class CDialogEditPrgModel::CommitHold {
public:
    // Holds nest: the count only reaches zero, and releases the commit, when the outermost hold is
    // destroyed.
    explicit CommitHold(CDialogEditPrgModel& editor) : editor_(editor) { ++editor_.commitHolds_; }
    ~CommitHold() {
        if (--editor_.commitHolds_ == 0) editor_.ReleaseCommit();
    }
    CommitHold(const CommitHold&) = delete;
    CommitHold& operator=(const CommitHold&) = delete;

private:
    CDialogEditPrgModel& editor_;
};

// The timer's callback captures this, so the timer is created with the model and fires into
// OnTimer. Without a device, program_ stays null and Init fails.
CDialogEditPrgModel::CDialogEditPrgModel(MDevDesc* device, int number, std::filesystem::path path,
                                         VelkUiServices& ui)
    : device_(device), ui_(ui), commitTimer_(ui.CreateTimer([this] { OnTimer(); })) {
    if (number >= 0) {
        number_ = number;
        if (device_) program_ = device_->GetProgramCopy(number);
    } else if (!path.empty()) {
        path_ = std::move(path);
        if (device_) program_ = device_->LoadProgramFileToEdit(path_);
    }
}

// registered_ is set only when device_ is non-null, so dereferencing device_ here is covered.
CDialogEditPrgModel::~CDialogEditPrgModel() {
    if (registered_) device_->RemoveWnd(*this);
}

// An empty path means a device program that could not be copied; otherwise it is a file that could
// not be read.
std::string CDialogEditPrgModel::OpenError() const {
    return path_.empty() ? prgtext::kCantOpenProgram : prgtext::kCantOpenFile;
}

bool CDialogEditPrgModel::Init(ProgramEditorView& view) {
    if (!program_ || destroyed_) return false;
    // view_ is set before EnableSave and RebuildTabs, which both reach the view.
    view_ = &view;
    EnableSave(false);
    currentTab_ = 0;
    if (device_) {
        device_->AddWnd(*this);
        registered_ = true;
    }
    voiceItem_ = SelectVoiceMode(program_->GetParam(Id::kVoiceMode));
    RebuildTabs();
    return true;
}

void CDialogEditPrgModel::OnDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (registered_) device_->RemoveWnd(*this);
    registered_ = false;
    StopCommit();
    commitWanted_ = false;
    if (view_) view_->DestroyPages();
}

std::string CDialogEditPrgModel::Caption() const {
    if (!program_) return velk::text::kProgramEditor;
    std::string caption = velk::text::kProgramEditorPrefix;
    if (IsFile()) return caption + "\"" + path_.string() + "\"";
    if (device_) caption += device_->FormatProgramNumber(number_).value_or("");
    return caption;
}

std::string CDialogEditPrgModel::ShownName() const {
    return program_ ? FilterProgramName(program_->GetName()) : std::string();
}

int CDialogEditPrgModel::VoiceModeItem() const {
    return program_ ? SelectVoiceMode(program_->GetParam(Id::kVoiceMode)) : -1;
}

PrgPageKind CDialogEditPrgModel::KindOfTab(int index) const {
    if (index < 0 || index >= static_cast<int>(Tabs().size())) return PrgPageKind::None;
    return kinds_[static_cast<std::size_t>(index)];
}

void CDialogEditPrgModel::RebuildTabs() {
    // The kind shown before the rebuild is read at the old currentTab_, so TabAfterRebuild can
    // choose the new index from it. In Init, currentTab_ has just been set to 0.
    const PrgPageKind before = kinds_[static_cast<std::size_t>(currentTab_)];
    const std::span<const PrgTab> tabs = Tabs();
    for (std::size_t i = 0; i < tabs.size(); ++i) kinds_[i] = tabs[i].kind;
    currentTab_ = TabAfterRebuild(before, tabs);
    view_->SetTabs(tabs, currentTab_);
    // Shown afresh from the program also when the kind stayed the same.
    ShowPage(currentTab_);
}

void CDialogEditPrgModel::ShowPage(int index) {
    // No bounds check here; both callers pass an index already checked against Tabs() or chosen by
    // TabAfterRebuild.
    view_->ShowPage(index, kinds_[static_cast<std::size_t>(index)]);
}

void CDialogEditPrgModel::OnSelChangeTab(int selected) {
    if (!view_ || destroyed_) return;
    // Picking the tab already shown, or an index outside the tabs, does nothing.
    if (selected < 0 || selected == currentTab_ || selected >= static_cast<int>(Tabs().size())) return;
    currentTab_ = selected;
    ShowPage(selected);
}

void CDialogEditPrgModel::OnVoiceModeChange(int item) {
    if (!view_ || destroyed_) return;
    voiceItem_ = item;
    const int32_t voiceMode = VoiceModeOfItem(item);
    // Announced: the notice arms the commit.
    program_->SetParam(Id::kVoiceMode, voiceMode, 1);
    // Rebuilt after the parameter is stored, because the tabs depend on the new voice mode.
    RebuildTabs();
    if (ShownKind() == PrgPageKind::Arpeggio) {
        if (ArpeggioDisplay* page = view_->ShownArpeggioPage()) page->SetVoiceMode(voiceMode);
    }
}

std::string CDialogEditPrgModel::OnNameChange(std::string_view text) {
    // The filtered name is returned even without a program, so the view can always show what will
    // be kept.
    std::string name = FilterProgramName(text);
    // After OnDestroy, or without a program, nothing is stored.
    if (!program_ || destroyed_) return name;
    if (name != program_->GetName()) {
        // Not announced: the name goes out with the next commit, write or save.
        program_->SetName(name);
        MarkModified();
    }
    return name;
}

void CDialogEditPrgModel::MarkModified() {
    // Save is enabled only for a file; a device program is saved through a write instead.
    modified_ = true;
    EnableSave(IsFile());
}

void CDialogEditPrgModel::EnableSave(bool enabled) {
    saveEnabled_ = enabled;
    if (view_) view_->EnableSaveToFile(enabled);
}

bool CDialogEditPrgModel::OnDevDescUpdatedProgram() {
    // After OnDestroy the notice is still reported as taken, but it changes nothing.
    if (destroyed_) return true;
    MarkModified();
    ArmCommit();
    return true;
}

void CDialogEditPrgModel::ArmCommit() {
    // While held, the change is only remembered, and ReleaseCommit arms it later.
    if (commitHolds_ > 0) {
        commitWanted_ = true;
        return;
    }
    commitPending_ = true;
    commitTimer_->Start(kCommitDelay);
}

void CDialogEditPrgModel::ReleaseCommit() {
    // The flag is cleared before ArmCommit, which could set it again if a new hold had started.
    const bool wanted = commitWanted_;
    commitWanted_ = false;
    if (wanted && !destroyed_ && !ended_) ArmCommit();
}

void CDialogEditPrgModel::StopCommit() {
    if (!commitPending_) return;
    commitTimer_->Stop();
    commitPending_ = false;
}

void CDialogEditPrgModel::OnTimer() {
    // A fire after StopCommit or after OnDestroy does nothing.
    if (!commitPending_ || destroyed_) return;
    StopCommit();
    // A commit that falls due while held becomes wanted instead of being sent.
    if (commitHolds_ > 0) {
        commitWanted_ = true;
        return;
    }
    program_->Commit();
}

bool CDialogEditPrgModel::OnMidiInMsg(int id, int value) {
    // Reports are taken only while the Arpeggio page is shown; otherwise they are reported as
    // taken and ignored.
    if (!view_ || destroyed_ || ShownKind() != PrgPageKind::Arpeggio) return true;
    ArpeggioDisplay* page = view_->ShownArpeggioPage();
    // The switch picks the page's display method for the five parameters it shows; any other id
    // returns before anything is stored.
    void (ArpeggioDisplay::*show)(int) = nullptr;
    switch (id) {
    case Id::kArpOnOff: show = &ArpeggioDisplay::ShowArpOnOff; break;
    case Id::kArpLatch: show = &ArpeggioDisplay::ShowLatch; break;
    case Id::kArpType: show = &ArpeggioDisplay::ShowType; break;
    case Id::kArpRange: show = &ArpeggioDisplay::ShowRange; break;
    case Id::kArpGateTime: show = &ArpeggioDisplay::ShowGate; break;
    default: return true;
    }
    // From the synthesizer: stored unannounced, so nothing is sent back.
    program_->SetParam(id, value, 0);
    // With no page to show it, the value is still stored and the program marked modified.
    if (page) (page->*show)(value);
    MarkModified();
    return true;
}

bool CDialogEditPrgModel::OnSaveToFile() {
    if (!program_ || !device_ || destroyed_) return false;
    // For a file number_ is -1 and path_ the file; a nonzero result is the failure.
    if (device_->SaveProgramFile(number_, path_) != 0) {
        ui_.ShowMessage(velk::LoadVelkString(velk::IDS_CANT_OVERWRITE_FILE), velk::text::kAppTitle,
                        VelkIcon::kNone);
        return false;
    }
    modified_ = false;
    EnableSave(false);
    End(EditorEnd::kOk);
    return true;
}

bool CDialogEditPrgModel::OnWriteToDevice() {
    if (!program_ || !device_ || destroyed_) return false;
    int target = number_;
    // ConfirmWrite may change target through the pointer, so the write goes to the number it
    // returns.
    if (!ui_.ConfirmWrite(velk::text::kWriteToDeviceQuestion, &target, device_,
                          CDialogOverwriteModel::kProgram))
        return false;
    if (!RunWrite(target)) {
        ui_.ShowMessage(velk::LoadVelkString(velk::IDS_CANT_OVERWRITE_DEVICE), velk::text::kAppTitle,
                        VelkIcon::kNone);
        return false;
    }
    // Only a device program ends after a successful write.
    if (number_ >= 0) {
        modified_ = false;
        EnableSave(false);
        End(EditorEnd::kOk);
    }
    // A file's program stays open and modified: the file itself is not saved.
    return true;
}

bool CDialogEditPrgModel::RunWrite(int target) {
    // The write sends the program itself; a commit firing inside the
    // waiting loop would send another dump in the middle of the write
    // exchange: none goes out until it is over.
    StopCommit();
    // The hold is taken after StopCommit, so a notice arriving during the wait is deferred rather
    // than timed. The hold goes when RunWrite returns, before the caller's End.
    CommitHold hold(*this);
    if (device_->SendProgram(target) != 0) return false;
    // The box stays up from the send until the wait loop returns.
    CVelkProgressScope box(ui_, velk::text::kMidiTransfering);
    CDeviceWaitTarget device(*device_);
    return CVelkWaitLoop(ui_).Run(velkwait::kEditorWrite, device,
                                  [this] { return device_->TakeChanged() != 0; });
}

void CDialogEditPrgModel::OnClose() {
    // Both an editor without a program and an unchanged one end at once without asking.
    if (!program_ || destroyed_) {
        End(EditorEnd::kCancel);
        return;
    }
    if (!modified_) {
        End(EditorEnd::kCancel);
        return;
    }
    const char* question =
        IsFile() ? velk::text::kSaveChangesBeforeClosing : velk::text::kWriteChangesBeforeClosing;
    // The box runs the event loop while it is up: the pending commit waits
    // for the answer, and goes out afterwards only if the editor stays open.
    CommitHold hold(*this);
    // A pending commit becomes wanted, so ReleaseCommit re-arms it if the editor stays open.
    if (commitPending_) {
        StopCommit();
        commitWanted_ = true;
    }
    // The close questions carry no icon.
    switch (ui_.AskYesNoCancel(question, velk::text::kAppTitle, VelkIcon::kNone)) {
    case VelkAnswer::kYes:
        if (IsFile()) {
            // A failed save or write leaves the editor open; the deferred commit is then re-armed
            // when the hold goes.
            OnSaveToFile();
        } else {
            OnWriteToDevice();
        }
        break;
    // End comes before the hold is released, so the deferred commit is dropped.
    case VelkAnswer::kNo: End(EditorEnd::kCancel); break;
    // Cancel keeps the editor open, and the hold's release re-arms any deferred commit.
    default: break;
    }
}

void CDialogEditPrgModel::End(EditorEnd end) {
    // Set before the view acts, so no hold released afterwards re-arms the commit.
    ended_ = true;
    if (view_) view_->EndEditor(end);
}
