// The scripted services answer from their script and record what was asked; the file dialog's
// cancel raises error 32755 when asked to.

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <vector>

#include "ErrorOf.h"
#include "forms/Form.h"
#include "forms/ScriptedServices.h"

using namespace forms;

namespace {
// Installs a fresh ScriptedServices for each test, and TearDown puts back what was installed
// before; svc stays usable only while the installed object is the current one.
class ServicesTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto s = std::make_unique<ScriptedServices>();
    // The raw pointer is taken before the move leaves s empty.
    svc = s.get();
    previous = Services::Install(std::move(s));
  }
  void TearDown() override { Services::Install(std::move(previous)); }
  ScriptedServices* svc = nullptr;
  std::unique_ptr<Services> previous;
};
}  // namespace

TEST_F(ServicesTest, FileDialogCancelRaisesCancelWasSelected) {
  Form f("frmFiles");
  auto& dlg = f.Add<FileDialog>("objComDialog", nullptr);
  dlg.CancelError = true;
  dlg.Filter = "Part Setup (*.mac)|*.mac";
  dlg.DialogTitle = "Save Part Setup";
  dlg.FileName = "old.mac";
  // The next file dialog answers as cancelled; with CancelError set, ShowSave throws.
  svc->QueueFileCancel();
  try {
    dlg.ShowSave();
    FAIL() << "no error";
  } catch (const rt::Error& e) {
    EXPECT_EQ(e.Number(), 32755);
    EXPECT_EQ(e.Description(), "Cancel was selected.");
  }
  // A cancel leaves FileName as it was.
  EXPECT_EQ(dlg.FileName, "old.mac");
  ASSERT_EQ(svc->FileRequests().size(), 1u);
  EXPECT_TRUE(svc->FileRequests()[0].save);
  EXPECT_EQ(svc->FileRequests()[0].title, "Save Part Setup");
  EXPECT_EQ(svc->FileRequests()[0].filter, "Part Setup (*.mac)|*.mac");

  svc->QueueFile({"/tmp/a.mac", 1});
  // The queued path becomes FileName.
  dlg.ShowOpen();
  EXPECT_EQ(dlg.FileName, "/tmp/a.mac");
  dlg.CancelError = false;
  dlg.ShowOpen();  // unscripted: cancelled, quietly
  EXPECT_EQ(dlg.FileName, "/tmp/a.mac");
}

TEST_F(ServicesTest, MessageAndInputBoxesAnswerFromTheScriptThenWithTheirDefaults) {
  // Each queued answer is used once; later boxes answer with their defaults: vbYes for
  // yes/no/cancel, vbOK for a plain message, the default text for an input box.
  svc->QueueMsgBox(vbNo);
  svc->QueueInputBox("42");
  EXPECT_EQ(MsgBox("Save?", vbYesNo, "Question"), vbNo);
  EXPECT_EQ(MsgBox("Save?", vbYesNoCancel), vbYes);
  EXPECT_EQ(MsgBox("Done"), vbOK);
  EXPECT_EQ(InputBox("Interval", "Reload", "10"), "42");
  EXPECT_EQ(InputBox("Interval", "Reload", "10"), "10");
  ASSERT_EQ(svc->MsgBoxes().size(), 3u);
  EXPECT_EQ(svc->MsgBoxes()[0].title, "Question");
  // A box given no title records a fixed default title.
  EXPECT_EQ(svc->MsgBoxes()[2].title, "Tunevane");
  EXPECT_EQ(svc->InputBoxes()[1].defaultText, "10");
}

TEST_F(ServicesTest, RunTimeErrorIsReportedWithItsNumberAndText) {
  // The report is a vbCritical message box whose prompt joins the error's number and description.
  ReportRunTimeError(rt::Error(rt::Overflow));
  ASSERT_EQ(svc->MsgBoxes().size(), 1u);
  EXPECT_EQ(svc->MsgBoxes()[0].prompt, "Run-time error '6':\n\nOverflow");
  EXPECT_EQ(svc->MsgBoxes()[0].buttons, vbCritical);
}

TEST_F(ServicesTest, AHandlerErrorOfAnyKindIsReportedAndTheCallerGoesOn) {
  const struct {
    std::function<void()> handler;
    const char* shown;  // nullptr: no message box
  } cases[] = {
      {[] {}, nullptr},
      {[] { throw rt::Error(rt::PortAccessFailed, "no port"); }, "Run-time error '1001':\n\nno port"},
      {[] { throw std::bad_alloc(); }, "Run-time error '7':\n\nOut of memory"},
      {[] { std::vector<int>().reserve(std::vector<int>().max_size() + 1); },
       "Run-time error '7':\n\nOut of memory"},
      {[] { throw std::out_of_range("index 9"); }, "Run-time error '5':\n\nindex 9"},
  };
  // RunHandler reports whatever the handler throws and returns: rt::Error keeps its number, any
  // bad_alloc (also the one reserve throws) becomes 7, out_of_range becomes 5 with its own text; a
  // handler that throws nothing shows no box.
  for (const auto& c : cases) {
    const size_t before = svc->MsgBoxes().size();
    RunHandler(c.handler);
    ASSERT_EQ(svc->MsgBoxes().size(), before + (c.shown ? 1 : 0)) << (c.shown ? c.shown : "none");
    if (c.shown) {
      EXPECT_EQ(svc->MsgBoxes().back().prompt, c.shown);
    }
  }
}

TEST_F(ServicesTest, ProgramFolderVersionScreenAndYield) {
  const std::string folder = svc->AppPath();
  ASSERT_FALSE(folder.empty());
  // The folder ends in a slash and matches RunningProgramFolder.
  EXPECT_EQ(folder.back(), '/');
  EXPECT_EQ(folder, RunningProgramFolder());
  EXPECT_EQ(svc->Version().major, 2);
  EXPECT_EQ(svc->Version().minor, 2);
  EXPECT_EQ(svc->Version().revision, 0);
  EXPECT_FLOAT_EQ(svc->Screen().twipsPerPixelX, 15);
  DoEvents();
  DoEvents();
  // Each DoEvents call is counted by the scripted services.
  EXPECT_EQ(svc->DoEventsCount(), 2);
  svc->OpenAddress("https://example.org/", folder);
  // The request is recorded with its address.
  EXPECT_EQ(svc->OpenedAddresses().at(0).address, "https://example.org/");
}
