#pragma once
// How the part's tabs scroll: positions of controls that stand on a tab which may not be current,
// and the scroll bars ranged so that every control the part added can be reached.

#include <cstdint>

#include "base/Conversions.h"
#include "forms/Controls.h"

// A position read while its tab may not be current: the off-tab offset taken back.
inline double OnTabPosition(float v) {
  return v < -10000 ? static_cast<double>(rt::ToInt32(static_cast<double>(v) + forms::TabStrip::kOffTabShift)) : v;
}

// Shows a tab's scroll bar with its new range, scrolled back to the start.
inline void RangeScrollBar(forms::ScrollBar& bar, int32_t max, int32_t largeChange) {
  bar.Visible(true);
  bar.Max(max);
  bar.LargeChange(largeChange);
  bar.Tag("0");
}
