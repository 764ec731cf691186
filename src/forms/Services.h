#pragma once
// The desktop services the window code calls: message box, input box, file dialog, opening an
// address in the browser, the screen, the yield to the event loop, and the program's folder and
// version. One implementation is installed at a time: the Qt one in the program, the scripted
// one in tests and headless runs.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "forms/Controls.h"

namespace rt {
class Error;
}

namespace forms {

// Message box buttons, icons and answers.
enum : int16_t {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
};
enum : int16_t { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The answer a message box gives when its first button is pressed.
int16_t FirstButtonOf(int16_t buttons);

struct ScreenInfo {
  float width = 0;   // twips
  float height = 0;  // twips
  float twipsPerPixelX = 15;
  float twipsPerPixelY = 15;
  // What the desktop leaves to windows from top to bottom (the screen less its panels), twips.
  float availableHeight = 0;
};

struct ProgramVersion {
  int16_t major = 0, minor = 0, revision = 0;
};

class Services {
public:
  virtual ~Services() = default;

  virtual int16_t MsgBox(const std::string& prompt, int16_t buttons, const std::string& title) = 0;
  // "" when the user cancels.
  virtual std::string InputBox(const std::string& prompt, const std::string& title,
                               const std::string& defaultText) = 0;
  // nullopt when the user cancels.
  virtual std::optional<FileAnswer> ChooseFile(const FileRequest& request) = 0;
  // Opens an address with the desktop's browser; the result is not reported. Raises the port-access
  // error, starting nothing, when the browser would inherit the port access.
  virtual void OpenAddress(const std::string& address, const std::string& workingFolder) = 0;
  virtual ScreenInfo Screen() = 0;
  virtual void DoEvents() = 0;
  virtual std::string AppPath() = 0;
  virtual ProgramVersion Version() = 0;

  // The installed implementation (a scripted one until another is installed).
  static Services& Current();
  // Installs an implementation and returns the one it replaces.
  static std::unique_ptr<Services> Install(std::unique_ptr<Services> s);
};

// Shows an error that reached the event loop: "Run-time error 'N':" and its text. The program
// goes on.
void ReportRunTimeError(const rt::Error& e);
// Runs code as the event loop runs a handler: any error it raises, the program's own or the C++
// library's (out of memory), is shown as above, and the program goes on.
void RunHandler(const std::function<void()>& code);
// The caption of that message box and of the program's own message boxes.
inline constexpr const char* kProgramTitle = "Tunevane";

// Shortcuts for window code.
inline int16_t MsgBox(const std::string& prompt, int16_t buttons = vbOKOnly,
                      const std::string& title = kProgramTitle) {
  return Services::Current().MsgBox(prompt, buttons, title);
}
inline std::string InputBox(const std::string& prompt, const std::string& title = kProgramTitle,
                            const std::string& defaultText = "") {
  return Services::Current().InputBox(prompt, title, defaultText);
}
inline void DoEvents() { Services::Current().DoEvents(); }

// The running executable's folder with a trailing "/" (from /proc/self/exe), and the version the
// program was built as.
std::string RunningProgramFolder();
ProgramVersion BuiltVersion();

}  // namespace forms
