#pragma once
// What follows an edit of the part: the displays that show it, in the order the edit needs, then
// the step that sends it to the device (LoadChanges for registers, UpdateOutputPins for the pin
// word). Whether to send is the caller's to decide: the window's handlers send only while the
// user has "AutoReload with Changes" checked, while a client driving the part may always send.

#include <span>

#include "part/cPart.h"

// A display refresh or a send of the part controller.
using PartStep = void (cPart::*)();

// The displays alone, for edits that wait for the next load.
inline void Refresh(std::span<const PartStep> displays) {
  cPart& part = gPart();
  for (const PartStep display : displays) (part.*display)();
}

inline void RefreshAndLoad(std::span<const PartStep> displays, PartStep load, bool loadNow) {
  Refresh(displays);
  if (loadNow) (gPart().*load)();
}
