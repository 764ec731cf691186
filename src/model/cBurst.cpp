#include "model/cBurst.h"

#include <optional>

#include "base/Conversions.h"
#include "base/Error.h"
#include "model/cRegister.h"
#include "part/cPart.h"
#include "port/ParallelPort.h"

namespace {

// How one bit becomes a pair of port words.
enum class Framing { SerialBus, InvertedClock, Plain };

// The part's settings a pattern is built from.
struct Lines {
  int32_t p;  // the pin word, trigger pin held low
  int32_t c, d, l, t;
};

class Words {
public:
  explicit Words(const Lines& lines) : x_(lines) {}

  void Add(int32_t w) { words_.push_back(static_cast<int16_t>(w)); }

  // The pairs of the low `length` bits of v, most significant first. Through the binary string,
  // so every bit of a value up to 2 to the power 53 is exact for any length.
  void Pairs(double v, size_t length, Framing framing) {
    const std::string bits = gPart().ConvertBase10(v, "01");
    for (size_t k = length; k > 0; --k) {
      const bool one = k <= bits.size() && bits[bits.size() - k] == '1';
      const int32_t d = one ? x_.d : 0;
      switch (framing) {
        case Framing::SerialBus:  // clock falls, data stays
          Add(x_.p | x_.c | d);
          Add((x_.p | x_.c | d) ^ x_.c);
          break;
        case Framing::InvertedClock:
          Add(x_.p | x_.c | d);
          Add((x_.p | x_.c | d) & (x_.p | x_.d));
          break;
        case Framing::Plain:
          Add(x_.p | d);
          Add(x_.p | d | x_.c);
          break;
      }
    }
  }

  // Pins, pins with clock, pins: the serial-bus trailer of a burst word.
  void SerialBusTrailer() {
    Add(x_.p);
    Add(x_.p | x_.c);
    Add(x_.p);
  }

  std::vector<int16_t> Take() { return std::move(words_); }

private:
  const Lines& x_;
  std::vector<int16_t> words_;
};

// The 1-based position of the register named exactly `name`; 0 when the part has none.
int32_t RegisterNumber(const std::string& name) {
  int32_t position = 0;
  for (const auto& reg : gPart().Registers()) {
    ++position;
    if (reg->ID() == name) return position;
  }
  return 0;
}

// Inlined so the play loop is the port writes alone; the handler costs nothing until a write fails.
[[gnu::always_inline]] inline void WriteContinuing(uint16_t address, uint8_t value, std::optional<rt::Error>& failure) {
  try {
    port::Out(address, value);
  } catch (const rt::Error& e) {
    if (!failure) failure = e;
  }
}

}  // namespace

cPart& cBurst::Part() const { return gPart(); }

void cBurst::Register(double R) {
  cPart& part = gPart();
  const int16_t pins = part.OutputPinValue();
  const int32_t trig = part.TriggerMask();
  const bool loadWithoutLatch = command_ == LoadRegisterCommand && !lowByte_;
  const Lines x{pins & ~trig, part.ClockPosition(), part.DataPosition(), loadWithoutLatch ? 0 : part.LEPosition(),
                trig};
  const auto length = static_cast<size_t>(std::max<int16_t>(part.RegisterLength(), 0));
  const bool sbi = part.SBIEnable();
  const int32_t latched = part.LEModeHigh() ? x.p | x.l : x.p;

  Words w(x);
  int32_t delay = delay_;
  switch (command_) {
    case LoadRegisterCommand:
      if (sbi) {
        w.Pairs(RegisterNumber(registerName_), length, Framing::SerialBus);
        w.SerialBusTrailer();
        w.Pairs(R, length, Framing::SerialBus);
        w.SerialBusTrailer();
      } else {
        w.Pairs(R, length, part.InvertClock() ? Framing::InvertedClock : Framing::Plain);
        w.Add(x.p);
        w.Add(x.p | x.l | x.t);  // the latch step carries the trigger
        w.Add(latched);
      }
      break;
    case ChangePinStateCommand:
      w.Add(sbi ? x.p | x.c | x.d | x.l : latched);
      break;
    case DelayCommand:
      delay = rt::ToInt32(R);
      break;
    case StartSBICommand:
      w.Add(x.p | x.c | x.d);
      w.Add(x.p | x.d);
      w.Pairs(R, length, Framing::SerialBus);
      w.SerialBusTrailer();
      break;
    case StopSBICommand:
      w.Add(x.p | x.c | x.d);
      w.Add(x.p | x.c | x.d | x.l | x.t);
      break;
    default:
      break;
  }

  // Built completely before anything is stored, so a failure leaves the command as it was.
  register_ = R;
  outputPinValue_ = pins;
  delay_ = delay;
  burstPattern_ = w.Take();
  portBytes_.clear();
  portBytes_.reserve(burstPattern_.size());
  for (const int16_t word : burstPattern_) portBytes_.push_back({port::DataByte(word), port::ControlByte(word)});
}

void cBurst::Execute() const {
  switch (command_) {
    case LoadRegisterCommand:
    case ChangePinStateCommand:
    case StartSBICommand:
    case StopSBICommand:
      Play();
      break;
    case DelayCommand:
      Wait();
      break;
    default:
      break;
  }
}

void cBurst::Play() const {
  const port::ParallelPort port(gPart().PortAddress());
  std::optional<rt::Error> failure;
  for (const PortBytes& bytes : portBytes_) {
    WriteContinuing(port.data, bytes.data, failure);
    WriteContinuing(port.control, bytes.control, failure);
  }
  if (failure) throw *failure;
}

void cBurst::Wait() const {
  // A busy loop by design: no timer, no yielding, Delay + 1 rounds. The volatile counter keeps
  // the optimiser from removing or shortening it.
  volatile int64_t i = 0;
  while (i <= delay_) i = i + 1;
}

std::string cBurst::Pattern() const {
  if (command_ != LoadRegisterCommand && command_ != StartSBICommand && command_ != StopSBICommand)
    return description_;
  const cPart& part = gPart();
  const auto row = [this](std::string text, int16_t mask) {
    for (const int16_t word : burstPattern_) text += (word & mask) != 0 ? '1' : '0';
    return text;
  };
  return row("clk", part.ClockPosition()) + "\r\n" + row("dat", part.DataPosition()) + "\r\n" +
         row("le  ", part.LEPosition());
}
