#pragma once
// The error a call raises: its number, or its number with its text.

#include <string>

#include "base/Error.h"

// The error number a call raises, 0 when it raises none.
template <typename F>
int ErrorOf(F&& f) {
  try {
    f();
  } catch (const rt::Error& e) {
    return e.Number();
  }
  return 0;
}

// The error a call raises, as "number: text"; "" when it raises none.
template <typename F>
std::string ErrorTextOf(F&& f) {
  try {
    f();
  } catch (const rt::Error& e) {
    return std::to_string(e.Number()) + ": " + e.Description();
  }
  return "";
}
