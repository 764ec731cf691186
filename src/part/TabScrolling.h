#pragma once
// How the part's tabs scroll: positions of controls that stand on a tab which may not be current,
// and the scroll bars ranged so that every control the part added can be reached.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/Conversions.h"
#include "design/frmPartControls.h"
#include "forms/Controls.h"

// The Registers tab's rows stand this far apart, in one column or two.
inline constexpr float kRegisterRowPitch = 240;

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

// A scroll bar counts in 16-bit values. A panel whose controls span more twips than that is
// scrolled in steps of several twips, the fewest that count its whole span. A panel reaches past
// its tab by less than its span (its margins are smaller than the least tab), so the bar reaches
// its far edge at every window size; and a panel's span is the same wherever it is scrolled.
inline int32_t TwipsPerStep(double span) {
  return std::max<int32_t>(1, static_cast<int32_t>(std::ceil(span / INT16_MAX)));
}

// A distance as steps of a bar: to the nearest twip, or in coarser steps the step that covers it,
// so a bar ranged so still reaches the panel's far edge.
inline int32_t Steps(double twips, int32_t twipsPerStep) {
  return twipsPerStep == 1 ? rt::ToInt32(twips) : rt::ToInt32(std::ceil(twips / twipsPerStep));
}

// The arrows of a bar scrolled in steps of `twipsPerStep` twips still move the panel `twips` twips.
inline void ArrowStep(forms::ScrollBar& bar, int32_t twips, int32_t twipsPerStep) {
  bar.SmallChange(std::max(1, Steps(twips, twipsPerStep)));
}

// The Registers tab's vertical bar: however the rows stand in columns, none reaches further down
// than all of them in one column would, so the step is taken from that and depends on the number of
// rows alone.
inline int32_t RowsTwipsPerStepDown(const frmPartControls& w) {
  return TwipsPerStep(static_cast<double>(w.lblRegName.Count()) * kRegisterRowPitch);
}

// The Registers tab's horizontal bar: the rows span from the first name label to the last row's
// "Load" button, which stands furthest right.
inline int32_t RowsTwipsPerStepAcross(const frmPartControls& w) {
  const forms::CommandButton& last = w.cmdLoadReg(static_cast<int16_t>(w.cmdLoadReg.Count() - 1));
  return TwipsPerStep(static_cast<double>(last.Left()) + last.Width() - w.lblRegName(0).Left());
}

// The Port Setup tab's vertical bar: the panel spans from the port address frame down to the last
// pin frame.
inline int32_t PinFramesTwipsPerStepDown(const frmPartControls& w) {
  const forms::Frame& last = w.fraExternalPin(static_cast<int16_t>(w.fraExternalPin.Count() - 1));
  return TwipsPerStep(static_cast<double>(last.Top()) + last.Height() - w.fraPortAdr.Top());
}
