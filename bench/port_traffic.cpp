// The program's own cost per port word, on a port backend that discards every byte: a 24-bit
// register load, a serial-bus load of 16 registers, and the play of a burst load command.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "model/cBurst.h"
#include "model/cRegister.h"
#include "part/cPart.h"

namespace {

constexpr int16_t kLength = 24;

void SetUpPart(bool serialBus, int registers) {
  ResetPart();
  cPart& part = gPart();
  part.PortAddress(0x378);
  part.ClockPosition(1);
  part.DataPosition(2);
  part.LEPosition(4);
  part.SBIEnable(serialBus);
  part.RegisterLength(kLength);
  for (int i = 1; i <= registers; ++i) {
    auto reg = std::make_shared<cRegister>();
    reg->ID("R" + std::to_string(i));
    reg->LowByte(true);
    reg->Value(0xA5A5A5 ^ i);
    part.Registers().Add(reg, reg->ID());
  }
}

void PerWord(benchmark::State& state, double words) {
  state.counters["per_word"] = benchmark::Counter(words, benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}

void LoadRegister(benchmark::State& state) {
  SetUpPart(false, 1);
  std::string name = "R1";
  for (auto _ : state) gPart().LoadRegister(name);
  PerWord(state, 2 * kLength + 3);
}

void LoadAllSerialBus(benchmark::State& state) {
  constexpr int kRegisters = 16;
  SetUpPart(true, kRegisters);
  for (auto _ : state) gPart().LoadAll();
  const int word = 3 * kLength + 3;
  PerWord(state, 2 + word + kRegisters * 2 * word + 2);  // start, register 1, address and value words, stop
}

void BurstExecute(benchmark::State& state) {
  SetUpPart(false, 1);
  cBurst burst;
  burst.Command(LoadRegisterCommand);
  burst.RegisterName("R1");
  burst.LowByte(true);
  burst.Register(0xA5A5A5);
  for (auto _ : state) burst.Execute();
  PerWord(state, static_cast<double>(burst.BurstPattern().size()));
}

}  // namespace

BENCHMARK(LoadRegister);
BENCHMARK(LoadAllSerialBus);
BENCHMARK(BurstExecute);
