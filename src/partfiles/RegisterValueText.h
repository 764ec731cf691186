#pragma once
// Register values as the part-definition file holds them.

#include <cmath>
#include <cstdio>
#include <string>

#include "base/Conversions.h"

// A register value in decimal with every digit: registers of up to 53 bits come back exactly,
// where 15 significant digits would round those of 50 bits and more.
inline std::string RegisterValueText(double v) {
  if (v != std::trunc(v) || std::fabs(v) >= 9007199254740992.0) return rt::NumberText(v);
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", v);
  return text;
}
