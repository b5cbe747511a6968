/*
 * Connects the binding logic objects (CDialEditPair, CDialComboPair, CAdsrGroup) to wx controls.
 * The view classes pass each call straight to the wrapped knob or envelope graph. Each link binds
 * its handlers in its constructor. A knob's or graph's change notice is caught on its parent
 * window and filtered by the control's id, while text, choice and focus events are bound on the
 * controls themselves. Each handler skips the event and then calls the logic object. Destructors
 * unbind only from windows whose weak references are still set. Setup hands the views to the logic
 * object.
 */
#include "controls/wx/CWxKnobLinks.h"

#include "controls/CAdsrGroup.h"
#include "controls/CDialComboPair.h"
#include "controls/CDialEditPair.h"

void CWxKnobView::SetRange(int first, int last, int defaultValue) {
    knob_.SetRange(first, last, defaultValue);
}

int CWxKnobView::GetValue() const { return knob_.GetValue(); }

void CWxKnobView::SetValue(int value) { knob_.SetValue(value); }

void CWxEnvelopeView::SetEnvelope(int attack, int decay, int sustain, int release) {
    graph_.SetEnvelope(attack, decay, sustain, release);
}

void CWxEnvelopeView::SetAttack(int value) { graph_.SetAttack(value); }
void CWxEnvelopeView::SetDecay(int value) { graph_.SetDecay(value); }
void CWxEnvelopeView::SetSustain(int value) { graph_.SetSustain(value); }
void CWxEnvelopeView::SetRelease(int value) { graph_.SetRelease(value); }
int CWxEnvelopeView::GetAttack() const { return graph_.GetAttack(); }
int CWxEnvelopeView::GetDecay() const { return graph_.GetDecay(); }
int CWxEnvelopeView::GetSustain() const { return graph_.GetSustain(); }
int CWxEnvelopeView::GetRelease() const { return graph_.GetRelease(); }

// The knob's id and parent are read once here, so the destructor can unbind the notice with the
// same id even after the knob itself is gone.
CWxDialEditPair::CWxDialEditPair(CDialEditPair& pair, CDial& knob, wxTextCtrl& edit)
    : pair_(pair),
      knobId_(knob.GetId()),
      page_(knob.GetParent()),
      edit_(&edit),
      knobView_(knob),
      editView_(edit) {
    page_->Bind(EVT_CDIAL_CHANGED, &CWxDialEditPair::OnDial, this, knobId_);
    edit.Bind(wxEVT_TEXT, &CWxDialEditPair::OnText, this);
    edit.Bind(wxEVT_KILL_FOCUS, &CWxDialEditPair::OnKillFocus, this);
}

// A weak reference reads null once its window is destroyed, so no Unbind reaches a dead window.
// Each Unbind repeats its Bind's event, method, handler and id, because otherwise it would not
// match.
CWxDialEditPair::~CWxDialEditPair() {
    if (page_) page_->Unbind(EVT_CDIAL_CHANGED, &CWxDialEditPair::OnDial, this, knobId_);
    if (edit_) {
        edit_->Unbind(wxEVT_TEXT, &CWxDialEditPair::OnText, this);
        edit_->Unbind(wxEVT_KILL_FOCUS, &CWxDialEditPair::OnKillFocus, this);
    }
}

// The range and offset go to the logic object unchanged, along with the two views it will read and
// write from then on.
void CWxDialEditPair::Setup(int a, int b, int offset) { pair_.Setup(knobView_, editView_, a, b, offset); }

void CWxDialEditPair::OnDial(wxCommandEvent& event) {
    // Skip lets the notice continue to any other handler after this one.
    event.Skip();
    pair_.OnDialChanged();
}

// Since CWxEditView writes with ChangeValue, this runs for the user's typing and not for text the
// binding puts in.
void CWxDialEditPair::OnText(wxCommandEvent& event) {
    event.Skip();
    pair_.OnEditChange();
}

void CWxDialEditPair::OnKillFocus(wxFocusEvent& event) {
    // Skipping a focus event leaves wx's own focus handling in place.
    event.Skip();
    pair_.OnEditKillFocus();
}

// Follows the same pattern as CWxDialEditPair: the knob's notice on its parent, plus the list's
// wxEVT_CHOICE on the list.
CWxDialComboPair::CWxDialComboPair(CDialComboPair& pair, CDial& knob, wxChoice& list)
    : pair_(pair),
      knobId_(knob.GetId()),
      page_(knob.GetParent()),
      list_(&list),
      knobView_(knob),
      listView_(list) {
    page_->Bind(EVT_CDIAL_CHANGED, &CWxDialComboPair::OnDial, this, knobId_);
    list.Bind(wxEVT_CHOICE, &CWxDialComboPair::OnChoice, this);
}

CWxDialComboPair::~CWxDialComboPair() {
    if (page_) page_->Unbind(EVT_CDIAL_CHANGED, &CWxDialComboPair::OnDial, this, knobId_);
    if (list_) list_->Unbind(wxEVT_CHOICE, &CWxDialComboPair::OnChoice, this);
}

void CWxDialComboPair::Setup(int minimum, int maximum, int offset) {
    pair_.Setup(knobView_, listView_, minimum, maximum, offset);
}

void CWxDialComboPair::OnDial(wxCommandEvent& event) {
    event.Skip();
    pair_.OnDialChanged();
}

void CWxDialComboPair::OnChoice(wxCommandEvent& event) {
    event.Skip();
    pair_.OnComboChanged();
}

// edits_ and editViews_ both follow the order attack, decay, sustain, release. Setup passes the
// views in that order and OnText matches sources by index, so the two arrays must stay aligned.
CWxAdsrGroup::CWxAdsrGroup(CAdsrGroup& group, CWiredPts& graph, wxTextCtrl& attack, wxTextCtrl& decay,
                           wxTextCtrl& sustain, wxTextCtrl& release)
    : group_(group),
      graphId_(graph.GetId()),
      page_(graph.GetParent()),
      edits_{&attack, &decay, &sustain, &release},
      graphView_(graph),
      editViews_{CWxEditView(attack), CWxEditView(decay), CWxEditView(sustain), CWxEditView(release)} {
    page_->Bind(EVT_CWIREDPTS_CHANGED, &CWxAdsrGroup::OnGraph, this, graphId_);
    // All four edits share one text handler and one focus handler; OnText tells them apart by the
    // event's source.
    for (wxTextCtrl* edit : {&attack, &decay, &sustain, &release}) {
        edit->Bind(wxEVT_TEXT, &CWxAdsrGroup::OnText, this);
        edit->Bind(wxEVT_KILL_FOCUS, &CWxAdsrGroup::OnKillFocus, this);
    }
}

CWxAdsrGroup::~CWxAdsrGroup() {
    if (page_) page_->Unbind(EVT_CWIREDPTS_CHANGED, &CWxAdsrGroup::OnGraph, this, graphId_);
    // Each edit is checked on its own, because any of them may already be destroyed.
    for (wxWeakRef<wxTextCtrl>& edit : edits_) {
        if (edit) {
            edit->Unbind(wxEVT_TEXT, &CWxAdsrGroup::OnText, this);
            edit->Unbind(wxEVT_KILL_FOCUS, &CWxAdsrGroup::OnKillFocus, this);
        }
    }
}

void CWxAdsrGroup::Setup() {
    group_.Setup(graphView_, editViews_[0], editViews_[1], editViews_[2], editViews_[3]);
}

void CWxAdsrGroup::OnGraph(wxCommandEvent& event) {
    event.Skip();
    group_.SyncFromGraph(true);
}

void CWxAdsrGroup::OnText(wxCommandEvent& event) {
    event.Skip();
    // The source is compared with each weak reference in turn. An edit that is already gone reads
    // null and matches nothing, and an event from any other object calls no edit handler.
    const wxObject* source = event.GetEventObject();
    if (source == edits_[0].get()) group_.OnAttackEdit();
    else if (source == edits_[1].get()) group_.OnDecayEdit();
    else if (source == edits_[2].get()) group_.OnSustainEdit();
    else if (source == edits_[3].get()) group_.OnReleaseEdit();
}

void CWxAdsrGroup::OnKillFocus(wxFocusEvent& event) {
    event.Skip();
    group_.Refresh();
}
