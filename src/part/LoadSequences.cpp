// Which registers go to the device and in what framing, and the serial-bus read-back. In serial-bus
// mode a sequence is framed by the start and stop conditions, the word of the first register
// follows the start condition, and the change and full loads send each register's number first.

#include "base/Error.h"
#include "model/cRegister.h"
#include "part/cPart.h"
#include "port/ParallelPort.h"

void cPart::LoadRegisterAt(int32_t position) {
  std::string id = Registers()[position]->ID();  // a copy: a pair load rewrites it
  LoadRegister(id);
}

void cPart::LoadChanges() {
  bool started = false;
  const int32_t count = Registers().Count();
  for (int32_t i = 1; i <= count; ++i) {
    if (!Registers()[i]->Change()) continue;
    if (sbiEnable_) {
      if (!started) {
        StartSBILoad();
        LoadRegisterAt(1);
        started = true;
      }
      LoadValue(i);
    }
    LoadRegisterAt(i);
  }
  if (sbiEnable_ && started) StopSBILoad();
}

void cPart::LoadRegisterNumber(int16_t iNum) {
  if (iNum < 1 || iNum > Registers().Count()) return;
  if (sbiEnable_) StartSBILoad();
  LoadRegisterAt(iNum);
  if (sbiEnable_) StopSBILoad();
}

void cPart::LoadAll() {
  if (sbiEnable_) {
    StartSBILoad();
    LoadRegisterAt(1);
  }
  const int32_t count = Registers().Count();
  for (int32_t i = 1; i <= count; ++i) {
    if (sbiEnable_) LoadValue(i);
    LoadRegisterAt(i);
  }
  if (sbiEnable_) StopSBILoad();
}

int32_t cPart::ReadRegister(int16_t regNumber) {
  if (!sbiEnable_) return -1;
  // The answer has RegisterLength + 2 bits and the result 31 (it is a signed 32-bit number):
  // longer registers are refused before anything is sent rather than answered wrongly.
  if (registerLength_ > 29)
    throw rt::Error(rt::Overflow, "Read-back supports registers of up to 29 bits; this part has " +
                                      std::to_string(registerLength_));
  const int16_t trig = TriggerMask();
  const int16_t p = LoadPinWord(trig);

  StartSBILoad();
  LoadRegisterAt(1);
  LoadValue(regNumber | 0x80);  // the address word with bit 7 set asks the device to answer

  const auto length = static_cast<size_t>(registerLength_);
  const size_t last = 2 * length + 2;
  if (last >= loadPattern_.size()) throw rt::Error(rt::SubscriptOutOfRange);
  const auto clockAndData = static_cast<int16_t>(clockPosition_ | dataPosition_);
  for (size_t i = 0; i < length; ++i) {
    loadPattern_[2 * i] = clockAndData;
    loadPattern_[2 * i + 1] = dataPosition_;
  }
  loadPattern_[0] = static_cast<int16_t>(loadPattern_[0] | trig);
  loadPattern_[last - 2] = dataPosition_;
  loadPattern_[last - 1] = clockAndData;
  loadPattern_[last] = dataPosition_;

  // The device answers least significant bit first, sampled on the status line after each even step.
  const port::ParallelPort port(portAddress_);
  int32_t result = 0;
  for (size_t k = 0; k <= last; ++k) {
    port::WriteWord(port, loadPattern_[k] | p);
    if (k % 2 == 0 && (port::In(port.status) & 0x40) != 0) result |= int32_t{1} << (k / 2);
  }
  StopSBILoad();
  return result;
}
