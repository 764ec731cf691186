// Program-bit field: engineering values, texts and bounds.
#include <cmath>
#include <cstddef>

#include "base/Conversions.h"
#include "base/Error.h"
#include "base/NumberFormat.h"
#include "model/cPrgmBits.h"
#include "model/cRegister.h"

namespace {

template <typename T>
const T& Entry(const std::vector<T>& list, std::size_t i) {
  if (i >= list.size()) throw rt::Error(rt::SubscriptOutOfRange);
  return list[i];
}

template <typename T>
const T& Entry(const std::vector<T>& list, int32_t i) {
  if (i < 0) throw rt::Error(rt::SubscriptOutOfRange);
  return Entry(list, static_cast<std::size_t>(i));
}

// The list entry nearest to v: the first of equally near entries, an exact match at once, and
// entry 0 when every entry is 10000 or more away.
template <typename Number>
std::size_t Nearest(std::size_t count, Number entry, double v) {
  double distance = 10000.0;
  std::size_t idx = 0;
  for (std::size_t j = 0; j < count; ++j) {
    const double e = entry(j);
    if (std::fabs(e - v) < distance) {
      idx = j;
      distance = std::fabs(e - v);
    }
    if (e == v) return j;
  }
  return idx;
}

// The largest entry, searched from 0.
template <typename Number>
double Largest(std::size_t count, Number entry) {
  double m = 0;
  for (std::size_t j = 0; j < count; ++j) m = std::max(m, entry(j));
  return m;
}

}  // namespace

double cPrgmBits::EffectiveStepValue() const {
  return stepValueBitName_.empty() ? stepValue_ : Field(stepValueBitName_)->Value();
}

int32_t cPrgmBits::Index() const { return HasRegisterBits() ? rt::ToInt32(BitValue()) : 0; }

// The sign of a linked quantity is carried by its highest field.
double cPrgmBits::Composed(double v) const {
  if (linkedBits_.empty()) return v;
  const double t = Field(linkedBits_)->Value();
  return t >= 0 ? t + v : t - v;
}

double cPrgmBits::Value() const {
  Visit visit(*this, Op::ValueRead);
  switch (FieldKind()) {
    case Kind::ValueList:
      return HasRegisterBits() ? Entry(valueArray_, Index()) : valueArray_[0];
    case Kind::CodedValueList: {
      if (!HasRegisterBits()) return valueArray_[0];
      const int32_t k = Index();
      for (std::size_t i = 0; i < stringArray_.size(); ++i)
        if (rt::ToInt32(stringArray_[i]) == k) return Entry(valueArray_, i);
      return 0;
    }
    case Kind::TextList:
      return rt::ToNumber(Entry(stringArray_, Index()));
    case Kind::Counter:
      break;
  }
  // Our choice: a counter without register bits has nothing to count and reads as its offset. Its
  // writes reach neither a register nor a linked field, so its reads consult neither.
  if (!HasRegisterBits()) return zeroValue_;
  return Composed(PolarityValue() * (zeroValue_ + EffectiveStepValue() * OwnBits()));
}

std::string cPrgmBits::Text() const {
  switch (FieldKind()) {
    case Kind::ValueList:
    case Kind::CodedValueList:
      return rt::NumberText(Value());
    case Kind::TextList:
      return Entry(stringArray_, Index());
    case Kind::Counter:
      break;
  }
  const double x = Value();
  if (!formatString_.empty()) return rt::FormatNumber(x, formatString_);
  return rt::NumberText(x) + units_;
}

double cPrgmBits::Maximum() const {
  Visit visit(*this, Op::MaximumRead);
  switch (FieldKind()) {
    case Kind::ValueList:
    case Kind::CodedValueList:
      return Largest(valueArray_.size(), [&](std::size_t j) { return valueArray_[j]; });
    case Kind::TextList:
      return Largest(stringArray_.size(), [&](std::size_t j) { return rt::ToNumber(stringArray_[j]); });
    case Kind::Counter:
      break;
  }
  const double top = (std::ldexp(1.0, length_) - 1) * EffectiveStepValue() + zeroValue_;
  return linkedBits_.empty() ? top : top + Field(linkedBits_)->Maximum();
}

int32_t cPrgmBits::Minimum() const { return polarity_ ? rt::ToInt32(-Maximum()) : 0; }

void cPrgmBits::Value(double dVal) {
  if (!HasRegisterBits()) return;
  Visit visit(*this, Op::ValueWrite);
  if (!greaterBitName_.empty()) {
    const double o = Field(greaterBitName_)->Value();
    if (BreaksGreaterBound(dVal, o)) dVal = o;
  }
  const Kind kind = FieldKind();
  if (kind == Kind::Counter)
    dVal = WriteCounter(dVal);
  else
    WriteNearestEntry(dVal, kind);
  if (!mirrorBits_.empty()) Field(mirrorBits_)->Value(dVal);
}

// Writes a counter and returns the value its mirror repeats: the bounded value, or for a linked
// counter the part of it handed on to the linked field.
double cPrgmBits::WriteCounter(double dVal) {
  if (dVal >= 0)
    SetPositive();
  else
    SetNegative();
  if (dVal < minimumValue_) dVal = minimumValue_;
  if (maximumValue_ > 0 && dVal > maximumValue_) dVal = maximumValue_;
  const double top = Maximum();
  if (dVal > top) dVal = top;
  const double s = EffectiveStepValue();
  const int32_t n = s == 0 ? 0 : rt::ToInt32((std::fabs(dVal) - zeroValue_) / s);
  Reg()->SetBits(n, position_, length_, dataInverted_);
  if (linkedBits_.empty()) return dVal;
  // What this field's bits now hold is taken off the value's magnitude and the rest goes to the
  // linked field, the inverse of the linked composition of Value, so a written value reads back.
  const double held = zeroValue_ + s * OwnBits();
  dVal = dVal >= 0 ? dVal - held : dVal + held;
  Field(linkedBits_)->Value(dVal);
  return dVal;
}

void cPrgmBits::WriteNearestEntry(double dVal, Kind kind) {
  if (kind == Kind::TextList) {
    BitValue(static_cast<double>(
        Nearest(stringArray_.size(), [&](std::size_t j) { return rt::ToNumber(stringArray_[j]); }, dVal)));
    return;
  }
  const std::size_t idx = Nearest(valueArray_.size(), [&](std::size_t j) { return valueArray_[j]; }, dVal);
  BitValue(kind == Kind::ValueList ? static_cast<double>(idx) : rt::ToInt32(Entry(stringArray_, idx)));
}
