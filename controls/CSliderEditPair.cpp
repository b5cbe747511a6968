/*
 * Maps a parameter onto a trackbar and an edit. Setup derives the step, the low..high range and
 * the trackbar's 0..range_ span from first and last, shows the stored value clamped and arms the
 * binding; the handlers then copy each change between the controls and store it. The Hex family
 * swaps the offset conversion for a bit shift.
 */
#include "controls/CSliderEditPair.h"

#include <algorithm>
#include <cstdint>

void CSliderEditPair::Setup(SliderView& slider, EditView& edit, int first, int last, int offset) {
    slider_ = &slider;
    edit_ = &edit;
    first_ = first;
    SetOffset(offset);
    // Example: first 127, last 0 gives step -1, low 0, high 127, range 127; position 0 shows 127
    // and position 127 shows 0.
    step_ = first > last ? -1 : 1;
    low_ = std::min(first, last);
    high_ = std::max(first, last);
    SetRejectValue(high_ + 1);
    range_ = high_ - low_;
    slider.SetRange(0, range_);
    const int stored = RawToDisplay(GetParamValue());
    const int shown = std::clamp(stored, low_, high_);
    slider.SetPosition(PositionOf(shown));
    edit.SetText(FormatValue(shown));
    SetArmed(true);
    NoteShown(stored, shown);
}

void CSliderEditPair::OnSliderChanged() {
    if (slider_ == nullptr) return;
    const int typed = ParseValue(edit_->GetText());
    const int shown = ShownAt(slider_->GetPosition());
    // The edit already reads this value, as after OnEditChange moved the slider, so nothing is
    // stored again.
    if (typed == shown) return;
    edit_->SetText(FormatValue(shown));
    StoreShown(shown);
}

void CSliderEditPair::OnEditChange() {
    if (slider_ == nullptr) return;
    // A rejected text (the reject value) is outside the range: the typed
    // text stays and nothing moves.
    const int typed = ParseValue(edit_->GetText());
    if (!InRange(typed)) return;
    // With step 1 or -1 the division is exact: first 127, step -1, typed 100 gives position 27.
    const int position = (typed - first_) / step_;
    if (position == slider_->GetPosition() && !HeldOutside()) return;
    slider_->SetPosition(position);
    StoreShown(typed);
}

void CSliderEditPair::OnEditKillFocus() {
    if (slider_ == nullptr) return;
    // Text left outside the range is replaced by the slider's value.
    edit_->SetText(FormatValue(ShownAt(slider_->GetPosition())));
    OnSliderChanged();
}

void CSliderEditPair::ShowStored(int stored) {
    if (slider_ == nullptr) return;
    const int value = RawToDisplay(stored);
    const int shown = std::clamp(value, low_, high_);
    slider_->SetPosition(PositionOf(shown));
    edit_->SetText(FormatValue(shown));
    // The unclamped value is noted so a later choice of the shown end still stores.
    NoteShown(value, shown);
}

int CSliderEditPair::PositionOf(int shown) const {
    // Computed in 64 bits so shown - first cannot overflow, then kept within 0..range_.
    const int64_t position = (int64_t{shown} - first_) / step_;
    return static_cast<int>(std::clamp<int64_t>(position, 0, range_));
}

int CSliderEditPairPrgParamHex::DisplayToRaw(int shown) const {
    // The shown value is masked to 23 bits and shifted up 8: shown 1 stores 256.
    return static_cast<int>((static_cast<uint32_t>(shown) & 0x7FFFFFu) << 8);
}

int CSliderEditPairPrgParamHex::RawToDisplay(int stored) const {
    // Bits below 8 are dropped: stored 256 or 300 both show 1.
    return static_cast<int>((static_cast<uint32_t>(stored) >> 8) & 0x7FFFFFu);
}
