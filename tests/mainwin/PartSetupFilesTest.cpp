// Part-setup files on the window: the burst tab's Load and Save and the File menu's Restore and
// Save share one file dialog, read or write the chosen file, and do nothing when cancelled.

#include "ErrorOf.h"
#include "MainWindowFixture.h"
#include "model/cBurst.h"
#include "model/cRegister.h"

namespace {
constexpr char kFilter[] = "All Files (*.*)|*.*|Text Files (*.txt)|*.txt|BurstCommand Files (*.mac)|*.mac";

class PartSetupFiles : public MainWindowFixture {
protected:
  PartSetupFiles() : f(Loaded()) {
    WriteFile("KZXB.ini", "[SETUP]\nREGISTER_LENGTH=8\n[REGISTERS]\nCOUNT=2\nNAME00=R0\nVALUE00=5\nNAME01=R1\nVALUE01=3\n");
    std::string name = "KZXB";
    f.SetupPartForm(name);
    gPart().AddBurstCommand("R1", LoadRegisterCommand);
  }
  frmPart& f;
};

// The four commands, with their dialog's title and whether they save.
struct Command {
  forms::Control& (*control)(frmPart&);
  const char* title;
  bool save;
};
const Command kCommands[] = {
    {[](frmPart& w) -> forms::Control& { return w.cmdLoad; }, "Load BurstCommands", false},
    {[](frmPart& w) -> forms::Control& { return w.mnuRestore; }, "Restore Part Setup", false},
    {[](frmPart& w) -> forms::Control& { return w.cmdSave; }, "Save BurstCommands", true},
    {[](frmPart& w) -> forms::Control& { return w.mnuSave; }, "Save Part Setup", true},
};

TEST_F(PartSetupFiles, EachCommandAsksWithTheOneDialogThenReadsOrWrites) {
  WriteFile("a.mac", "[SETUP]\nPART=KZXB\n[MODES]\nNAME00=R0\nVALUE00=9\nNAME01=R1\nVALUE01=7\n"
                     "[BURST]\nCOUNT=1\nCOMMAND00=2\nREGISTER00=500\n");
  std::string last;
  for (const Command& c : kCommands) {
    const std::string file = Path(c.save ? std::string("saved-") + c.title : "a.mac");
    services->QueueFile({file, 3});
    const int32_t commands = gPart().BurstCmds().Count();
    c.control(f).UserClick();
    const forms::FileRequest& asked = services->FileRequests().back();
    EXPECT_EQ(asked.title, c.title);
    EXPECT_EQ(asked.filter, kFilter);
    EXPECT_EQ(asked.filterIndex, 3);
    EXPECT_EQ(asked.save, c.save);
    EXPECT_EQ(asked.fileName, last);  // the file chosen before, in whichever command
    last = file;
    if (c.save) {
      EXPECT_EQ(Setting(file.substr(folder.size() + 1), "BURST", "COUNT"), std::to_string(commands));
    } else {
      EXPECT_EQ(gPart().BurstCmds().Count(), commands + 1);
      EXPECT_EQ(gPart().Registers()["R0"]->Value(), 9);
      gPart().Registers()["R0"]->Value(1);
    }
  }
  EXPECT_EQ(f.txtBurstCmds.Text(), "Load R1 = 00000011\r\nDelay of 500\r\nDelay of 500\r\n");
  EXPECT_TRUE(services->MsgBoxes().empty());
}

TEST_F(PartSetupFiles, ACancelledDialogChangesAndShowsNothing) {
  WriteFile("a.mac", "[SETUP]\nPART=KZXB\n[MODES]\nNAME00=R0\nNAME01=R1\n");
  services->QueueFile({Path("a.mac"), 3});
  f.cmdLoad.UserClick();
  const std::string text = f.txtBurstCmds.Text();
  for (const Command& c : kCommands) {
    services->QueueFileCancel();
    c.control(f).UserClick();
    EXPECT_EQ(f.objComDialog.FileName, Path("a.mac")) << c.title;
  }
  EXPECT_EQ(gPart().BurstCmds().Count(), 2);
  EXPECT_EQ(f.txtBurstCmds.Text(), text);
  EXPECT_TRUE(services->MsgBoxes().empty());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
}

TEST_F(PartSetupFiles, AFileOfAPartNamedInOtherLettersIsRefusedWithAMessage) {
  WriteFile("a.mac", "[SETUP]\nPART=kzxb\nADDRESS=632\n[BURST]\nCOUNT=0\n");
  services->QueueFile({Path("a.mac"), 3});
  f.mnuRestore.UserClick();
  ASSERT_EQ(services->MsgBoxes().size(), 1u);
  EXPECT_EQ(services->MsgBoxes()[0].prompt,
            "This BurstCommand File was built for the kzxb. Select the correct device before loading this file.");
  EXPECT_EQ(services->MsgBoxes()[0].buttons, forms::vbOKOnly);
  EXPECT_EQ(services->MsgBoxes()[0].title, forms::kProgramTitle);
  EXPECT_EQ(gPart().PortAddress(), 888);
  EXPECT_EQ(gPart().BurstCmds().Count(), 1);
}

// A file older than the part: its error reaches the user and the window goes on. The file fails where it names a register the part lacks, and what it set before that is taken
// back: the window and a save hold the part as it was.
TEST_F(PartSetupFiles, AFileWhoseRegistersAreGoneFailsWithTheNotFoundErrorAndChangesNothing) {
  WriteFile("old.mac", "[SETUP]\nPART=KZXB\nADDRESS=632\n[MODES]\nNAME00=R0\nVALUE00=9\n");
  services->QueueFile({Path("old.mac"), 3});
  EXPECT_EQ(ErrorOf([&] { f.cmdLoad.UserClick(); }), rt::InvalidCall);
  EXPECT_EQ(gPart().PortAddress(), 888);
  EXPECT_EQ(gPart().Registers()["R0"]->Value(), 5);
  EXPECT_EQ(f.txtRegBits(0).Text(), "0  0  0  0  0  1  0  1");
  EXPECT_TRUE(f.Loaded());
  services->QueueFile({Path("new.mac"), 3});
  f.cmdSave.UserClick();
  EXPECT_EQ(Setting("new.mac", "SETUP", "ADDRESS"), "888");
  EXPECT_EQ(Setting("new.mac", "MODES", "VALUE00"), "5");
}

}  // namespace
