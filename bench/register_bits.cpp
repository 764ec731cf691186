// SetBits/GetBits on a 24-bit and a 48-bit register.
#include <benchmark/benchmark.h>

#include "model/cRegister.h"
#include "part/cPart.h"

namespace {

void SetBits(benchmark::State& state) {
  const auto length = static_cast<int16_t>(state.range(0));
  gPart().RegisterLength(length);
  cRegister reg;
  reg.Value(0);
  int16_t pos = 0;
  for (auto _ : state) {
    reg.SetBits(0x5A5, pos, 12);
    // The position runs modulo length − 12, so a 12-bit field never passes the register's end. For
    // 24 bits the largest position is 11, ending at bit 22; for 48 bits it is 35, ending at bit
    // 46.
    pos = static_cast<int16_t>((pos + 5) % (length - 12));
  }
  // Reading the value once after the loop keeps the writes from being optimised away.
  benchmark::DoNotOptimize(reg.Value());
}

void GetBits(benchmark::State& state) {
  const auto length = static_cast<int16_t>(state.range(0));
  gPart().RegisterLength(length);
  cRegister reg;
  // The pattern fills exactly the register's length: 24 or 48 bits.
  reg.Value(length == 24 ? 0xA5A5A5 : 0xA5A5A5A5A5A5);
  int16_t pos = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(reg.GetBits(pos, 12));
    pos = static_cast<int16_t>((pos + 5) % (length - 12));
  }
}

}  // namespace

BENCHMARK(SetBits)->Arg(24)->Arg(48);
BENCHMARK(GetBits)->Arg(24)->Arg(48);
