// The pin word of the extra output pins and its output to the port.

#include "model/cPrgmPin.h"
#include "part/cPart.h"
#include "port/ParallelPort.h"

// A pin is enabled only when every bit of its own value is set in v: with v = 0x30, a pin of value
// 0x10 is enabled and one of value 0x50 is not.
void cPart::OutputPinValue(int16_t v) {
  for (const auto& pin : PrgmPins()) pin->Enabled((v & pin->Value()) == pin->Value());
}

// These change the stored word only; the port sees it at the next UpdateOutputPins.
void cPart::SetOutPins(int16_t v) { outputPinValue_ = static_cast<int16_t>(outputPinValue_ | v); }
void cPart::ClearOutPins(int16_t v) { outputPinValue_ = static_cast<int16_t>(outputPinValue_ & ~v); }
void cPart::ToggleOutPins(int16_t v) { outputPinValue_ = static_cast<int16_t>(outputPinValue_ ^ v); }
void cPart::ResetOutputPins() { outputPinValue_ = 0; }

void cPart::UpdateOutputPins() {
  int32_t w = outputPinValue_;
  if (sbiEnable_) w |= dataPosition_ | clockPosition_ | lePosition_;  // the serial-bus idle level
  port::WriteWord(port::ParallelPort(portAddress_), w);
}

// The Trigger pin's bits while that pin exists and is enabled, otherwise 0.
int16_t cPart::TriggerMask() {
  auto& pins = PrgmPins();
  if (!pins.Contains("Trigger")) return 0;
  const auto& trigger = pins["Trigger"];
  return trigger->Enabled() ? trigger->Value() : int16_t{0};
}
