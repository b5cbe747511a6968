/*
 * Connects a CSliderEditPair to a wxSlider and a wxTextCtrl: the constructor binds the slider's
 * moved event and the edit's text and focus-loss events to handlers that forward to the pair, and
 * the destructor unbinds only from controls the weak references still hold.
 */
#include "controls/wx/CWxBindingLinks.h"

#include "controls/CSliderEditPair.h"

CWxSliderEditPair::CWxSliderEditPair(CSliderEditPair& pair, wxSlider& slider, wxTextCtrl& edit)
    : pair_(pair), slider_(&slider), edit_(&edit), sliderView_(slider), editView_(edit) {
    slider.Bind(wxEVT_SLIDER, &CWxSliderEditPair::OnSlider, this);
    edit.Bind(wxEVT_TEXT, &CWxSliderEditPair::OnText, this);
    edit.Bind(wxEVT_KILL_FOCUS, &CWxSliderEditPair::OnKillFocus, this);
}

CWxSliderEditPair::~CWxSliderEditPair() {
    if (slider_) slider_->Unbind(wxEVT_SLIDER, &CWxSliderEditPair::OnSlider, this);
    if (edit_) {
        edit_->Unbind(wxEVT_TEXT, &CWxSliderEditPair::OnText, this);
        edit_->Unbind(wxEVT_KILL_FOCUS, &CWxSliderEditPair::OnKillFocus, this);
    }
}

void CWxSliderEditPair::Setup(int first, int last, int offset) {
    // The pair keeps pointers to the link's own views.
    pair_.Setup(sliderView_, editView_, first, last, offset);
}

void CWxSliderEditPair::OnSlider(wxCommandEvent& event) {
    // Skipped so the page's handlers and default handling still run.
    event.Skip();
    pair_.OnSliderChanged();
}

void CWxSliderEditPair::OnText(wxCommandEvent& event) {
    event.Skip();
    pair_.OnEditChange();
}

void CWxSliderEditPair::OnKillFocus(wxFocusEvent& event) {
    event.Skip();
    pair_.OnEditKillFocus();
}
