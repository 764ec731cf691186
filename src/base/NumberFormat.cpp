/*
 * Formats a double through a display pattern. Sections splits the pattern at its top-level
 * semicolons, Parse turns each piece into a Section of tokens and placeholder strings, and
 * FormatNumber picks the section by sign and zero. Render turns the magnitude into a Decimal of at
 * most 15 significant digits and rounds it to the places the section shows. It then walks the
 * tokens, taking integer and exponent digits from Placed and fraction digits by position. Every
 * section is parsed before the value is checked, so an unusable pattern fails even for a number
 * that would never reach that section.
 */
#include "base/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/Error.h"

namespace rt {
namespace {

// For an Exponent token the text is the two pattern characters, such as "E+". Render writes the
// first as the letter and uses the second to decide whether a positive exponent gets a '+'.
struct Token {
  enum Kind { Literal, IntDigit, Point, FracDigit, Exponent, ExpDigit } kind;
  std::string text;  // Literal: the text; digits: "0" or "#"; Exponent: the letter and its sign
};

struct Section {
  std::vector<Token> tokens;
  std::string intPlaceholders, fracPlaceholders, expPlaceholders;
  bool grouping = false;
  bool percent = false;
  bool exponent = false;
};

[[noreturn]] void Unusable(std::string_view pattern, const char* why) {
  throw Error(InvalidCall, "Format pattern \"" + std::string(pattern) + "\" " + why);
}

// Splits the pattern at the semicolons that are not quoted or escaped.
std::vector<std::string_view> Sections(std::string_view pattern) {
  std::vector<std::string_view> sections;
  size_t start = 0;
  bool quoted = false;
  // A quote toggles quoting up to the next quote, and a backslash outside quotes skips the next
  // character, so a quoted or escaped ';' stays in its section. An empty pattern gives one empty
  // section, which Parse rejects.
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '"') quoted = !quoted;
    else if (!quoted && pattern[i] == '\\') ++i;
    else if (!quoted && pattern[i] == ';') {
      sections.push_back(pattern.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(pattern.substr(start));
  if (sections.size() > 3) Unusable(pattern, "has more than three sections");
  return sections;
}

Section Parse(std::string_view s, std::string_view pattern) {
  Section sec;
  enum { Int, Frac, Exp } phase = Int;
  auto literal = [&](std::string text) { sec.tokens.push_back({Token::Literal, std::move(text)}); };
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') {
      const size_t close = s.find('"', i + 1);
      if (close == std::string_view::npos) Unusable(pattern, "has an unclosed quote");
      literal(std::string(s.substr(i + 1, close - i - 1)));
      i = close;
    } else if (c == '\\') {
      if (i + 1 == s.size()) Unusable(pattern, "ends in a backslash");
      literal(std::string(1, s[++i]));
    } else if (c == '0' || c == '#') {
      static constexpr Token::Kind kinds[] = {Token::IntDigit, Token::FracDigit, Token::ExpDigit};
      sec.tokens.push_back({kinds[phase], std::string(1, c)});
      (phase == Int ? sec.intPlaceholders : phase == Frac ? sec.fracPlaceholders : sec.expPlaceholders) += c;
    } else if (c == '.') {
      if (phase == Frac) Unusable(pattern, "has a second decimal point");
      if (phase == Exp) Unusable(pattern, "has a decimal point after the exponent");
      sec.tokens.push_back({Token::Point, "."});
      phase = Frac;
    } else if (c == ',' && phase == Int && !sec.intPlaceholders.empty()) {
      // A comma adds no token. After an integer placeholder it only sets grouping; a leading one,
      // or one after the point, falls to the last branch and prints as itself.
      sec.grouping = true;
    } else if ((c == 'E' || c == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) {
      if (phase == Exp) Unusable(pattern, "has a second exponent");
      sec.tokens.push_back({Token::Exponent, std::string(s.substr(i, 2))});
      sec.exponent = true;
      phase = Exp;
      ++i;
    } else {
      if (c == '%') sec.percent = true;
      literal(std::string(1, c));
    }
  }
  if (sec.intPlaceholders.empty() && sec.fracPlaceholders.empty())
    Unusable(pattern, "has a section without a digit placeholder (0 or #)");
  if (sec.exponent && sec.expPlaceholders.empty()) Unusable(pattern, "has an exponent without digits");
  return sec;
}

// A non-negative number as decimal digits: value = 0.digits x 10^point; no digits for 0.
struct Decimal {
  std::string digits;
  int point = 0;

  char At(int i) const { return i >= 0 && i < static_cast<int>(digits.size()) ? digits[i] : '0'; }

  // Keeps the first `keep` digits, rounding half away from zero.
  void Round(int keep) {
    // Example: digits "995" with point 1 is 9.95. Round(2) sees '5', carries through both 9s and
    // leaves "1" with point 2, that is 10.
    if (keep < 0) digits.clear();
    if (keep < 0 || static_cast<int>(digits.size()) <= keep) return;
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
      int i = keep - 1;
      for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
      if (i < 0) {
        digits.insert(0, "1");
        ++point;
      } else {
        ++digits[i];
      }
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
  }
};

Decimal ToDecimal(double x) {
  Decimal d;
  if (x == 0) return d;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.14e", x);  // 15 significant digits: d.dddddddddddddde+XX
  // buf[0] is the leading digit, buf[2] to buf[15] the next 14, and buf + 17 the signed exponent.
  // "1.23450000000000e+04" gives digits "12345" and point 5, since 1.2345e4 is 0.12345 x 10^5.
  d.digits = std::string(1, buf[0]) + std::string(buf + 2, 14);
  d.point = std::atoi(buf + 17) + 1;
  while (d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Fills digit placeholders from the right with the digits of `number` (no leading zeros, "" for
// 0); the first placeholder also takes the digits that do not fit.
std::vector<std::string> Placed(const std::string& placeholders, const std::string& number) {
  const int n = static_cast<int>(placeholders.size());
  const int len = static_cast<int>(number.size());
  std::vector<std::string> out(placeholders.size());
  // Example: placeholders "###0" with number "1234567" give "1234", "5", "6", "7"; with "" only
  // the final '0' yields a digit.
  for (int j = 0; j < n; ++j) {
    if (j == 0 && len > n) out[0] = number.substr(0, len - n);
    const int at = len - (n - j);
    if (at >= 0) out[j] += number[at];
    else if (placeholders[j] == '0') out[j] = "0";
  }
  return out;
}

std::string Render(const Section& sec, double magnitude, bool minus) {
  Decimal d = ToDecimal(sec.percent ? magnitude * 100 : magnitude);
  const int fracCount = static_cast<int>(sec.fracPlaceholders.size());
  int intCount = 0;  // digits before the decimal point
  int exponent = 0;
  // With an exponent the mantissa keeps intCount + fracCount significant digits, and the exponent
  // puts the first of them in the integer places. "0.00E+00" on 12345 rounds to "123" with
  // exponent 4, giving 1.23E+04.
  if (sec.exponent) {
    intCount = std::max<int>(1, static_cast<int>(sec.intPlaceholders.size()));
    d.Round(intCount + fracCount);
    if (!d.digits.empty()) exponent = d.point - intCount;
  } else {
    // "#.##" on 0.5 (digits "5", point 0) keeps two places, has no integer digit and shows .5.
    d.Round(d.point + fracCount);
    intCount = std::max(d.point, 0);
  }
  const int shift = sec.exponent ? exponent : 0;  // digit i stands at 10^(point - shift - 1 - i)
  std::string intDigits;
  if (!d.digits.empty())
    for (int i = 0; i < intCount; ++i) intDigits += d.At(i + d.point - shift - intCount);
  while (!intDigits.empty() && intDigits.front() == '0') intDigits.erase(0, 1);
  std::string fracDigits;
  for (int j = 0; j < fracCount; ++j) fracDigits += d.At(d.point - shift + j);
  const auto ints = Placed(sec.intPlaceholders, intDigits);
  const auto exps = Placed(sec.expPlaceholders, exponent == 0 ? "" : std::to_string(std::abs(exponent)));

  size_t intTotal = 0;
  for (const auto& s : ints) intTotal += s.size();
  // The sign is set after rounding: -0.004 through "0.00" keeps no digits and shows 0.00 with no
  // minus.
  std::string out = minus && !d.digits.empty() ? "-" : "";
  size_t intShown = 0, intIdx = 0, fracIdx = 0, expIdx = 0;
  for (const Token& t : sec.tokens) {
    switch (t.kind) {
      case Token::Literal: out += t.text; break;
      case Token::Point: out += '.'; break;
      case Token::IntDigit:
        for (char c : ints[intIdx++]) {
          // For 1234567, six digits are still to come before the 2 and three before the 5, so the
          // commas go there.
          if (sec.grouping && intShown > 0 && (intTotal - intShown) % 3 == 0) out += ',';
          out += c;
          ++intShown;
        }
        break;
      case Token::FracDigit:
        // A "#" shows nothing in place of trailing zeros.
        if (t.text == "0" || fracDigits.find_first_not_of('0', fracIdx) != std::string::npos) out += fracDigits[fracIdx];
        ++fracIdx;
        break;
      case Token::Exponent:
        out += t.text[0];
        if (exponent < 0) out += '-';
        else if (t.text[1] == '+') out += '+';
        break;
      case Token::ExpDigit: out += exps[expIdx++]; break;
    }
  }
  return out;
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern) {
  std::vector<Section> sections;
  for (std::string_view s : Sections(pattern)) sections.push_back(Parse(s, pattern));
  if (!std::isfinite(value)) throw Error(Overflow);
  // -0.0 equals 0, so without a zero section it fails value < 0 and renders through the first
  // section with no minus.
  if (value == 0 && sections.size() == 3) return Render(sections[2], 0, false);
  if (value < 0 && sections.size() >= 2) return Render(sections[1], -value, false);
  return Render(sections[0], std::fabs(value), value < 0);
}

}  // namespace rt
