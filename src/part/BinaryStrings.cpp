// Binary-string arithmetic of the part controller: register values are doubles exact to 53 bits,
// and these operations combine their bits as text of "0"/"1", most significant first.

#include <cmath>
#include <cstdint>

#include "base/Error.h"
#include "part/cPart.h"

namespace {
constexpr double kTwoTo64 = 18446744073709551616.0;
}

std::string cPart::ConvertBase10(double d, const std::string& sNewBaseDigits) {
  // Only whole numbers from 0 up have digits: a fraction would never run out of them, so it is
  // refused like a negative number. A digit string needs at least two digits to form a base.
  const size_t base = sNewBaseDigits.size();
  if (base < 2 || !std::isfinite(d) || d < 0 || d != std::floor(d)) throw rt::Error(rt::InvalidCall);
  if (d == 0) return std::string(1, sNewBaseDigits[0]);

  std::string result;
  if (d < kTwoTo64) {
    for (auto v = static_cast<uint64_t>(d); v != 0; v /= base) result += sNewBaseDigits[v % base];
    return {result.rbegin(), result.rend()};
  }
  // Beyond 64 bits: digit by digit from the top, exact for bases that are powers of two.
  const auto b = static_cast<double>(base);
  int last = 0;
  while (d != 0) {
    if (d < 0) throw rt::Error(rt::InvalidCall);
    double t = d;
    int i = 0;
    while (t >= b) {
      t /= b;
      ++i;
    }
    if (last != 0 && i != last - 1) result.append(static_cast<size_t>(last - i - 1), sNewBaseDigits[0]);
    t = std::floor(t);
    result += sNewBaseDigits[static_cast<size_t>(t)];
    d -= t * std::pow(b, i);
    last = i;
  }
  result.append(static_cast<size_t>(last), sNewBaseDigits[0]);
  return result;
}

std::string cPart::ConvertBinaryToHex(std::string& BinaryValue) {
  static const char* const kPad[] = {"", "000", "00", "0"};
  BinaryValue.insert(0, kPad[BinaryValue.size() % 4]);
  // Digits are appended from the most significant group on: prepending each one would copy the
  // digits so far every time.
  std::string hex;
  hex.reserve(BinaryValue.size() / 4);
  for (size_t n = 0; n < BinaryValue.size(); n += 4) hex += BinaryNibbleToHex(BinaryValue.substr(n, 4));
  return hex;
}

std::string cPart::BinaryNibbleToHex(const std::string& s) {
  int16_t v = 0;
  const size_t n = s.size();
  for (size_t i = 0; i < n; ++i)
    v = rt::ToInt16(v + HexToDigit(s[n - 1 - i]) * std::ldexp(1.0, static_cast<int>(i)));
  return DigitToHex(v);
}

std::string cPart::DigitToHex(int16_t n) {
  if (n < 0 || n > 15) return "";
  return std::string(1, "0123456789ABCDEF"[n]);
}

int16_t cPart::HexToDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<int16_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<int16_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<int16_t>(c - 'a' + 10);
  return 0;
}

double cPart::BinaryToDecimal(const std::string& BinaryValue) {
  double sum = 0;
  const size_t len = BinaryValue.size();
  for (size_t i = 0; i < len; ++i)
    if (BinaryValue[i] == '1') sum += std::ldexp(1.0, static_cast<int>(len - 1 - i));
  return sum;
}

std::string cPart::BinaryStringAnd(const std::string& sOne, const std::string& sTwo) {
  const size_t n = std::min(sOne.size(), sTwo.size());
  std::string r(n, '0');
  for (size_t k = 1; k <= n; ++k)
    if (sOne[sOne.size() - k] == '1' && sTwo[sTwo.size() - k] == '1') r[n - k] = '1';
  return r;
}

std::string cPart::BinaryStringNot(const std::string& sOne) {
  return BinaryStringNot(sOne, static_cast<double>(sOne.size()));
}

std::string cPart::BinaryStringNot(const std::string& sOne, double LoopLen) {
  // The loop runs for k = 0 to LoopLen - 1 on a 16-bit counter.
  if (std::isnan(LoopLen)) throw rt::Error(rt::Overflow);
  const double last = std::floor(LoopLen - 1);
  if (last >= 32767) throw rt::Error(rt::Overflow);
  const size_t len = last < 0 ? 0 : static_cast<size_t>(last) + 1;
  std::string r(len, '1');
  for (size_t k = 1; k <= len && k <= sOne.size(); ++k)
    r[len - k] = sOne[sOne.size() - k] == '1' ? '0' : '1';
  return r;
}

std::string cPart::BinaryStringOr(const std::string& sOne, const std::string& sTwo) {
  const std::string& longer = sOne.size() >= sTwo.size() ? sOne : sTwo;
  const size_t n = std::min(sOne.size(), sTwo.size());
  std::string r(longer.size(), '0');
  for (size_t k = 1; k <= longer.size(); ++k) {
    const bool one = k <= n ? (sOne[sOne.size() - k] == '1' || sTwo[sTwo.size() - k] == '1')
                            : longer[longer.size() - k] == '1';
    if (one) r[r.size() - k] = '1';
  }
  return r;
}
