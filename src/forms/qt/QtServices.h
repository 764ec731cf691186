#pragma once
// The desktop services on Qt: message and input boxes and the file dialog as Qt dialogs, the
// desktop's opener (xdg-open) for addresses, the primary screen, and the Qt event loop for the yield.
// Each dialog counts as a box while open, and the yield as a yield (NestedLoops.h).

#include <QStringList>

#include "forms/Services.h"

namespace forms::qt {

class QtServices : public Services {
public:
  // Runs in every process the services start, between fork and exec: gives up what this program
  // holds that the started program must not get (its port access). Only async-signal-safe calls.
  // 0, or the errno value of what failed: the start is then given up and the error raised.
  using ChildPreparation = int (*)() noexcept;

  explicit QtServices(ChildPreparation prepareChild) : prepareChild_(prepareChild) {}

  int16_t MsgBox(const std::string& prompt, int16_t buttons, const std::string& title) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  std::optional<FileAnswer> ChooseFile(const FileRequest& request) override;
  void OpenAddress(const std::string& address, const std::string& workingFolder) override;
  ScreenInfo Screen() override;
  void DoEvents() override;
  std::string AppPath() override { return RunningProgramFolder(); }
  ProgramVersion Version() override { return BuiltVersion(); }

private:
  ChildPreparation prepareChild_;
};

// "Text (*.txt)|*.txt|All|*.*" as Qt's name filters.
QStringList NameFilters(const std::string& filter);

}  // namespace forms::qt
