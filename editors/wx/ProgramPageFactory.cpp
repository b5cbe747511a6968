/*
 * Builds the Program Editor page for a page kind, and gives a kind's pixel size without building
 * the page. CreateProgramPage creates the page as a child of `parent`, so wx destroys it with that
 * window. For the Arpeggio page it also hands back an adapter that forwards the editor logic's
 * calls to the page. ProgramPageSize converts the same dialog-unit sizes the pages size themselves
 * by, using the given window's font.
 */
#include "editors/wx/ProgramPageFactory.h"

#include <wx/weakref.h>
#include <wx/window.h>

#include "device/MDevDescProgram.h"
#include "device/MDevProgramParamId.h"
#include "editors/ArpeggioPageTables.h"
#include "editors/EffectPageTables.h"
#include "editors/TimbrePageTable.h"
#include "editors/VocoderPageTable.h"
#include "editors/wx/CDialogEditPrgTab1.h"
#include "editors/wx/CDialogEditPrgTab2.h"
#include "editors/wx/CDialogEditPrgTab3.h"
#include "editors/wx/CDialogEditPrgTab5.h"

namespace {

// The Arpeggio page as the editor's logic sees it; does nothing once the
// page is gone.
class CArpeggioPageDisplay final : public ArpeggioDisplay {
public:
    explicit CArpeggioPageDisplay(CDialogEditPrgTab2* page) : page_(page) {}
    void SetVoiceMode(int v) override { Call(&CDialogEditPrgTab2::SetVoiceMode, v); }
    void ShowArpOnOff(int v) override { Call(&CDialogEditPrgTab2::ShowArpOnOff, v); }
    void ShowLatch(int v) override { Call(&CDialogEditPrgTab2::ShowLatch, v); }
    void ShowType(int v) override { Call(&CDialogEditPrgTab2::ShowType, v); }
    void ShowRange(int v) override { Call(&CDialogEditPrgTab2::ShowRange, v); }
    void ShowGate(int v) override { Call(&CDialogEditPrgTab2::ShowGate, v); }

private:
    // The weak reference becomes null when the wx window is destroyed, so a call that comes later
    // does nothing.
    void Call(void (CDialogEditPrgTab2::*show)(int), int value) {
        if (CDialogEditPrgTab2* page = page_.get()) (page->*show)(value);
    }
    wxWeakRef<CDialogEditPrgTab2> page_;
};

}  // namespace

ProgramPageParts CreateProgramPage(PrgPageKind kind, wxWindow& parent, MDevDescProgram& program) {
    ProgramPageParts parts;
    switch (kind) {
    case PrgPageKind::Effect: parts.window = new CDialogEditPrgTab1(&parent, program); break;
    case PrgPageKind::Arpeggio: {
        // The voice mode is read from the program before the page exists and is passed to its
        // constructor.
        auto* page =
            new CDialogEditPrgTab2(&parent, program, program.GetParam(MDevProgramParamId::kVoiceMode));
        parts.window = page;
        parts.arpeggio = std::make_unique<CArpeggioPageDisplay>(page);
        break;
    }
    case PrgPageKind::Timbre1:
    case PrgPageKind::Timbre2:
        // Both timbre kinds share one page class. PageParamBase(kind) gives the base that every
        // binding adds to its parameter, so one table serves both timbres.
        parts.window = new CDialogEditPrgTab3(&parent, program, PageParamBase(kind));
        break;
    case PrgPageKind::Vocoder: parts.window = new CDialogEditPrgTab5(&parent, program); break;
    case PrgPageKind::None: break;
    }
    return parts;
}

wxSize ProgramPageSize(PrgPageKind kind, const wxWindow& window) {
    // The pages size themselves so (CProgramPage).
    switch (kind) {
    case PrgPageKind::Effect:
        return window.ConvertDialogToPixels(wxSize(effectpage::kWidthDlu, effectpage::kHeightDlu));
    case PrgPageKind::Arpeggio:
        return window.ConvertDialogToPixels(wxSize(arpeggiopage::kWidthDlu, arpeggiopage::kHeightDlu));
    case PrgPageKind::Timbre1:
    case PrgPageKind::Timbre2:
        return window.ConvertDialogToPixels(wxSize(timbrepage::kPageWidth, timbrepage::kPageHeight));
    case PrgPageKind::Vocoder:
        return window.ConvertDialogToPixels(wxSize(vocoderpage::kPageWidth, vocoderpage::kPageHeight));
    case PrgPageKind::None: break;
    }
    // PrgPageKind::None, or any value outside the cases above, sizes to zero.
    return wxSize(0, 0);
}
