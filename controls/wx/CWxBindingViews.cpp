/*
 * Adapts wx controls to the view interfaces the bindings use, converting text between UTF-8
 * std::string and wxString.
 */
#include "controls/wx/CWxBindingViews.h"

#include <wx/choice.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

void CWxSliderView::SetRange(int minimum, int maximum) { slider_.SetRange(minimum, maximum); }

int CWxSliderView::GetPosition() const { return slider_.GetValue(); }

void CWxSliderView::SetPosition(int position) { slider_.SetValue(position); }

std::string CWxEditView::GetText() const { return std::string(edit_.GetValue().utf8_str()); }

// ChangeValue sends no wxEVT_TEXT, so text set by a binding does not come back as an edit change.
void CWxEditView::SetText(const std::string& text) { edit_.ChangeValue(wxString::FromUTF8(text)); }

void CWxEditView::SetFocus() { edit_.SetFocus(); }

int CWxChoiceView::GetCount() const { return static_cast<int>(list_.GetCount()); }

int CWxChoiceView::GetSelection() const { return list_.GetSelection(); }

void CWxChoiceView::SetSelection(int item) {
    // Any index outside the list becomes wxNOT_FOUND, which selects nothing.
    list_.SetSelection(item >= 0 && item < GetCount() ? item : wxNOT_FOUND);
}
