// The main window with a large part: setting the part up (which clears the one before and builds
// every control), part changes in a row, one refresh of all displays and one keystroke in the
// register grid, headless on the forms engine and with the Qt renderer mirroring every control on
// the offscreen platform.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <unistd.h>

#include <QApplication>

#include "BenchWindow.h"
#include "LargePart.h"
#include "model/cPLL.h"
#include "model/cRegister.h"
#include "part/cPart.h"
#include "ui/frmPart.h"

namespace {

// The main window loaded in the large part's folder, with the part set up once. Nothing is written
// to files between set-ups: the folder has no settings file and device settings are off.
class Session {
public:
  explicit Session(bool qt) : window_(qt, part_.Folder()) { SetUp(); }

  void SetUp() {
    // Maximised on a screen 1200 pixels high: the group frames stack in columns of that height.
    // Every set-up starts from that height again, so each does the same work as the one before.
    FrmPart().Height(18000);
    window_.SetUp(LargePart::kName);
  }
  void Settle() { window_.Settle(); }

private:
  LargePart part_;
  BenchWindow window_;
};

// Resident memory of this process, in megabytes.
double ResidentMB() {
  long pages = 0, resident = 0;
  if (FILE* f = fopen("/proc/self/statm", "r")) {
    if (fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// Part changes that a bus client's calls queue up: each set up before the window returns to its
// event loop. Reported are the widgets alive and the memory grown after the last of them.
void PartChangesInARow(benchmark::State& state) {
  constexpr int kChanges = 20;
  Session session(true);
  double grown = 0;
  size_t widgets = 0;
  for (auto _ : state) {
    const double before = ResidentMB();
    for (int i = 0; i < kChanges; ++i) {
      std::string name = LargePart::kName;
      FrmPart().SetupPartForm(name);
    }
    state.PauseTiming();
    grown = ResidentMB() - before;
    widgets = static_cast<size_t>(QApplication::allWidgets().size());
    session.Settle();
    state.ResumeTiming();
  }
  state.counters["changes"] = kChanges;
  state.counters["widgets_alive"] = static_cast<double>(widgets);
  state.counters["widgets_of_one_part"] = static_cast<double>(QApplication::allWidgets().size());
  state.counters["MB_grown"] = grown;
}
BENCHMARK(PartChangesInARow)->Unit(benchmark::kMillisecond);

void PartSetup(benchmark::State& state, bool qt) {
  Session session(qt);
  for (auto _ : state) session.SetUp();
  state.counters["registers"] = gPart().Registers().Count();
  const frmPart& f = FrmPart();
  state.counters["shown_fields"] = f.chkPrgmBit.Count() + f.lblCntr.Count() + f.cmbBits.Count();
  state.counters["plls"] = gPart().PLLs().Count();
  state.counters["pins"] = gPart().PrgmPins().Count();
}
BENCHMARK_CAPTURE(PartSetup, headless, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PartSetup, qt_offscreen, true)->Unit(benchmark::kMillisecond);

// Every display of the part refreshed once after every register changed, as when a mode is
// restored: each pass flips bits of every field shown, so every control gets a new text or state.
void UpdateDisplays(benchmark::State& state, bool qt) {
  Session session(qt);
  std::vector<std::shared_ptr<cRegister>> registers;
  for (const auto& r : gPart().Registers()) registers.push_back(r);
  const std::string before = FrmPart().txtRegBits(5).Text();
  double flip = 0x80010018;  // bits of the check boxes, a counter, a list and a hidden counter
  for (auto _ : state) {
    for (const auto& r : registers) r->Value(static_cast<double>(static_cast<uint32_t>(r->Value()) ^ static_cast<uint32_t>(flip)));
    gPart().UpdateDisplays();
    session.Settle();
  }
  if (state.iterations() % 2 == 1 && FrmPart().txtRegBits(5).Text() == before)
    state.SkipWithError("the register grid did not follow the registers");
}
BENCHMARK_CAPTURE(UpdateDisplays, headless, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UpdateDisplays, qt_offscreen, true)->Unit(benchmark::kMillisecond);

// One step of the Registers tab's vertical bar as a user drags it, down and back up, in a window
// of its designed size: every row, grid and button of the large part moves, and with Qt every
// widget follows.
void ScrollRegisters(benchmark::State& state, bool qt) {
  Session session(qt);
  frmPart& f = FrmPart();
  f.UserResize(10875, 6790);
  f.tabPart.UserSelectTab(frmPart::kRegistersTab);
  session.Settle();
  if (!f.vscRegisters.Visible()) state.SkipWithError("the rows fit the tab");
  int16_t step = 0;
  for (auto _ : state) {
    step = static_cast<int16_t>(step == 0 ? f.vscRegisters.SmallChange() : 0);
    f.vscRegisters.UserScroll(step);
    session.Settle();
  }
  state.counters["rows"] = f.lblRegName.Count();
}
BENCHMARK_CAPTURE(ScrollRegisters, headless, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ScrollRegisters, qt_offscreen, true)->Unit(benchmark::kMicrosecond);

// One VCO change as a PLL tab's box makes it: the frequency set, every display refreshed and the
// changed registers sent (to the port that discards them), alternating between two frequencies.
void VCOChange(benchmark::State& state, bool qt) {
  Session session(qt);
  cPLL& pll = *gPart().PLLs()["PLL1"];
  const double frequencies[] = {pll.VCOFrequency(), pll.VCOFrequency() * 1.01};
  gPart().LoadChanges();
  const std::string before = FrmPart().txtNCounter(1).Text();
  size_t k = 0;
  for (auto _ : state) {
    k ^= 1;
    pll.VCOFrequency(frequencies[k]);
    gPart().UpdateDisplays();
    gPart().LoadChanges();
    session.Settle();
  }
  if (state.iterations() % 2 == 1 && FrmPart().txtNCounter(1).Text() == before)
    state.SkipWithError("the N counter box did not follow the VCO frequency");
}
BENCHMARK_CAPTURE(VCOChange, headless, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(VCOChange, qt_offscreen, true)->Unit(benchmark::kMillisecond);

// One keystroke in the register grid: "1" or "0" over an editable bit of a row, which sets or
// clears the bit and refreshes the PLL, bit and register displays (the bit is a field's check box).
void GridKeystroke(benchmark::State& state, bool qt) {
  Session session(qt);
  frmPart& f = FrmPart();
  f.tabPart.Tab(frmPart::kRegistersTab);
  forms::TextBox& row = f.txtRegBits(5);
  const int32_t bit3 = static_cast<int32_t>(row.Text().size()) - 1 - 3 * 3;  // most significant bit left
  const cRegister& reg = *gPart().Registers()["R5"];
  bool one = reg.GetBits(3, 1) == 0;
  session.Settle();
  for (auto _ : state) {
    row.SelStart(bit3);
    row.SelLength(1);
    row.UserKeyPress(one ? '1' : '0');
    one = !one;
    session.Settle();
  }
  const char typed = one ? '0' : '1';  // the last keystroke
  if (reg.GetBits(3, 1) != (typed == '1' ? 1 : 0) || row.Text()[static_cast<size_t>(bit3)] != typed)
    state.SkipWithError("the register or its grid did not follow the keystroke");
}
BENCHMARK_CAPTURE(GridKeystroke, headless, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GridKeystroke, qt_offscreen, true)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
