#include "model/cPLL.h"

#include <cmath>

#include "base/Conversions.h"
#include "base/Error.h"
#include "model/cPrgmBits.h"
#include "part/cPart.h"

namespace {

constexpr double kHzPerMHz = 1e6;
constexpr double kHzPerKHz = 1000;

// Frequency arithmetic fails as the run-time arithmetic does: x / 0 with the division-by-zero
// error, 0 / 0 and results beyond the double range with the overflow error.
double Finite(double r) {
  if (!std::isfinite(r)) throw rt::Error(rt::Overflow);
  return r;
}

double Quotient(double a, double b) {
  if (b == 0) throw rt::Error(a == 0 ? rt::Overflow : rt::DivisionByZero);
  return Finite(a / b);
}

double Product(double a, double b) { return Finite(a * b); }

// Cuts toward zero; outside the 32-bit range it fails with the overflow error.
int32_t Truncated(double v) { return rt::ToInt32(std::trunc(v)); }

}  // namespace

cPart& cPLL::Part() const { return gPart(); }
cPart& cPLL::Parent() const { return gPart(); }

std::shared_ptr<cPrgmBits> cPLL::Field(const std::string& name) { return gPart().PrgmBits()[name]; }

double cPLL::RValue() const { return Field(rCounter_)->Value(); }
void cPLL::RValue(double v) { Field(rCounter_)->Value(rt::ToInt32(v)); }
int32_t cPLL::NumValue() const { return rt::ToInt32(Field(numerator_)->Value()); }
void cPLL::NumValue(int32_t v) { Field(numerator_)->Value(v); }
int32_t cPLL::DenValue() const { return rt::ToInt32(Field(denominator_)->Value()); }
void cPLL::DenValue(int32_t v) { Field(denominator_)->Value(v); }

double cPLL::NValue() const {
  const double n = Field(nCounter_)->Value();
  if (!Fractional() || DenValue() <= 0) return n;
  return n + static_cast<double>(NumValue()) / DenValue();
}

void cPLL::NValue(double& v) {
  int32_t n = 0;
  try {
    n = Fractional() ? Truncated(v) : rt::ToInt32(v);
  } catch (const rt::Error&) {
    // A ratio no counter can hold: fall back to a harmless N and tell the caller through v.
    n = 1000;
    v = 1000;
  }
  const double f = v - n;
  const auto nField = Field(nCounter_);
  nField->Value(n);
  if (!Fractional()) return;
  const int32_t d = DenValue();
  // An N field that could not take n (its bound clamped it) gets a full fraction instead.
  if (n > nField->Value())
    Field(numerator_)->Value(d);
  else
    Field(numerator_)->Value(rt::ToInt32(f * d));
}

double cPLL::XtalFrequency() const { return xtalHz_ / kHzPerMHz; }

void cPLL::XtalFrequency(double v) {
  const double old = xtalHz_;
  xtalHz_ = Product(kHzPerMHz, v);
  if (xtalHz_ == 0) xtalHz_ = 1;  // a crystal of 0 would leave every frequency undefined
  if (!vcoFixed_) return;
  double n = Product(NValue(), old / xtalHz_);
  NValue(n);
}

void cPLL::RNotZero() {
  if (RValue() == 0) RValue(1);
}

double cPLL::PDFrequency() {
  RNotZero();
  return Quotient(xtalHz_, RValue()) / kHzPerKHz;
}

void cPLL::PDFrequency(double v) {
  const double oldR = RValue();
  if (xtalHz_ == 0) xtalHz_ = kHzPerMHz;
  RValue(Quotient(xtalHz_, v) / kHzPerKHz);
  if (!vcoFixed_) return;
  const double q = Quotient(oldR, RValue());
  double n = Quotient(NValue(), q);
  NValue(n);
}

double cPLL::VCOFrequency() {
  RNotZero();
  return Product(Quotient(xtalHz_, RValue()), NValue()) / kHzPerMHz;
}

void cPLL::VCOFrequency(double v) {
  RNotZero();
  if (xtalHz_ == 0) xtalHz_ = kHzPerMHz;
  const double p = Quotient(xtalHz_, RValue());
  double n = Quotient(Product(kHzPerMHz, v), p);
  NValue(n);
}
