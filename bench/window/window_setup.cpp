// The main window with a large part: setting the part up (which clears the one before and builds
// every control) and one refresh of all displays, headless on the forms engine and with the Qt
// renderer mirroring every control on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "LargePart.h"
#include "forms/ScriptedServices.h"
#include "forms/qt/QtFormHost.h"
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
    // Maximised on a screen 1080 pixels high: the group frames stack in columns of that height.
    FrmPart().Height(16200);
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
    std::string name = LargePart::kName;
    FrmPart().SetupPartForm(name);
    Settle();
  }
  // With Qt, the window catches up with the engine as it does between two user events.
  void Settle() {
    if (host_) QCoreApplication::processEvents();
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
