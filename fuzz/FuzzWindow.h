#pragma once
// The main window headless, as the program starts it: a fresh part controller and window, scripted
// desktop services (each dialog takes its default answer) and the run's folder as the program's
// folder, so the settings and part files are the run's own.

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "FuzzFiles.h"
#include "base/Conversions.h"
#include "base/Error.h"
#include "base/IniFile.h"
#include "forms/ScriptedServices.h"
#include "part/cPart.h"
#include "ui/Windows.h"
#include "ui/frmPart.h"

namespace fuzzwindow {

class Session {
public:
  Session() {
    ResetWindows();
    ResetPart();
    auto services = std::make_unique<forms::ScriptedServices>();
    services->SetAppPath(fuzzfiles::RunFolder());
    forms::Services::Install(std::move(services));
  }
  ~Session() {
    ResetWindows();
    ResetPart();
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The window loaded: its menus read from the settings file, the part controller attached.
  frmPart& Loaded() {
    frmPart& window = FrmPart();
    window.Show();
    return window;
  }
};

// Runs one user action. A run-time error is an answer the program shows in a message box and
// goes on from; anything else ends the run.
template <typename Action>
void UserAction(Action action) {
  try {
    action();
  } catch (const rt::Error&) {
  }
}

// Until building and unloading a control array, and saving a list of keys, cost time linear in
// their length, an element count in the thousands keeps the window busy for minutes. Far more than
// any real file has: inputs asking for more do less with the window.
inline constexpr int16_t kMostWindowCount = 64;

// Whether the COUNT of each of `sections` in the ini text, where it is a number, is at most
// kMostWindowCount.
inline bool CountsFitTheWindow(const std::string& text, std::initializer_list<const char*> sections) {
  const rt::IniFile file(text);
  for (const char* section : sections) {
    const std::optional<std::string> count = file.Find(section, "COUNT");
    try {
      if (count && rt::ToInt16(*count) > kMostWindowCount) return false;
    } catch (const rt::Error&) {
    }
  }
  return true;
}

}  // namespace fuzzwindow
