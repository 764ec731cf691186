/*
 * Checks rt::FormatNumber against a table of values, patterns and exact expected text, then checks
 * that malformed patterns and non-finite values raise rt::Error. The table covers zero padding,
 * optional digits, grouping, percent, scientific exponents, quoted and escaped literals, and
 * semicolon-separated sections.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ErrorOf.h"
#include "base/NumberFormat.h"

namespace {

TEST(NumberFormat, Patterns) {
  // Values past 15 significant digits print with their remaining digits as zeros, as the last case
  // shows: 123456789012345678 formats as 123456789012346000.
  struct Case { double value; const char* pattern; const char* text; } cases[] = {
      {7, "000", "007"},
      {1234.5, "0", "1235"},
      {2.5, "0", "3"},                    // halves away from zero, as shown digits are rounded
      {-2.5, "0", "-3"},
      {1.625, "0.00", "1.63"},
      {0.1 + 0.2, "0.00000000000000", "0.30000000000000"},  // 15 significant digits
      {0.5, "#.##", ".5"},
      {0, "#", ""},
      {0, "0.0", "0.0"},
      {-0.04, "0.0", "0.0"},              // rounds to zero: no minus
      {1.5, "0.0#", "1.5"},
      {1.25, "0.0#", "1.25"},
      {1234567, "#,##0", "1,234,567"},
      {999.5, "#,##0", "1,000"},
      {-1234.5, "#,##0.00", "-1,234.50"},
      {0.125, "0.0%", "12.5%"},
      {12345, "0.00E+00", "1.23E+04"},
      {0.00012345, "0.00E+00", "1.23E-04"},
      {0.00012345, "0.00E-00", "1.23E-04"},
      {12345, "0.00e-0", "1.23e4"},
      {9.99, "0.0E+0", "1.0E+1"},
      {12345, "00.0E+0", "12.3E+3"},
      {0, "0.00E+00", "0.00E+00"},
      {144.5, "0.000 MHz", "144.500 MHz"},
      {3, "0 \"dB;m\"", "3 dB;m"},
      {3, "\\#0", "#3"},
      {5, "+0.0;-0.0", "+5.0"},
      {-5, "+0.0;-0.0", "-5.0"},
      {-5, "0;(0)", "(5)"},
      {0, "0;-0;\"zero\" 0", "zero 0"},
      {1e20, "0", "100000000000000000000"},
      {123456789012345678.0, "0", "123456789012346000"},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::FormatNumber(c.value, c.pattern), c.text) << c.pattern << " " << c.value;
}

TEST(NumberFormat, UnusablePatterns) {
  // Each pattern must fail with rt::InvalidCall, and the description must contain the pattern
  // text, so the message shows which pattern was rejected.
  const char* patterns[] = {"MHz", "", "0.0.0", "0E+", "0E+0E+0", "0E+0.0", "0;0;0;0", "\"0", "0\\", "0;abc"};
  for (const char* p : patterns) {
    try {
      rt::FormatNumber(1, p);
      // Reached only if FormatNumber returned instead of throwing.
      ADD_FAILURE() << p;
    } catch (const rt::Error& e) {
      EXPECT_EQ(e.Number(), rt::InvalidCall) << p;
      EXPECT_NE(e.Description().find(p), std::string::npos) << e.Description();
    }
  }
  // Infinity and NaN are reported as rt::Overflow rather than as a bad call.
  EXPECT_EQ(ErrorOf([] { rt::FormatNumber(std::numeric_limits<double>::infinity(), "0"); }), rt::Overflow);
  EXPECT_EQ(ErrorOf([] { rt::FormatNumber(std::nan(""), "0"); }), rt::Overflow);
}

}  // namespace
