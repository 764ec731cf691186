// The main window with a large part: setting the part up (which clears the one before and builds
// every control) and one refresh of all displays, headless on the forms engine and with the Qt
// renderer mirroring every control on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "LargePart.h"
#include "forms/ScriptedServices.h"
#include "forms/qt/QtFormHost.h"
#include "model/cRegister.h"
#include "part/cPart.h"
#include "ui/Windows.h"
#include "ui/frmPart.h"

namespace {

// The main window loaded in the large part's folder, with the part set up once. Nothing is written
// to files between set-ups: the folder has no settings file and device settings are off.
class Session {
public:
  explicit Session(bool qt) {
    ResetWindows();
    ResetPart();
    auto services = std::make_unique<forms::ScriptedServices>();
    services->SetAppPath(part_.Folder());
    previous_ = forms::Services::Install(std::move(services));
    if (qt) host_ = std::make_unique<forms::qt::QtFormHost>();
    FrmPart().Show();
    FrmPart().mnuSaveDeviceSettings.Checked(false);
    SetUp();
  }
  ~Session() {
    host_.reset();
    ResetWindows();
    ResetPart();
    forms::Services::Install(std::move(previous_));
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void SetUp() {
    // Maximised on a screen 1080 pixels high: the group frames stack in columns of that height.
    // The part's pin frames make the window taller, so every set-up starts from that height again
    // and does the same work as the one before.
    FrmPart().Height(16200);
    std::string name = LargePart::kName;
    FrmPart().SetupPartForm(name);
    Settle();
  }
  // With Qt, the window catches up with the engine as it does between two user events. Outside
  // a running event loop processEvents() leaves deferred deletes alone; the loop would have done
  // them, and the widgets of unloaded controls would pile up from one set-up to the next.
  void Settle() {
    if (!host_) return;
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

private:
  LargePart part_;
  std::unique_ptr<forms::Services> previous_;
  std::unique_ptr<forms::qt::QtFormHost> host_;
};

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

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
