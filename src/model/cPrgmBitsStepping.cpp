// Program-bit field: stepping by one position. Stepping works on the raw bits, so a field with a
// linked field steps as one wide counter and carries into the linked field.
#include "base/Conversions.h"
#include "model/cPrgmBits.h"
#include "model/cRegister.h"

// The frame of every step: nothing for a field without register bits; then the step, the same
// step on the mirror field, and last the greater bound.
template <typename Step>
void cPrgmBits::Stepping(Op op, void (cPrgmBits::*again)(), Step step) {
  if (!HasRegisterBits()) return;
  Visit visit(*this, op);
  step();
  if (!mirrorBits_.empty()) (Field(mirrorBits_).get()->*again)();
  KeepGreaterBound();
}

void cPrgmBits::KeepGreaterBound() {
  if (greaterBitName_.empty()) return;
  const double o = Field(greaterBitName_)->Value();
  const double v = Value();
  if (BreaksGreaterBound(v, o)) Value(o);
}

// Moves a coded value list to the next (+1) or previous (-1) code, round the end of the list;
// bits that hold no code stay.
void cPrgmBits::NextCode(int direction) {
  const int32_t c = rt::ToInt32(BitValue());
  const auto count = static_cast<int>(stringArray_.size());
  for (int i = 0; i < count; ++i) {
    if (rt::ToInt32(stringArray_[i]) != c) continue;
    BitValue(rt::ToInt32(stringArray_[(i + direction + count) % count]));
    return;
  }
}

void cPrgmBits::ToggleBit() {
  Stepping(Op::ToggleBit, &cPrgmBits::ToggleBit, [this] {
    if (length_ == 1)
      Reg()->ToggleBit(position_);
    else if (FieldKind() == Kind::CodedValueList)
      NextCode(+1);
    else
      BitValue(rt::ToInt16(rt::ToInt16(BitValue()) + 1.0));  // 16-bit count: 32767 cannot advance
  });
}

void cPrgmBits::Increment() {
  Stepping(Op::Increment, &cPrgmBits::Increment, [this] {
    if (FieldKind() == Kind::CodedValueList) return NextCode(+1);
    const double b = BitValue();
    if (b > 0 && PolarityValue() == 1) {
      BitValue(b + 1);  // no upper limit: the field wraps and carries into its linked field
    } else if (b == 0) {
      SetPositive();
      BitValue(1);
    } else if (polarity_) {
      BitValue(b - 1);  // a negative value moves toward zero
    }
  });
}

void cPrgmBits::Decrement() {
  Stepping(Op::Decrement, &cPrgmBits::Decrement, [this] {
    if (FieldKind() == Kind::CodedValueList) return NextCode(-1);
    const int32_t b = rt::ToInt32(BitValue());
    if (PolarityValue() == 1 && b >= 1) {
      BitValue(b - 1.0);
    } else if (polarity_) {
      if (b == 0) {
        SetNegative();
        BitValue(1);
      } else {
        BitValue(b + 1.0);  // a negative value moves away from zero
      }
    }
    // Without a sign a counter stops at 0.
  });
}
