// Program-bit field: definition, lists, raw bits and the sign bit.
#include "model/cPrgmBits.h"

#include <cmath>
#include <string>

#include "base/Conversions.h"
#include "base/Error.h"
#include "base/NumberFormat.h"
#include "model/cRegister.h"
#include "part/cPart.h"

namespace {
// Fields naming fields are followed by recursion, one visit deeper per name. Real parts chain a
// handful; a file chaining thousands would overflow the stack, so the chain is given up far above
// what a part needs and far below what a small stack holds.
constexpr int kMaxVisitDepth = 100;
int visitDepth = 0;
const cPrgmBits* outermost = nullptr;  // the field whose operation began the visits in progress
}  // namespace

cPrgmBits::Visit::Visit(const cPrgmBits& field, Op op) : field_(field), bit_(1u << static_cast<unsigned>(op)) {
  if (field_.busy_ & bit_)
    throw rt::Error(rt::ReferenceCycle,
                    "Program-bit field \"" + field_.id_ +
                        "\" refers back to itself through LinkedBits, MirrorBits, StepValueBitName or GreaterBitName");
  if (visitDepth == 0) outermost = &field_;
  if (visitDepth == kMaxVisitDepth)
    throw rt::Error(rt::OutOfStackSpace,
                    rt::ErrorText(rt::OutOfStackSpace) + ": program-bit field \"" + outermost->id_ +
                        "\" names fields nested more than " + std::to_string(kMaxVisitDepth) +
                        " deep through LinkedBits, MirrorBits, StepValueBitName or GreaterBitName (given up at "
                        "field \"" + field_.id_ + "\")");
  field_.busy_ |= bit_;
  ++visitDepth;
}

cPrgmBits::Visit::~Visit() {
  field_.busy_ &= ~bit_;
  --visitDepth;
}

cPart& cPrgmBits::Parent() const { return gPart(); }
cPart& cPrgmBits::Part() const { return gPart(); }

std::shared_ptr<cRegister> cPrgmBits::Reg() const { return gPart().Registers()[register_]; }
std::shared_ptr<cPrgmBits> cPrgmBits::Field(const std::string& name) { return gPart().PrgmBits()[name]; }

void cPrgmBits::FormatString(const std::string& v) {
  if (!v.empty()) rt::FormatNumber(0, v);  // raises the pattern's error
  formatString_ = v;
}

cPrgmBits::Kind cPrgmBits::FieldKind() const {
  const bool values = valueArray_.size() >= 2;
  const bool texts = stringArray_.size() >= 2;
  if (values) return texts ? Kind::CodedValueList : Kind::ValueList;
  return texts ? Kind::TextList : Kind::Counter;
}

int16_t cPrgmBits::GetStringArray(std::vector<std::string>& d) const {
  d = stringArray_;
  return rt::ToInt16(static_cast<double>(stringArray_.size()) - 1);
}

void cPrgmBits::InitializeStringArray(const std::vector<ListItem>& d) {
  std::vector<std::string> texts;
  for (const auto& item : d)
    texts.push_back(std::holds_alternative<double>(item) ? rt::NumberText(std::get<double>(item))
                                                         : std::get<std::string>(item));
  stringArray_ = std::move(texts);
}

void cPrgmBits::InitializeValueArray(const std::vector<ListItem>& d) {
  std::vector<double> values;
  for (const auto& item : d)
    values.push_back(std::holds_alternative<double>(item) ? std::get<double>(item)
                                                          : rt::ToNumber(std::get<std::string>(item)));
  valueArray_ = std::move(values);
}

int16_t cPrgmBits::ArrayCount() const {
  if (valueArray_.size() >= 2) return rt::ToInt16(static_cast<double>(valueArray_.size()));
  if (stringArray_.size() >= 2) return rt::ToInt16(static_cast<double>(stringArray_.size()));
  return 0;
}

int16_t cPrgmBits::TotalLength() const {
  Visit visit(*this, Op::TotalLength);
  if (linkedBits_.empty()) return length_;
  return rt::ToInt16(static_cast<double>(length_) + Field(linkedBits_)->TotalLength());
}

double cPrgmBits::OwnBits() const { return Reg()->GetBits(position_, length_, dataInverted_); }

double cPrgmBits::BitValue() const {
  if (!HasRegisterBits()) return -1;
  Visit visit(*this, Op::BitValueRead);
  double b = OwnBits();
  if (!linkedBits_.empty()) b += std::ldexp(1.0, length_) * rt::ToInt32(Field(linkedBits_)->BitValue());
  return b;
}

void cPrgmBits::BitValue(double bits) {
  if (!HasRegisterBits()) return;
  Visit visit(*this, Op::BitValueWrite);
  bits = std::fabs(bits);
  if (EffectiveStepValue() == 0) {
    // A field whose step is 0 keeps its own bits; the whole value belongs to the linked field.
    Field(linkedBits_)->BitValue(bits);
    return;
  }
  Reg()->SetBits(bits, position_, length_, dataInverted_);
  if (linkedBits_.empty()) return;
  // The bits above this field's own carry on to the linked field.
  const int32_t whole = rt::ToInt32(bits);
  const int32_t own = rt::ToInt32(std::ldexp(1.0, length_) - 1);
  Field(linkedBits_)->BitValue((whole & ~own) / std::ldexp(1.0, length_));
}

int16_t cPrgmBits::PolarityValue() const {
  if (!polarity_) return 1;
  const bool set = Reg()->GetBits(polarityPosition_, 1) != 0;
  return set != polarityInverted_ ? 1 : -1;
}

void cPrgmBits::SetSign(bool positive) {
  if (!polarity_) return;
  Reg()->SetBits(positive != polarityInverted_ ? 1 : 0, polarityPosition_, 1);
}

void cPrgmBits::SetPositive() { SetSign(true); }
void cPrgmBits::SetNegative() { SetSign(false); }
