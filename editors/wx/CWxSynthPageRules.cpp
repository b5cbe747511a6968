/*
 * Each rule reads the state of the control it depends on, hands the change set built from that
 * state to CProgramPage::Apply, and returns that state to the caller. A missing control reads as
 * -1 for a list or as unchecked for the check box, and the changes are still applied.
 */
#include "editors/wx/CWxSynthPageRules.h"

#include <wx/checkbox.h>
#include <wx/ctrlsub.h>

#include "editors/wx/CProgramPage.h"

namespace synthpage {

int SelectionOf(const CProgramPage& page, int listId) {
    // Both list kinds derive from wxItemContainer, so a wxChoice and a wave list are read the same
    // way.
    const auto* list = dynamic_cast<const wxItemContainer*>(page.Control(listId));
    return list != nullptr ? list->GetSelection() : -1;
}

int ApplyVoiceAssignRule(CProgramPage& page, int voiceAssignList, const VoiceAssignIds& ids) {
    const int selection = SelectionOf(page, voiceAssignList);
    page.Apply(VoiceAssignChanges(ids, selection));
    return selection;
}

int ApplyOsc1WaveRule(CProgramPage& page, int waveList, const Osc1WaveIds& ids) {
    const int wave = SelectionOf(page, waveList);
    page.Apply(Osc1WaveChanges(ids, wave));
    return wave;
}

bool ApplyLfoSyncRule(CProgramPage& page, int tempoSyncCheck, const LfoSyncIds& ids) {
    const auto* box = page.ControlAs<wxCheckBox>(tempoSyncCheck);
    const bool tempoSync = box != nullptr && box->GetValue();
    page.Apply(LfoSyncChanges(ids, tempoSync));
    return tempoSync;
}

}  // namespace synthpage
