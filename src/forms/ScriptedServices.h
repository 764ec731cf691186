#pragma once
// Services without a desktop: each dialog takes the next scripted answer, or, with none queued,
// the answer of its default button (OK, the first button, the default text, cancel for a file
// dialog). Everything asked is recorded so tests can check it.

#include <deque>
#include <string>
#include <vector>

#include "forms/Services.h"

namespace forms {

class ScriptedServices : public Services {
public:
  struct MsgBoxCall {
    std::string prompt;
    int16_t buttons;
    std::string title;
  };
  struct InputBoxCall {
    std::string prompt, title, defaultText;
  };
  struct OpenCall {
    std::string address, workingFolder;
  };

  // ---- Script.
  void QueueMsgBox(int16_t answer) { msgBoxAnswers_.push_back(answer); }
  void QueueInputBox(const std::string& answer) { inputAnswers_.push_back(answer); }
  void QueueFile(const FileAnswer& answer) { fileAnswers_.push_back(answer); }
  void QueueFileCancel() { fileAnswers_.push_back(std::nullopt); }
  void SetScreen(const ScreenInfo& s) { screen_ = s; }
  void SetAppPath(const std::string& p) { appPath_ = p; }

  // ---- Record.
  const std::vector<MsgBoxCall>& MsgBoxes() const { return msgBoxes_; }
  const std::vector<InputBoxCall>& InputBoxes() const { return inputBoxes_; }
  const std::vector<FileRequest>& FileRequests() const { return fileRequests_; }
  const std::vector<OpenCall>& OpenedAddresses() const { return opened_; }
  int DoEventsCount() const { return doEvents_; }

  int16_t MsgBox(const std::string& prompt, int16_t buttons, const std::string& title) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  std::optional<FileAnswer> ChooseFile(const FileRequest& request) override;
  void OpenAddress(const std::string& address, const std::string& workingFolder) override;
  ScreenInfo Screen() override { return screen_; }
  void DoEvents() override { ++doEvents_; }
  std::string AppPath() override { return appPath_; }
  ProgramVersion Version() override { return BuiltVersion(); }

private:
  std::deque<int16_t> msgBoxAnswers_;
  std::deque<std::string> inputAnswers_;
  std::deque<std::optional<FileAnswer>> fileAnswers_;
  std::vector<MsgBoxCall> msgBoxes_;
  std::vector<InputBoxCall> inputBoxes_;
  std::vector<FileRequest> fileRequests_;
  std::vector<OpenCall> opened_;
  int doEvents_ = 0;
  // A 1024 x 768 screen at 96 dots per inch, all of it left to windows.
  ScreenInfo screen_{15360, 11520, 15, 15, 11520};
  std::string appPath_ = RunningProgramFolder();
};

}  // namespace forms
