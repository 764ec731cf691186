#include "model/cRegister.h"

#include <bit>
#include <cmath>

#include "base/Conversions.h"
#include "base/Error.h"
#include "part/cPart.h"

// Register arithmetic works on whole numbers of up to 128 bits, which gives the same bits as
// combining binary strings digit by digit, without building the strings. Quantities that are not
// whole numbers from 0 up (a negative Position gives a fraction) have no bits and fail.
namespace {

__extension__ typedef unsigned __int128 Bits;

constexpr double kTwoTo53 = 9007199254740992.0;
constexpr double kTwoTo64 = 18446744073709551616.0;
constexpr double kTwoTo128 = 340282366920938463463374607431768211456.0;

Bits BitsOf(double d) {
  if (d >= 0 && d < kTwoTo64) {  // the common case, without 128-bit conversion
    const auto v = static_cast<uint64_t>(d);
    if (static_cast<double>(v) != d) throw rt::Error(rt::InvalidCall);
    return v;
  }
  if (!std::isfinite(d) || d < 0 || d != std::floor(d)) throw rt::Error(rt::InvalidCall);
  if (d >= kTwoTo128) throw rt::Error(rt::Overflow);
  return static_cast<Bits>(d);
}

double ToDouble(Bits v) {
  if (v < static_cast<Bits>(kTwoTo53)) return static_cast<double>(static_cast<uint64_t>(v));
  // Summed from the most significant bit down, as a binary string is read.
  double sum = 0;
  for (int k = 127; k >= 0; --k)
    if ((v >> k) & 1) sum += std::ldexp(1.0, k);
  return sum;
}

// Number of digits of the value's binary string ("0" has one).
int TextLength(Bits v) {
  const auto hi = static_cast<uint64_t>(v >> 64);
  const auto lo = static_cast<uint64_t>(v);
  if (hi) return 128 - std::countl_zero(hi);
  return lo ? 64 - std::countl_zero(lo) : 1;
}

// The complement of v over len digits.
Bits Not(Bits v, int len) {
  const Bits all = len >= 128 ? ~Bits{0} : (Bits{1} << len) - 1;
  return ~v & all;
}

// Clears in v the bits set in clear, over the longer of the two binary strings.
Bits AndNot(Bits v, Bits clear) { return v & Not(clear, std::max(TextLength(v), TextLength(clear))); }

double Pow2(int n) {
  if (n > 1023) throw rt::Error(rt::Overflow);
  if (n >= -1022) return std::bit_cast<double>(static_cast<uint64_t>(n + 1023) << 52);
  return std::ldexp(1.0, n);
}

double Product(double a, double b) {
  const double p = a * b;
  if (std::isinf(p)) throw rt::Error(rt::Overflow);
  return p;
}

// The low Bitlength bits of v in reversed order, in 32-bit arithmetic: fields of 31 bits at most.
double Reversed(double v, int16_t Bitlength) {
  const int32_t bits = rt::ToInt32(v);
  int32_t r = 0;
  for (int i = 0; i < Bitlength; ++i) {
    if (i > 30) throw rt::Error(rt::Overflow);  // 2^31 is no 32-bit number
    if (bits & (int32_t{1} << i)) r = rt::ToInt32(r + Pow2(Bitlength - 1 - i));
  }
  return r;
}

// Runs one step of a bit operation that continues past failures and remembers that one failed.
class Steps {
public:
  template <typename F>
  void operator()(F&& step) {
    try {
      step();
    } catch (const rt::Error&) {
      failed_ = true;
    }
  }
  bool Failed() const { return failed_; }

private:
  bool failed_ = false;
};

}  // namespace

void cRegister::Value(double v) {
  value_ = v;
  change_ = true;
}

bool cRegister::Change() {
  const bool c = change_;
  change_ = false;
  return c;
}

void cRegister::SetBits(double bits, int16_t Position, int16_t Bitlength, bool inv) {
  if (Bitlength == 0) return;
  Steps step;
  double fm = 0, field = 0, shifted = 0;
  step([&] { fm = Pow2(Bitlength) - 1; });
  if (step.Failed()) return;
  if (inv) step([&] { bits = Reversed(bits, Bitlength); });
  step([&] { bits = ToDouble(BitsOf(bits) & BitsOf(fm)); });
  step([&] { field = Product(fm, Pow2(Position)); });
  if (step.Failed()) return;
  step([&] { shifted = Product(bits, Pow2(Position)); });
  step([&] { shifted = ToDouble(AndNot(BitsOf(shifted), BitsOf(mask_))); });
  step([&] { field = ToDouble(AndNot(BitsOf(field), BitsOf(mask_))); });
  if (step.Failed()) return;
  step([&] { Value(ToDouble(AndNot(BitsOf(value_), BitsOf(field)))); });
  step([&] { Value(ToDouble(BitsOf(value_) | BitsOf(shifted))); });
  step([&] { Value(ToDouble(BitsOf(value_) & BitsOf(Pow2(Parent().RegisterLength()) - 1))); });
  change_ = true;
}

double cRegister::GetBits(int16_t Position, int16_t Bitlength, bool inv) const {
  if (Bitlength == 0) return 0;
  Steps step;
  double field = 0, r = 0;
  step([&] {
    field = Product(Pow2(Bitlength) - 1, Pow2(Position));
    if (field < 1) field = 0;
  });
  if (step.Failed()) return 0;
  step([&] { r = ToDouble(BitsOf(value_) & BitsOf(field)) / Pow2(Position); });
  if (inv) step([&] { r = Reversed(r, Bitlength); });
  return r;
}

void cRegister::ClrBit(int16_t Position) {
  Steps step;
  double bit = 0, field = 0;
  step([&] { bit = Pow2(Position); });
  step([&] { field = ToDouble(AndNot(BitsOf(bit), BitsOf(mask_))); });
  if (step.Failed()) return;
  step([&] { Value(ToDouble(AndNot(BitsOf(value_), BitsOf(field)))); });
  change_ = true;
}

void cRegister::ToggleBit(int16_t loc) {
  if (loc < 0) throw rt::Error(rt::InvalidCall);
  if (loc > 127) throw rt::Error(rt::Overflow);
  Value(ToDouble(BitsOf(value_) ^ (Bits{1} << loc)));
}

std::string cRegister::RegisterString() const {
  std::string t;
  try {
    t = Parent().ConvertBase10(value_, "01");
  } catch (const rt::Error& e) {
    throw rt::Error(e.Number(), e.Description() + ": register '" + id_ + "' holds " + rt::NumberText(value_) +
                                    ", which is no whole number from 0 up");
  }
  const auto length = static_cast<size_t>(std::max<int16_t>(Parent().RegisterLength(), 0));
  if (t.size() < length) t.insert(0, length - t.size(), '0');
  return t;
}

cPart& cRegister::Parent() const { return gPart(); }
