#pragma once
// Installs scripted desktop services for one test: message boxes are recorded, and each yield to
// the event loop runs the test's script with the yield's number (1 for the first), so a test can
// press Stop or switch Loop/Single while a burst run yields between passes.

#include <functional>
#include <memory>

#include "forms/ScriptedServices.h"

class ScriptedYield : public forms::ScriptedServices {
public:
  std::function<void(int yield)> onYield;
  void DoEvents() override {
    ScriptedServices::DoEvents();
    if (onYield) onYield(DoEventsCount());
  }
};

// The services of a test, put back as they were when the test ends.
class InstalledServices {
public:
  InstalledServices() {
    auto services = std::make_unique<ScriptedYield>();
    services_ = services.get();
    previous_ = forms::Services::Install(std::move(services));
  }
  ~InstalledServices() { forms::Services::Install(std::move(previous_)); }
  InstalledServices(const InstalledServices&) = delete;
  InstalledServices& operator=(const InstalledServices&) = delete;
  ScriptedYield& operator*() { return *services_; }
  ScriptedYield* operator->() { return services_; }

private:
  ScriptedYield* services_;
  std::unique_ptr<forms::Services> previous_;
};
