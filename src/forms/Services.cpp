/*
 * Holds the one installed Services behind Current and Install, and the free helpers the window
 * code shares: the answer a message box's first button gives, the run-time error box and the
 * handler wrapper that shows it, the running executable's folder, and the built version. The
 * ScriptedServices methods at the end first record each request, then answer from the front of
 * their queue, or with a default once the queue is empty.
 */
#include "forms/Services.h"

#include <unistd.h>

#include <climits>

#include "base/Error.h"
#include "forms/ScriptedServices.h"

namespace forms {

namespace {
std::unique_ptr<Services>& Installed() {
  // Created on the first call, so Current has a scripted implementation before anything is
  // installed.
  static std::unique_ptr<Services> s = std::make_unique<ScriptedServices>();
  return s;
}
}  // namespace

Services& Services::Current() { return *Installed(); }

std::unique_ptr<Services> Services::Install(std::unique_ptr<Services> s) {
  // Rejected before the swap, so the installed implementation stays and Current never dereferences
  // null.
  if (!s) throw rt::Error(rt::InvalidCall);
  // After the swap `s` holds the replaced implementation; the caller owns it from here.
  std::swap(Installed(), s);
  return s;
}

int16_t FirstButtonOf(int16_t buttons) {
  // The low three bits hold the button set and the icons sit above them: vbYesNo | vbQuestion is
  // 36, and 36 & 7 is 4, giving vbYes.
  switch (buttons & 7) {
    case vbAbortRetryIgnore: return vbAbort;
    case vbYesNoCancel:
    case vbYesNo: return vbYes;
    case vbRetryCancel: return vbRetry;
    default: return vbOK;
  }
}

void ReportRunTimeError(const rt::Error& e) {
  MsgBox("Run-time error '" + std::to_string(e.Number()) + "':\n\n" + e.Description(), vbCritical,
         kProgramTitle);
}

void RunHandler(const std::function<void()>& code) {
  try {
    code();
  } catch (const std::exception& e) {
    ReportRunTimeError(rt::AsRunTimeError(e));
  }
}

std::string RunningProgramFolder() {
  char buffer[PATH_MAX];
  // One byte is held back; readlink writes no terminator, and the length it returns builds the
  // string.
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "./";
  std::string path(buffer, static_cast<size_t>(n));
  return path.substr(0, path.rfind('/') + 1);
}

ProgramVersion BuiltVersion() {
  return {TUNEVANE_VERSION_MAJOR, TUNEVANE_VERSION_MINOR, TUNEVANE_VERSION_PATCH};
}

// ---- ScriptedServices
int16_t ScriptedServices::MsgBox(const std::string& prompt, int16_t buttons,
                                 const std::string& title) {
  msgBoxes_.push_back({prompt, buttons, title});
  // The call is recorded before any answer, so a defaulted dialog still shows in MsgBoxes.
  if (msgBoxAnswers_.empty()) return FirstButtonOf(buttons);
  const int16_t answer = msgBoxAnswers_.front();
  msgBoxAnswers_.pop_front();
  return answer;
}

std::string ScriptedServices::InputBox(const std::string& prompt, const std::string& title,
                                       const std::string& defaultText) {
  inputBoxes_.push_back({prompt, title, defaultText});
  if (inputAnswers_.empty()) return defaultText;
  std::string answer = inputAnswers_.front();
  inputAnswers_.pop_front();
  return answer;
}

std::optional<FileAnswer> ScriptedServices::ChooseFile(const FileRequest& request) {
  fileRequests_.push_back(request);
  if (fileAnswers_.empty()) return std::nullopt;
  std::optional<FileAnswer> answer = fileAnswers_.front();
  fileAnswers_.pop_front();
  return answer;
}

void ScriptedServices::OpenAddress(const std::string& address, const std::string& workingFolder) {
  opened_.push_back({address, workingFolder});
}

}  // namespace forms
