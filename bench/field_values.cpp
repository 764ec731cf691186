// Field values are looked up by name at every use: the cost of reading and writing a counter
// linked over three fields, and of a PLL's VCO frequency.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/cPLL.h"
#include "model/cPrgmBits.h"
#include "model/cRegister.h"
#include "part/cPart.h"

namespace {

// Three 6-bit fields at bits 0, 6 and 12, with steps 1, 64 and 4096 (2^0, 2^6, 2^12), chained Low
// to Mid to High. The PLL's R and N counters are two of them.
void BuildPart() {
  ResetPart();
  gPart().RegisterLength(24);
  auto reg = std::make_shared<cRegister>();
  reg->ID("R");
  gPart().Registers().Add(reg, "R");
  const char* names[] = {"Low", "Mid", "High"};
  for (int i = 0; i < 3; ++i) {
    auto f = std::make_shared<cPrgmBits>();
    f->ID(names[i]);
    f->Register("R");
    f->Position(static_cast<int16_t>(i * 6));
    f->Length(6);
    f->StepValue(i == 0 ? 1 : i == 1 ? 64 : 4096);
    if (i < 2) f->LinkedBits(names[i + 1]);
    gPart().PrgmBits().Add(f, names[i]);
  }
  auto pll = std::make_shared<cPLL>();
  pll->ID("PLL");
  pll->RCounter("Low");
  pll->NCounter("Mid");
  gPart().PLLs().Add(pll, "PLL");
  pll->XtalFrequency(10);
}

void LinkedValueRead(benchmark::State& state) {
  BuildPart();
  auto& f = *gPart().PrgmBits()["Low"];
  // 123456 is below 2^18 = 262144, the span of the three 6-bit fields.
  f.Value(123456);
  for (auto _ : state) benchmark::DoNotOptimize(f.Value());
}

void LinkedValueWrite(benchmark::State& state) {
  BuildPart();
  auto& f = *gPart().PrgmBits()["Low"];
  double v = 0;
  for (auto _ : state) {
    f.Value(v);
    // v climbs by 777 up to 200466, the first step past 200000, then wraps to 0, so every write
    // stays under 2^18.
    v = v < 200000 ? v + 777 : 0;
  }
}

void VCOFrequencyRead(benchmark::State& state) {
  BuildPart();
  auto& pll = *gPart().PLLs()["PLL"];
  // Set once before timing, so each read only does the look-ups and the arithmetic.
  pll.PDFrequency(1000);
  for (auto _ : state) benchmark::DoNotOptimize(pll.VCOFrequency());
}

}  // namespace

BENCHMARK(LinkedValueRead);
BENCHMARK(LinkedValueWrite);
BENCHMARK(VCOFrequencyRead);
