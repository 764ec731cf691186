/*
 * Keeps each pin as a one-bit mask, recovers its bit number from that mask, and switches the pin
 * only through the part's pin word.
 */
#include "model/cPrgmPin.h"

#include <bit>

#include "base/Error.h"
#include "part/cPart.h"

cPart& cPrgmPin::Parent() const { return gPart(); }
cPart& cPrgmPin::Part() const { return gPart(); }

void cPrgmPin::Position(int16_t v) {
  if (v < 0 || v > 11)
    throw rt::Error(rt::InvalidPropertyValue,
                    "Pin '" + id_ + "': bit " + std::to_string(v) + " is no port line; lines are bits 0 to 11");
  value_ = static_cast<int16_t>(1 << v);
}

int16_t cPrgmPin::Position() const {
  const auto mask = static_cast<uint16_t>(value_);
  // Mask 32 gives bit 5; a mask without exactly one bit set, such as 0, gives -1.
  return std::has_single_bit(mask) ? static_cast<int16_t>(std::countr_zero(mask)) : int16_t{-1};
}

void cPrgmPin::Toggle() { Parent().ToggleOutPins(value_); }

void cPrgmPin::Enabled(bool b) {
  if (b)
    Parent().SetOutPins(value_);
  else
    Parent().ClearOutPins(value_);
}

// The value_ != 0 test is needed because a zero mask ANDed with any pin word equals itself and
// would otherwise read as on.
bool cPrgmPin::Enabled() const { return value_ != 0 && (value_ & Parent().OutputPinValue()) == value_; }
