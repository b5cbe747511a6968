/*
 * Carries out the Global Editor's flows without a window. The constructor chooses between the
 * device's global set and a file. Register puts the model on the device's notification list, where
 * every notice marks it modified. The save, write and close flows each return an EditorEnd, and
 * they ask and report through the user-interface services.
 */
#include "editors/CDialogEditGlbModel.h"

#include "device/MDevDesc.h"
#include "device/MDevDescZEPHA.h"
#include "resources/VelkStrings.h"
#include "uiservices/CDialogOverwriteModel.h"
#include "uiservices/VelkWaitLoop.h"

// An index wins over a path. With a negative index index_ stays -1, so IsFile is true even when no
// path was given, and then no global is loaded and OpenFailed is false.
CDialogEditGlbModel::CDialogEditGlbModel(MDevDesc& device, int index, std::filesystem::path path,
                                         VelkUiServices& ui)
    : device_(device), ui_(ui) {
    if (index >= 0) {
        index_ = index;
        global_ = device_.GetGlobalCopy(index);
    } else if (!path.empty()) {
        path_ = std::move(path);
        global_ = device_.LoadGlobalFileToEdit(path_);
    }
}

CDialogEditGlbModel::~CDialogEditGlbModel() { Unregister(); }

void CDialogEditGlbModel::Register(std::function<void()> changed) {
    // Unregistering first keeps a second Register from adding the editor twice, and it replaces
    // the old callback.
    Unregister();
    changed_ = std::move(changed);
    device_.AddWnd(*this);
    registered_ = true;
}

void CDialogEditGlbModel::Unregister() {
    if (registered_) device_.RemoveWnd(*this);
    registered_ = false;
    // Clearing the callback means a late notice can call nothing after removal.
    changed_ = nullptr;
}

void CDialogEditGlbModel::ShowError(const char* text) const {
    ui_.ShowMessage(text, velk::text::kAppTitle, VelkIcon::kNone);
}

void CDialogEditGlbModel::ReportOpenFailure() const { ShowError(glbtext::kCantOpenFile); }

std::string CDialogEditGlbModel::Caption() const {
    // With a path "a.glb", this yields the prefix followed by "a.glb" in quotes; with an index,
    // the prefix followed by the device text.
    std::string caption = velk::text::kGlobalEditorPrefix;
    if (index_ >= 0) caption += velk::text::kDevice;
    else caption += "\"" + path_.string() + "\"";
    return caption;
}

bool CDialogEditGlbModel::IsModelS() const {
    // Any descriptor that is not MDevDescZEPHA counts as not model S.
    const auto* zepha = dynamic_cast<const MDevDescZEPHA*>(&device_);
    return zepha != nullptr && zepha->IsModelS();
}

int CDialogEditGlbModel::ProgramCount() const { return device_.GetProgramCount(); }

std::vector<std::string> CDialogEditGlbModel::TabTitles() const {
    if (global_ == nullptr) return {};
    std::vector<std::string> titles = {"Global", "MIDI", "Control Change Map"};
    if (IsModelS()) titles.emplace_back("Favorite Program");
    return titles;
}

bool CDialogEditGlbModel::OnDevDescUpdatedProgram() {
    // Every notice counts, and only a file gets "Save to File" enabled. A device global stays
    // unsavable even while modified.
    modified_ = true;
    if (IsFile()) saveEnabled_ = true;
    if (changed_) changed_();
    return true;
}

void CDialogEditGlbModel::MarkClean() {
    modified_ = false;
    saveEnabled_ = false;
}

EditorEnd CDialogEditGlbModel::OnSaveToFile() {
    // Only a file is saved (the button is disabled for the device).
    if (global_ == nullptr || !IsFile()) return EditorEnd::kStayOpen;
    // A nonzero result from SaveGlobalFile is the failure case; the editor stays open with its
    // modified state unchanged.
    if (device_.SaveGlobalFile(index_, path_) != 0) {
        ShowError(glbtext::kCantOverwriteFile);
        return EditorEnd::kStayOpen;
    }
    MarkClean();
    return EditorEnd::kOk;
}

EditorEnd CDialogEditGlbModel::OnWriteToDevice() {
    if (global_ == nullptr) return EditorEnd::kStayOpen;
    if (!ui_.ConfirmWrite(velk::text::kWriteToDeviceQuestion, nullptr, &device_,
                          CDialogOverwriteModel::kGlobal))
        return EditorEnd::kStayOpen;
    // SendGlobal starts a new awaited transfer, which clears any changed flag
    // left by an earlier one: only this write's reply can confirm it.
    if (device_.SendGlobal(index_) != 0) {
        ShowError(glbtext::kCantOverwriteDevice);
        return EditorEnd::kStayOpen;
    }
    // The progress box and the wait target live only inside this block, so both are gone before
    // any error message appears.
    bool written = false;
    {
        CVelkProgressScope box(ui_, velk::text::kMidiTransfering);
        CDeviceWaitTarget target(device_);
        written = CVelkWaitLoop(ui_).Run(velkwait::kEditorWrite, target,
                                         [this] { return device_.TakeChanged() != 0; });
    }
    if (!written) {
        ShowError(glbtext::kCantOverwriteDevice);
        return EditorEnd::kStayOpen;
    }
    // A file's global written to the device stays open and modified, because the file itself was
    // not saved.
    if (IsFile()) return EditorEnd::kStayOpen;
    MarkClean();
    return EditorEnd::kOk;
}

EditorEnd CDialogEditGlbModel::OnClose() {
    // Without changes, closing asks nothing and ends with kCancel.
    if (!modified_) return EditorEnd::kCancel;
    const char* question =
        IsFile() ? velk::text::kSaveChangesBeforeClosing : velk::text::kWriteChangesBeforeClosing;
    // The close questions carry no icon.
    switch (ui_.AskYesNoCancel(question, velk::text::kAppTitle, VelkIcon::kNone)) {
    // Yes returns whatever the save or write flow returns, so a failed save or write keeps the
    // editor open.
    case VelkAnswer::kYes: return IsFile() ? OnSaveToFile() : OnWriteToDevice();
    case VelkAnswer::kNo: return EditorEnd::kCancel;
    // Cancel, or any other answer, keeps the editor open.
    default: return EditorEnd::kStayOpen;
    }
}
