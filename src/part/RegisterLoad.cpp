// Register words on the wire: plain, inverted-clock and serial-bus framing, high/low pairs, and
// the serial-bus start and stop conditions.

#include "base/Error.h"
#include "model/cRegister.h"
#include "part/cPart.h"
#include "port/ParallelPort.h"

namespace {
int16_t Word(int32_t w) { return static_cast<int16_t>(w); }
}  // namespace

void cPart::LoadRegister(std::string& sReg) {
  if (const auto& reg = Registers()[sReg]; highByte_ && reg->LowByte()) {
    PartnerOf(*reg)->Change();
    sReg = reg->HighLowRegister();
  }
  const int16_t trig = TriggerMask();
  const int16_t p = LoadPinWord(trig);
  for (;;) {
    const auto reg = Registers()[sReg];
    const bool highHalf = highByte_ && !reg->LowByte();
    // A value wider than the register sends its most significant bits.
    SendWord(reg->RegisterString(), highHalf, p, trig);
    if (!highHalf) return;
    const auto& partner = PartnerOf(*reg);
    sReg = reg->HighLowRegister();
    partner->Change();
  }
}

const std::shared_ptr<cRegister>& cPart::PartnerOf(const cRegister& reg) {
  const std::string& name = reg.HighLowRegister();
  if (!Registers().Contains(name))
    throw rt::Error(rt::InvalidCall,
                    rt::ErrorText(rt::InvalidCall) + ": no register '" + name + "' to pair with '" + reg.ID() + "'");
  const auto& partner = Registers()[name];
  // Two high halves naming each other would alternate for ever: such a pair is refused.
  if (!reg.LowByte() && !partner->LowByte())
    throw rt::Error(rt::InvalidCall, rt::ErrorText(rt::InvalidCall) + ": register '" + reg.ID() +
                                         "' is the high half of a pair whose partner '" + partner->ID() +
                                         "' is a high half as well; a pair needs a low half");
  return partner;
}

void cPart::LoadValue(int32_t dReg) {
  const int16_t trig = TriggerMask();
  // Bits from 32 up are those of the number's two's complement, so every register length is
  // served exactly.
  const int64_t value = dReg;
  const auto length = static_cast<size_t>(std::max<int16_t>(registerLength_, 0));
  std::string bits(length, '0');
  for (size_t j = 0; j < length; ++j) {
    const size_t k = length - 1 - j;
    if (k < 63 ? ((value >> k) & 1) != 0 : value < 0) bits[j] = '1';
  }
  SendWord(bits, false, LoadPinWord(trig), trig);
}

void cPart::StartSBILoad() {
  const port::ParallelPort port(portAddress_);
  port::WriteWord(port, clockPosition_ | dataPosition_ | outputPinValue_);
  port::WriteWord(port, dataPosition_ | outputPinValue_);
}

void cPart::StopSBILoad() {
  const port::ParallelPort port(portAddress_);
  const int32_t idle = dataPosition_ | clockPosition_;
  port::WriteWord(port, idle | outputPinValue_);
  port::WriteWord(port, (idle + lePosition_) | outputPinValue_);
}

void cPart::SendWord(const std::string& bits, bool highHalf, int16_t p, int16_t trig) {
  const size_t last = LastLoadStep();
  for (size_t j = 0; j < static_cast<size_t>(registerLength_); ++j) PutBitSteps(j, bits[j] == '1');
  int16_t* trailer = &loadPattern_[last - 2];
  if (sbiEnable_) {
    // The serial-bus trailer carries no latch pulse, so the high half of a pair keeps it too.
    trailer[0] = dataPosition_;
    trailer[1] = Word(clockPosition_ | dataPosition_);
    trailer[2] = dataPosition_;
  } else if (highHalf) {
    trailer[0] = trailer[1] = trailer[2] = 0;
  } else {
    trailer[0] = 0;
    trailer[1] = Word(lePosition_ | trig);
    trailer[2] = 0;
  }
  SendLoadPattern(last, p);
}

void cPart::PutBitSteps(size_t j, bool one) {
  const int16_t c = clockPosition_, d = dataPosition_;
  if (sbiEnable_) {
    int16_t* step = &loadPattern_[3 * j];
    step[0] = one ? d : int16_t{0};
    step[1] = Word(step[0] | c);
    step[2] = Word(step[1] & d);
  } else {
    int16_t* step = &loadPattern_[2 * j];
    if (invertClock_) {
      step[0] = one ? Word(d | c) : c;
      step[1] = Word(step[0] & d);
    } else {
      step[0] = one ? d : int16_t{0};
      step[1] = Word(step[0] | c);
    }
  }
}

int32_t cPart::WordUpperStep() const { return int32_t{registerLength_} * (sbiEnable_ ? 3 : 2) + 2; }

size_t cPart::LastLoadStep() const {
  const int32_t last = WordUpperStep();
  if (registerLength_ < 0 || static_cast<size_t>(last) >= loadPattern_.size()) throw rt::Error(rt::SubscriptOutOfRange);
  return static_cast<size_t>(last);
}

void cPart::SendLoadPattern(size_t last, int16_t p) {
  const port::ParallelPort port(portAddress_);
  for (size_t k = 0; k <= last; ++k) port::WriteWord(port, loadPattern_[k] | p);
}
