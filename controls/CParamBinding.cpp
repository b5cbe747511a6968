/*
 * Carries out the steps every binding shares: storing and reading through the bound object,
 * converting shown and stored values by the offset, and StoreShown, which each user change ends
 * in.
 */
#include "controls/CParamBinding.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "device/MDevDescProgram.h"

namespace {

// A stored value from the object can be anything an int holds; shown and
// stored values never wrap, they saturate.
int Saturate(int64_t value) {
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

}  // namespace

void CParamBinding::Bind(MDevDescProgram& object, int paramId) {
    object_ = &object;
    paramId_ = paramId;
}

void CParamBinding::SetParamValue(int stored) {
    // An unbound binding throws std::logic_error rather than touching a null object.
    if (object_ == nullptr) throw std::logic_error("parameter binding stored to before Bind");
    object_->SetParam(paramId_, stored, 1);
}

int CParamBinding::GetParamValue() const {
    if (object_ == nullptr) throw std::logic_error("parameter binding read before Bind");
    return object_->GetParam(paramId_);
}

// The sum is taken in 64 bits and saturated: with offset 64, shown -64 stores 0, and shown INT_MAX
// with offset 1 stays INT_MAX instead of wrapping.
int CParamBinding::DisplayToRaw(int shown) const { return Saturate(int64_t{shown} + offset_); }

int CParamBinding::RawToDisplay(int stored) const { return Saturate(int64_t{stored} - offset_); }

void CParamBinding::StoreShown(int shown) {
    // Unarmed, nothing is stored and the held-outside flag is kept.
    if (!armed_) return;
    SetParamValue(DisplayToRaw(shown));
    // The object now holds the shown value, so choosing it again is no longer a change.
    heldOutside_ = false;
}

std::string CTextBinding::FormatValue(int shown) const { return FormatParamText(kind_, shown); }

// Text that does not parse yields reject_, set by the family's Setup to one past its range.
int CTextBinding::ParseValue(const std::string& text) const { return ParseParamText(kind_, text, reject_); }
