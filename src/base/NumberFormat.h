#pragma once
// Numbers shown through a user's display pattern, in the style of spreadsheet number formats:
//
//   0        a digit; 0 where the number has none             "000" shows 7 as 007
//   #        a digit; nothing where the number has none       "#.##" shows 0.5 as .5
//   .        the decimal point (one per section)              "0.000" shows 2.5 as 2.500
//   ,        among the integer digits: thousands separators   "#,##0" shows 1234567 as 1,234,567
//   %        shows the number in hundredths                   "0.0%" shows 0.125 as 12.5%
//   E+ E-    scientific notation; the digits after it are the exponent's, E+ always shows the
//   e+ e-    exponent's sign, E- only a minus; the integer digits before it set the mantissa's
//            width                                            "0.00E+00" shows 12345 as 1.23E+04
//   "text"   literal text; \c the character c                "0.0 \"MHz\"", "0\%"
//   ;        separates sections: positive;negative;zero. Without a negative section a negative
//            number gets a leading "-"; a negative section shows the magnitude and writes its own
//            signs ("+0.0;-0.0"); a zero section is used for 0.
//   other    characters stand for themselves                  "0.000 MHz"
//
// Digits past the last placeholder are rounded half away from zero on the number's 15 significant
// decimal digits, as a person rounds the digits shown; a value that rounds to zero shows no minus.
//
// A pattern that cannot show a number fails with the invalid-call error and a text that says why:
// a section without a digit placeholder, a second decimal point, a decimal point or second exponent
// after the exponent, an exponent without digits, more than three sections, an unclosed quote or a
// trailing backslash. Numbers that are infinite or not a number fail with the overflow error.

#include <string>
#include <string_view>

namespace rt {

std::string FormatNumber(double value, std::string_view pattern);

}  // namespace rt
