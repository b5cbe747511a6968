/*
 * Keeps a knob and an edit showing one parameter value. Setup shows the stored value clamped into
 * the range and arms the binding; each handler then copies a change from one control to the other
 * and stores it through StoreShown, and returns early while Setup has not yet set the knob.
 */
#include "controls/CDialEditPair.h"

#include <algorithm>

void CDialEditPair::Setup(KnobView& knob, EditView& edit, int a, int b, int offset) {
    knob_ = &knob;
    edit_ = &edit;
    minimum_ = std::min(a, b);
    maximum_ = std::max(a, b);
    SetOffset(offset);
    // One past the range: text that does not parse reads as this and fails the range test in
    // OnEditChange.
    SetRejectValue(maximum_ + 1);
    knob.SetRange(a, b, (a + b) / 2);
    const int stored = RawToDisplay(GetParamValue());
    const int shown = std::clamp(stored, minimum_, maximum_);
    knob.SetValue(shown);
    edit.SetText(FormatValue(shown));
    SetArmed(true);
    NoteShown(stored, shown);
}

void CDialEditPair::OnDialChanged() {
    if (knob_ == nullptr) return;
    const int typed = ParseValue(edit_->GetText());
    const int turned = knob_->GetValue();
    if (typed == turned) return;
    edit_->SetText(FormatValue(turned));
    StoreShown(turned);
}

void CDialEditPair::OnEditChange() {
    if (knob_ == nullptr) return;
    const int typed = ParseValue(edit_->GetText());
    if (typed < minimum_ || typed > maximum_) return;
    // Held outside, choosing the shown value still stores it.
    if (typed == knob_->GetValue() && !HeldOutside()) return;
    knob_->SetValue(typed);
    StoreShown(typed);
}

void CDialEditPair::OnEditKillFocus() {
    if (knob_ == nullptr) return;
    // The text now reads the knob's value, so the call below stores only if that text does not
    // parse back to it.
    edit_->SetText(FormatValue(knob_->GetValue()));
    OnDialChanged();
}
