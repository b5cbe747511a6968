/*
 * Opens the Global and Program editors through one helper that calls the chosen editor's Run with
 * the device, index, file, the services and the parent window looked up at that moment.
 */
#include "app/CWxEditorOpener.h"

#include "editors/wx/CDialogEditGlb.h"
#include "editors/wx/CDialogEditPrg.h"
#include "librarian/wx/CMainFrame.h"
#include "librarian/wx/CVelkSession.h"
#include "librarian/wx/CVelkView.h"

CWxEditorOpener::CWxEditorOpener(VelkUiServices& ui, std::function<wxWindow*()> parent)
    : ui_(ui), parent_(std::move(parent)) {}

std::unique_ptr<VelkItemOpener> CWxEditorOpener::ForSession(CVelkSession& session) {
    // Captures the session by reference, so the opener must not outlive it; with no main window,
    // the editors get no parent.
    return std::make_unique<CWxEditorOpener>(session.GetUi(), [&session]() -> wxWindow* {
        CMainFrame* frame = session.GetMainWindow();
        return frame ? frame->GetListWindow() : nullptr;
    });
}

void CWxEditorOpener::OpenGlobalEditor(MDevDesc& device, int index, const std::string& file) {
    Open(&CDialogEditGlb::Run, device, index, file);
}

void CWxEditorOpener::OpenProgramEditor(MDevDesc& device, int index, const std::string& file) {
    Open(&CDialogEditPrg::Run, device, index, file);
}

void CWxEditorOpener::Open(RunEditor run, MDevDesc& device, int index, const std::string& file) {
    // The file string becomes a filesystem path here, and Run's result is not used.
    run(device, index, file, parent_ ? parent_() : nullptr, ui_);
}
