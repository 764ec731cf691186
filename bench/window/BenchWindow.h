#pragma once
// The main window as the window benchmarks drive it: loaded in a program folder with device settings
// off, headless on the forms engine or with the Qt renderer mirroring every control on the
// offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "forms/ScriptedServices.h"
#include "forms/qt/QtFormHost.h"
#include "part/cPart.h"
#include "ui/Windows.h"
#include "ui/frmPart.h"

class BenchWindow {
public:
  // `folder` ends with "/" and holds the part files and the settings file, if any.
  BenchWindow(bool qt, const std::string& folder) {
    ResetWindows();
    ResetPart();
    auto services = std::make_unique<forms::ScriptedServices>();
    services->SetAppPath(folder);
    previous_ = forms::Services::Install(std::move(services));
    if (qt) host_ = std::make_unique<forms::qt::QtFormHost>();
    try {
      FrmPart().Show();
    } catch (...) {
      // A settings file the window refuses to load.
      Close();
      throw;
    }
    FrmPart().mnuSaveDeviceSettings.Checked(false);
    Settle();
  }
  ~BenchWindow() { Close(); }
  BenchWindow(const BenchWindow&) = delete;
  BenchWindow& operator=(const BenchWindow&) = delete;

  void SetUp(std::string part) {
    FrmPart().SetupPartForm(part);
    Settle();
  }
  // With Qt, the window catches up with the engine as it does between two user events. Outside
  // a running event loop processEvents() leaves deferred deletes alone; the loop would have done
  // them, and the menus that each rebuild replaces would pile up from one set-up to the next.
  void Settle() {
    if (!host_) return;
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

private:
  void Close() {
    host_.reset();
    ResetWindows();
    ResetPart();
    forms::Services::Install(std::move(previous_));
  }

  std::unique_ptr<forms::Services> previous_;
  std::unique_ptr<forms::qt::QtFormHost> host_;
};

// main() of a window benchmark: the offscreen platform unless another is asked for.
inline int RunWindowBenchmarks(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
