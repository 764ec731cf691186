#include "partfiles/WorkingState.h"

#include "base/Error.h"
#include "part/cPart.h"

namespace {
// Copies of the collection's items, in collection order.
template <typename T>
std::vector<T> Copies(const rt::Collection<T>& items) {
  std::vector<T> copies;
  copies.reserve(static_cast<size_t>(items.Count()));
  for (const auto& item : items) copies.push_back(*item);
  return copies;
}

// Puts the copies back into the items they were taken from; a restore adds and removes none.
template <typename T>
void PutBackCopies(rt::Collection<T>& items, const std::vector<T>& copies) {
  size_t i = 0;
  for (const auto& item : items) *item = copies.at(i++);
}
}  // namespace

PartWorkingState::PartWorkingState() {
  cPart& part = gPart();
  portAddress_ = part.PortAddress();
  clockPosition_ = part.ClockPosition();
  dataPosition_ = part.DataPosition();
  lePosition_ = part.LEPosition();
  outputPinValue_ = part.OutputPinValue();
  pins_ = Copies(part.PrgmPins());
  registers_ = Copies(part.Registers());
  plls_ = Copies(part.PLLs());
  burstCommands_ = part.BurstCmds().Count();
}

void PartWorkingState::PutBack() const {
  cPart& part = gPart();
  part.PortAddress(portAddress_);
  part.ClockPosition(clockPosition_);
  part.DataPosition(dataPosition_);
  part.LEPosition(lePosition_);
  PutBackCopies(part.PrgmPins(), pins_);
  // The whole word, lines of no pin included, as it stood.
  part.ResetOutputPins();
  part.SetOutPins(outputPinValue_);
  // The crystals and the registers as copies: a crystal written through its PLL would move N again.
  PutBackCopies(part.PLLs(), plls_);
  PutBackCopies(part.Registers(), registers_);
  while (part.BurstCmds().Count() > burstCommands_) part.BurstCmds().Remove(part.BurstCmds().Count());
}

void AllOrNothing(const std::function<void()>& restore) {
  const PartWorkingState before;
  try {
    restore();
  } catch (const rt::Error&) {
    before.PutBack();
    gPart().UpdateDisplays();
    throw;
  }
}
