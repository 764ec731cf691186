/*
 * Turns text into numbers, numbers into whole numbers and numbers into text. ToNumber trims spaces
 * and tabs, then hands "&H" text to the hexadecimal reader and all other text to the decimal
 * reader. The decimal reader rewrites the text into a form std::from_chars reads. Whole-number
 * conversions all pass through RoundTo. The case helpers fold one byte at a time with the C
 * library's toupper and tolower.
 */
#include "base/Conversions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "base/Error.h"

namespace rt {
namespace {

template <typename Int>
Int RoundTo(double d) {
  // nearbyint follows the default rounding mode: to nearest, halves to even.
  const double r = std::nearbyint(d);
  // Written as a negated range test so that NaN, which fails every comparison, also overflows. For
  // example, 32767.5 rounds to the even 32768, which is above the int16 range.
  if (!(r >= static_cast<double>(std::numeric_limits<Int>::min()) &&
        r <= static_cast<double>(std::numeric_limits<Int>::max())))
    throw Error(Overflow);
  return static_cast<Int>(r);
}

// Only space and tab count as blanks here, so a line break around a number is a type mismatch.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

double HexNumber(std::string_view digits) {
  bool longSuffix = false;
  if (!digits.empty() && digits.back() == '&') {
    longSuffix = true;
    digits.remove_suffix(1);
  }
  if (digits.empty()) throw Error(TypeMismatch);
  uint64_t v = 0;
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else throw Error(TypeMismatch);
    v = v * 16 + static_cast<uint64_t>(d);
    // Checked after each digit, so v never grows past 33 bits: "&H100000000" fails at its ninth
    // digit.
    if (v > 0xFFFFFFFFull) throw Error(Overflow);
  }
  // "&HFFFF" gives 65535, which is read as int16 -1, and "&H8000" gives -32768. "&H10000" needs 32
  // bits and stays 65536, while "&HFFFFFFFF" reads -1.
  if (v <= 0xFFFF && !longSuffix) return static_cast<int16_t>(static_cast<uint16_t>(v));
  return static_cast<int32_t>(static_cast<uint32_t>(v));
}

// Whether a decimal text of the form DecimalNumber accepts, with a digit other than 0, stands for a
// number of magnitude 1 or more: the place of its first significant digit plus its exponent.
bool AtLeastOne(std::string_view text) {
  const size_t e = std::min(text.find('E'), text.size());
  const std::string_view mantissa = text.substr(0, e);
  const size_t point = std::min(mantissa.find('.'), mantissa.size());
  const size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return false;
  // The power of ten of the first significant digit, kept within bounds that no sum can leave.
  constexpr long long kFar = 1'000'000'000;
  // For "12.5", first=0 and point=2, so power=1. For "0.05", first=3 and point=1, so power=-2.
  long long power = first < point ? static_cast<long long>(point - first - 1) : -static_cast<long long>(first - point);
  if (e < text.size()) {
    long long exponent = 0;
    size_t i = e + 1;
    // At least one exponent digit follows 'E', because DecimalNumber rejects text without one.
    const bool negative = text[i] == '-';
    if (text[i] == '+' || text[i] == '-') ++i;
    // Capping at kFar keeps exponent*10 within long long, however many exponent digits there are.
    for (; i < text.size(); ++i) exponent = std::min(kFar, exponent * 10 + (text[i] - '0'));
    power += negative ? -exponent : exponent;
  }
  return power >= 0;
}

double DecimalNumber(std::string_view s) {
  // Accepted: [sign] digits [. digits] [E|D [sign] digits], with at least one digit in the mantissa.
  std::string text;
  text.reserve(s.size());
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) text += s[i++];
  size_t mantissaDigits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) text += s[i++], ++mantissaDigits;
  if (i < s.size() && s[i] == '.') {
    text += s[i++];
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) text += s[i++], ++mantissaDigits;
  }
  // Rejects text with no mantissa digit, such as "", "." or "E5".
  if (mantissaDigits == 0) throw Error(TypeMismatch);
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    // 'D' and lower-case exponents become 'E', which from_chars reads in its general format.
    text += 'E';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) text += s[i++];
    size_t expDigits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) text += s[i++], ++expDigits;
    if (expDigits == 0) throw Error(TypeMismatch);
  }
  // Trailing characters fail, as in "12abc" or "1E".
  if (i != s.size()) throw Error(TypeMismatch);
  const char* first = text.data();
  // from_chars does not accept a leading '+', so it is skipped.
  if (*first == '+') ++first;
  double d = 0;
  const auto [end, ec] = std::from_chars(first, text.data() + text.size(), d);
  if (ec == std::errc::result_out_of_range) {
    // Too small rounds to 0; too large does not fit a double.
    if (!AtLeastOne(text)) return 0.0;
    throw Error(Overflow);
  }
  if (ec != std::errc() || end != text.data() + text.size()) throw Error(TypeMismatch);
  return d;
}

}  // namespace

int16_t ToInt16(double d) { return RoundTo<int16_t>(d); }
int32_t ToInt32(double d) { return RoundTo<int32_t>(d); }

double ToNumber(std::string_view text) {
  const std::string_view s = Trim(text);
  // Any other text starting with '&' falls to the decimal reader, which rejects it.
  if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h')) return HexNumber(s.substr(2));
  return DecimalNumber(s);
}

int16_t ToInt16(std::string_view text) { return ToInt16(ToNumber(text)); }
int32_t ToInt32(std::string_view text) { return ToInt32(ToNumber(text)); }

bool ToBool(std::string_view text) {
  const std::string_view s = Trim(text);
  if (EqualNoCase(s, "True")) return true;
  if (EqualNoCase(s, "False")) return false;
  // A word other than True or False, such as "Yes", fails with the type mismatch error; "0.0" is
  // False.
  return ToNumber(s) != 0.0;
}

const char* BoolText(bool b) { return b ? "True" : "False"; }

std::string NumberText(double d) {
  if (d == 0.0) return "0";  // also for -0
  char buf[40];
  // %G drops trailing zeros and switches to exponent form at 15 digits and above: 1E20 prints
  // "1E+20".
  std::snprintf(buf, sizeof buf, "%.15G", d);
  return buf;
}

// NaN and the infinities fail these tests and so get NumberText.
bool HasExactText(double d) { return d == std::trunc(d) && std::fabs(d) < 9007199254740992.0; }

std::string ExactNumberText(double d) {
  if (d == 0.0 || !HasExactText(d)) return NumberText(d);
  char buf[32];
  // 2^52+1 prints as 4503599627370497, where %.15G would give 4.5035996273705E+15.
  std::snprintf(buf, sizeof buf, "%.0f", d);
  return buf;
}

std::string ToUpper(std::string_view text) {
  std::string r(text);
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

std::string ToLower(std::string_view text) {
  std::string r(text);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  // Texts of different lengths never match, since the comparison is one byte at a time.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace rt
