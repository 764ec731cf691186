// The hexadecimal read-out of a binary string, which automation clients may call with strings of
// any length: 1 M and 4 M bits.
#include <benchmark/benchmark.h>

#include <string>

#include "part/cPart.h"

namespace {

void ConvertBinaryToHex(benchmark::State& state) {
  const auto bits = static_cast<size_t>(state.range(0));
  // Not a multiple of four: the conversion pads the string first.
  std::string pattern(bits - 1, '0');
  for (size_t i = 0; i < pattern.size(); i += 3) pattern[i] = '1';
  for (auto _ : state) {
    std::string value = pattern;
    benchmark::DoNotOptimize(gPart().ConvertBinaryToHex(value));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * bits));
}

}  // namespace

BENCHMARK(ConvertBinaryToHex)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
