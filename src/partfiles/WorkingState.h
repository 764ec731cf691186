#pragma once
// What a restore changes of the part, kept aside while it runs: a file or mode that fails part-way
// gives the part back as it was, so the window, the next load and the device settings saved at the
// next part change never hold a mixture the user did not choose.

#include <cstdint>
#include <functional>
#include <vector>

#include "model/cPLL.h"
#include "model/cPrgmPin.h"
#include "model/cRegister.h"

class PartWorkingState {
public:
  // The working state of gPart() now: port set-up, pin lines and pin word, every register (value
  // and changed flag), every PLL's crystal, and the length of the burst list.
  PartWorkingState();
  // Puts that state back: the commands added since are removed; nothing goes to the port.
  void PutBack() const;

private:
  int16_t portAddress_, clockPosition_, dataPosition_, lePosition_, outputPinValue_;
  std::vector<cPrgmPin> pins_;
  std::vector<cRegister> registers_;
  std::vector<cPLL> plls_;
  int32_t burstCommands_;
};

// Runs `restore`, which changes the working state of gPart() and shows it. When it fails, the part
// gets back the state it had before, every display shows that state again (a display the restore
// had already refreshed included), and the error goes on to the caller.
void AllOrNothing(const std::function<void()>& restore);
