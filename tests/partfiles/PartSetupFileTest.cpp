/*
 * Tests saving and loading of a part-setup file, a text of [SETUP], [MODES] and [BURST] sections,
 * against a known part built fresh for each test in its own temporary folder. The helpers write
 * and read raw files byte for byte. Load turns a load into the error number ErrorOf returns, 0
 * when the load succeeds. State() snapshots everything a load may change, so each test compares
 * the part before and after. The tests cover the exact saved text, failed saves leaving the old
 * file alone, loads that restore values and append burst commands, files of another part, each
 * command kind, and errors that change nothing and name their key and file.
 */
#include "partfiles/PartSetupFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ErrorOf.h"
#include "PartFixture.h"
#include "model/cBurst.h"
#include "model/cPLL.h"
#include "model/cPrgmPin.h"
#include "model/cRegister.h"

namespace fs = std::filesystem;

namespace {

// A part at &H378 of two pins, three registers (one of 2^31, one of 53 bits) and one PLL, with a load of
// the second register and a delay of 500 in its burst list.
class PartSetupFile : public FreshPart {
protected:
  PartSetupFile() {
    // mkdtemp fills in the trailing XXXXXX in place, so the pattern must be a writable array; the
    // destructor removes the whole folder again.
    char pattern[] = "/tmp/tunevane-setupfile-XXXXXX";
    folder_ = std::string(::mkdtemp(pattern)) + "/";
    part.ID("KZXS");
    part.PortAddress(0x378);
    part.RegisterLength(53);
    part.AddProgramPin("Trigger", 5);
    part.AddProgramPin("Mute", 7);
    part.AddRegister("R0", 0, 5, true, "");
    part.AddRegister("R1", 0, 2147483648.0, true, "");
    // 2^52 + 1 needs all 53 bits of a double's mantissa, so it only survives a save and load if
    // the number is written and read without rounding.
    part.AddRegister("R2", 0, 4503599627370497.0, true, "");  // 2^52 + 1
    part.AddPLL("RF", "N", "R");
    part.PLLs()["RF"]->XtalFrequency(12.8);
    part.PrgmPins()["Mute"]->Enabled(true);
    // The burst list ends up as command 1, a load of R1, and command 2, a delay of 500; they are
    // saved as COMMAND00 and COMMAND01.
    part.AddBurstCommand("R1", LoadRegisterCommand);
    part.AddBurstCommand("500", DelayCommand);
  }
  ~PartSetupFile() override { fs::remove_all(folder_); }

  // The lines as any display leaves them, which puts the usual lines in place of zero masks.
  void ShownLines() {
    // These are the lines a loaded part ends up with, so a State() taken after this call matches a
    // load's result unless the load really changed something.
    part.ClockPosition(1);
    part.DataPosition(2);
    part.LEPosition(4);
  }
  std::string Path(const std::string& name) const { return folder_ + name; }
  void Write(const std::string& name, const std::string& text) const {
    // Binary mode writes the text exactly, with no newline translation; the temporary stream
    // flushes and closes at the end of the statement.
    std::ofstream(Path(name), std::ios::binary) << text;
  }
  std::string Read(const std::string& name) const {
    std::ostringstream text;
    text << std::ifstream(Path(name), std::ios::binary).rdbuf();
    return text.str();
  }
  // The result is copied only after LoadPartSetupFile returns, so when it throws, *result is left
  // as the caller had it.
  int Load(const std::string& name, PartSetupFileLoad* result = nullptr) const {
    return ErrorOf([&] {
      const PartSetupFileLoad load = LoadPartSetupFile(Path(name));
      if (result) *result = load;
    });
  }

  // What a load may change, as text.
  static std::vector<std::string> State() {
    // Entries 0 to 3 are the port and its three line masks, 4 the pin word and 5 the first PLL's
    // crystal; then come the two pin positions, the three register values and the burst
    // descriptions, in that order.
    cPart& p = gPart();
    std::vector<std::string> state{std::to_string(p.PortAddress()), std::to_string(p.ClockPosition()),
                                   std::to_string(p.DataPosition()), std::to_string(p.LEPosition()),
                                   std::to_string(p.OutputPinValue()),
                                   std::to_string(p.PLLs()[1]->XtalFrequency())};
    for (const auto& pin : p.PrgmPins()) state.push_back(std::to_string(pin->Position()));
    for (const auto& reg : p.Registers()) state.push_back(std::to_string(reg->Value()));
    for (const auto& b : p.BurstCmds()) state.push_back(b->Description());
    return state;
  }

  std::string folder_;
};

// ADDRESS=888 is &H378 in decimal. The masks are 0 because the fixture never sets them. PINS=128
// is bit 7, Mute's position, since only Mute is enabled. COMMAND00=0 is the load, carrying R1's
// value 2^31, and COMMAND01=2 is the delay.
const char kSaved[] =
    "[SETUP]\nADDRESS=888\nCLOCK=0\nDATA=0\nLE=0\nPART=KZXS\nPINPOSITION00=5\nPINPOSITION01=7\n"
    "[MODES]\nNAME00=R0\nVALUE00=5\nNAME01=R1\nVALUE01=2147483648\nNAME02=R2\nVALUE02=4503599627370497\n"
    "OSCIN00=12.8\nPINS=128\n"
    "[BURST]\nCOUNT=2\nCOMMAND00=0\nREGISTER00=2147483648\nREGISTERNAME00=R1\nPINS00=128\n"
    "COMMAND01=2\nREGISTER01=500\n";

TEST_F(PartSetupFile, WritesEveryKeyInOrderAndReplacesAnOldFileWhole) {
  // The old file has a foreign section, an extra key and a larger COUNT, and none of them may
  // survive the save.
  Write("old.mac", "[OLD]\nKEEP=1\n[SETUP]\nPART=KZXS\nEXTRA=2\n[BURST]\nCOUNT=9\nCOMMAND08=1\n");
  for (const char* name : {"new.mac", "old.mac"}) {
    SavePartSetupFile(Path(name));
    EXPECT_EQ(Read(name), kSaved) << name;
  }
  // Nothing but the file itself is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
}

TEST_F(PartSetupFile, ASaveThatFailsLeavesTheOldFileAsItWas) {
  // A missing parent folder fails with PathFileAccess, and the save does not create the folder.
  EXPECT_EQ(ErrorOf([&] { SavePartSetupFile(Path("no-folder/new.mac")); }), rt::PathFileAccess);
  EXPECT_FALSE(fs::exists(Path("no-folder")));
  Write("old.mac", "[OLD]\nKEEP=1\n");
  // A name holding a newline cannot be written as one key line, so the save is refused before the
  // old file is touched.
  part.AddRegister("bad\nname", 0, 1, true, "");
  EXPECT_EQ(ErrorOf([&] { SavePartSetupFile(Path("old.mac")); }), rt::InvalidCall);
  EXPECT_EQ(Read("old.mac"), "[OLD]\nKEEP=1\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(PartSetupFile, LoadingRestoresThePartAndAppendsTheCommandsEachTime) {
  SavePartSetupFile(Path("s.mac"));
  const std::vector<std::string> saved = State();
  // Each of these changes shows up in State(), so the restore can be seen.
  part.PortAddress(0x278);
  part.PrgmPins()["Trigger"]->Position(9);
  part.OutputPinValue(0);
  for (const auto& reg : part.Registers()) reg->Value(1);
  part.PLLs()["RF"]->XtalFrequency(20);

  PartSetupFileLoad load;
  EXPECT_EQ(Load("s.mac", &load), 0);
  EXPECT_TRUE(load.read);
  EXPECT_EQ(load.filePart, "KZXS");
  // The port display puts the usual lines in place of the zero masks the part was saved with.
  std::vector<std::string> expected = saved;
  // The three masks saved as 0 come back as 1, 2 and 4. The two burst descriptions appear twice,
  // because the load appends the file's commands after the fixture's own.
  expected[1] = "1", expected[2] = "2", expected[3] = "4";
  expected.push_back(saved[saved.size() - 2]);
  expected.push_back(saved.back());
  EXPECT_EQ(State(), expected);
  // 53 bits come back exactly, as does the load's value of 2^31.
  EXPECT_EQ(part.Registers()["R2"]->Value(), 4503599627370497.0);
  // Burst indexes start at 1, so commands 3 and 4 are the copies the load appended.
  EXPECT_EQ(part.BurstCmds()[3]->Register(), 2147483648.0);
  EXPECT_EQ(part.BurstCmds()[3]->OutputPinValue(), 128);
  EXPECT_EQ(part.BurstCmds()[4]->Delay(), 500);

  // A second load appends again: 2 own + 2 + 2 = 6 commands.
  EXPECT_EQ(Load("s.mac"), 0);
  EXPECT_EQ(part.BurstCmds().Count(), 6);
}

TEST_F(PartSetupFile, AFileOfAnotherPartChangesNothing) {
  const std::vector<std::string> before = State();
  const struct {
    const char* text;
    const char* filePart;
  } cases[] = {
      {"[SETUP]\nPART=kzxs\nADDRESS=632\n[BURST]\nCOUNT=0\n", "kzxs"},
      // Without PART a file names the default part.
      {"[SETUP]\nADDRESS=632\n[BURST]\nCOUNT=0\n", "KZX"},
  };
  // PART is compared with its case, so "kzxs" is not KZXS. Both files give error 0 with read
  // false, and they leave the part as it was.
  for (const auto& c : cases) {
    Write("other.mac", c.text);
    PartSetupFileLoad load;
    EXPECT_EQ(Load("other.mac", &load), 0);
    EXPECT_FALSE(load.read);
    EXPECT_EQ(load.filePart, c.filePart);
    EXPECT_EQ(State(), before);
  }
}

// Commands are made again from the part as the file leaves it; keys the kinds do not use are not
// read, and a kind the program never makes is passed over.
TEST_F(PartSetupFile, RebuildsEachKindOfCommand) {
  // Emptying the list makes the rebuilt commands start at index 1.
  part.DeleteBurstCommands();
  // Kinds 4, 1, 3, 5, 0 and 2 give five commands, because kind 5 is skipped. PINS01=32 is bit 5,
  // so Trigger is on. REGISTER04=&H10 loads 16 into R2, found as "r2", and the command shows 53
  // binary digits, 48 zeros then 10000.
  Write("kinds.mac",
        "[SETUP]\nPART=KZXS\nPINPOSITION00=5\nPINPOSITION01=7\n[MODES]\nNAME00=R0\nVALUE00=9\nNAME01=R1\nNAME02=R2\nPINS=32\n"
        "[BURST]\nCOUNT=6\n"
        "COMMAND00=4\nREGISTER00=x\nREGISTERNAME00=ADR\nPINS00=128\n"
        "COMMAND01=1\nREGISTER01=x\nREGISTERNAME01=x\nPINS01=32\n"
        "COMMAND02=3\nREGISTER02=x\n"
        "COMMAND03=5\nREGISTER03=x\nPINS03=x\n"
        "COMMAND04=0\nREGISTER04=&H10\nREGISTERNAME04=r2\nPINS04=0\n"
        "COMMAND05=2\nREGISTER05=&H10\n");
  ASSERT_EQ(Load("kinds.mac"), 0);
  const struct {
    int16_t kind;
    std::string description;
    double value;
    int16_t pins;
  } expected[] = {
      {StartSBICommand, "Start SBI Load Sequence", 9, 128},
      {ChangePinStateCommand, "Change Pin State; Trigger= True; Mute= False", 0, 32},
      {StopSBICommand, "Stop SBI Load Sequence", 0, 32},
      {LoadRegisterCommand, "Load r2 = " + std::string(48, '0') + "10000; Trigger= False; Mute= False", 16, 0},
      {DelayCommand, "Delay of &H10", 16, 0},
  };
  ASSERT_EQ(part.BurstCmds().Count(), static_cast<int32_t>(std::size(expected)));
  for (int32_t i = 0; i < part.BurstCmds().Count(); ++i) {
    const cBurst& b = *part.BurstCmds()[i + 1];
    EXPECT_EQ(b.Command(), expected[i].kind) << i;
    EXPECT_EQ(b.Description(), expected[i].description) << i;
    EXPECT_EQ(b.Register(), expected[i].value) << i;
    EXPECT_EQ(b.OutputPinValue(), expected[i].pins) << i;
  }
  // The start command keeps the name the file gave it, although no register is called ADR.
  EXPECT_EQ(part.BurstCmds()[1]->RegisterName(), "ADR");
  EXPECT_EQ(part.Registers()["R2"]->Value(), 16);
}

TEST_F(PartSetupFile, ASystemBoardAddressIsRefusedWithWhereItStands) {
  ShownLines();
  const std::vector<std::string> before = State();
  // &H64 is refused as a port address, so CLOCK=8 after it is never applied.
  Write("board.mac", "[SETUP]\nPART=KZXS\nADDRESS=&H64\nCLOCK=8\n");
  try {
    LoadPartSetupFile(Path("board.mac"));
    FAIL() << "no error";
  } catch (const rt::Error& e) {
    EXPECT_EQ(e.Number(), rt::InvalidPropertyValue);
    // The text shows the address in hexadecimal as well as the key exactly as the file wrote it.
    EXPECT_NE(e.Description().find("port address &H64"), std::string::npos) << e.Description();
    EXPECT_NE(e.Description().find("[SETUP] ADDRESS=&H64"), std::string::npos) << e.Description();
  }
  EXPECT_EQ(State(), before);
}

// A bad file fails where it is bad and changes nothing: port set-up, pins, registers, crystals, pin
// word and burst list stay as they were. A good file without a burst section adds its one delay.
TEST_F(PartSetupFile, ABadFileFailsWhereItIsBadAndChangesNothing) {
  const struct {
    const char* name;
    const char* text;
    int error;
  } cases[] = {
      // A file from before the part had its third register.
      {"register gone", "[SETUP]\nPART=KZXS\nADDRESS=632\n[MODES]\nNAME00=R0\nVALUE00=7\nNAME01=R1\n",
       rt::InvalidCall},
      {"no number", "[SETUP]\nPART=KZXS\nADDRESS=632\n[MODES]\nNAME00=R0\nVALUE00=abc\n", rt::TypeMismatch},
      {"too large", "[SETUP]\nPART=KZXS\nADDRESS=632\nCLOCK=40000\n", rt::Overflow},
      {"no pin line", "[SETUP]\nPART=KZXS\nADDRESS=632\nPINPOSITION00=12\n", rt::InvalidPropertyValue},
      {"crystal", "[SETUP]\nPART=KZXS\nADDRESS=632\nPINPOSITION00=1\n[MODES]\nNAME00=R0\nVALUE00=7\nNAME01=R1\n"
                  "NAME02=R2\nOSCIN00=ten\n", rt::TypeMismatch},
      {"load of no register",
       "[SETUP]\nPART=KZXS\nADDRESS=632\n[MODES]\nNAME00=R0\nNAME01=R1\nNAME02=R2\nOSCIN00=20\nPINS=32\n"
       "[BURST]\nCOUNT=3\nCOMMAND00=2\nREGISTER00=7\nCOMMAND01=0\nREGISTERNAME01=R0\nREGISTER01=9\n"
       "COMMAND02=0\nREGISTERNAME02=Gone\n",
       rt::InvalidCall},
      {"bad delay", "[SETUP]\nPART=KZXS\nADDRESS=632\n[MODES]\nNAME00=R0\nNAME01=R1\nNAME02=R2\n"
                    "[BURST]\nCOUNT=1\nCOMMAND00=2\nREGISTER00=1e10\n", rt::Overflow},
  };
  // Setting the lines first means State() differs only where a load really changed the part.
  ShownLines();
  for (const auto& c : cases) {
    const std::vector<std::string> before = State();
    // R1 sent since, the others still waiting.
    for (const char* reg : {"R0", "R1", "R2"}) part.Registers()[reg]->Change(std::string(reg) != "R1");
    Write("bad.mac", c.text);
    EXPECT_EQ(Load("bad.mac"), c.error) << c.name;
    EXPECT_EQ(State(), before) << c.name;
    EXPECT_TRUE(part.Registers()["R0"]->Change()) << c.name;
    EXPECT_FALSE(part.Registers()["R1"]->Change()) << c.name;
    EXPECT_TRUE(part.Registers()["R2"]->Change()) << c.name;
  }
  // Without a burst section one delay of 1000 comes.
  Write("good.mac", "[SETUP]\nPART=KZXS\nADDRESS=632\n[MODES]\nNAME00=R0\nNAME01=R1\nNAME02=R2\n");
  // With no [BURST] section, one delay of 1000 follows the fixture's two commands, making three.
  EXPECT_EQ(Load("good.mac"), 0);
  EXPECT_EQ(part.PortAddress(), 632);
  EXPECT_EQ(part.BurstCmds().Count(), 3);
  EXPECT_EQ(part.BurstCmds()[3]->Description(), "Delay of 1000");
}

// Each error names the key it read, with its value, and the file, after its own text.
TEST_F(PartSetupFile, AnErrorNamesTheKeyAndTheFile) {
  // Only InvalidCall messages begin with the error's own text; the others begin with their
  // conversion's text.
  const std::string noCall = rt::ErrorText(rt::InvalidCall);
  const struct {
    const char* text;
    int error;
    std::string message;
  } cases[] = {
      {"[SETUP]\nPART=KZXS\nADDRESS=abc\n", rt::TypeMismatch, "Type mismatch in [SETUP] ADDRESS=abc"},
      {"[SETUP]\nPART=KZXS\nPINPOSITION01=12\n", rt::InvalidPropertyValue,
       "Pin 'Mute': bit 12 is no port line; lines are bits 0 to 11 in [SETUP] PINPOSITION01=12"},
      {"[SETUP]\nPART=KZXS\n[MODES]\nNAME00=R9\n", rt::InvalidCall, noCall + ": no register 'R9' in [MODES] NAME00=R9"},
      {"[SETUP]\nPART=KZXS\n[MODES]\nNAME00=R0\nVALUE00=1x\n", rt::TypeMismatch,
       "Type mismatch in [MODES] VALUE00=1x"},
      {"[SETUP]\nPART=KZXS\n[MODES]\nNAME00=R0\nNAME01=R1\nNAME02=R2\nOSCIN00=ten\n", rt::TypeMismatch,
       "Type mismatch in [MODES] OSCIN00=ten"},
      {"[SETUP]\nPART=KZXS\n[MODES]\nNAME00=R0\nNAME01=R1\nNAME02=R2\n[BURST]\nCOUNT=1\nCOMMAND00=0\n"
       "REGISTERNAME00=Gone\n",
       rt::InvalidCall, noCall + ": no register 'Gone' in [BURST] REGISTERNAME00=Gone"},
      {"[SETUP]\nPART=KZXS\n[MODES]\nNAME00=R0\nNAME01=R1\nNAME02=R2\n[BURST]\nCOUNT=1\nCOMMAND00=2\n"
       "REGISTER00=1e10\n",
       rt::Overflow, "Overflow in [BURST] REGISTER00=1e10"},
  };
  for (const auto& c : cases) {
    Write("bad.mac", c.text);
    try {
      LoadPartSetupFile(Path("bad.mac"));
      ADD_FAILURE() << "no error: " << c.message;
    } catch (const rt::Error& e) {
      EXPECT_EQ(e.Number(), c.error) << c.message;
      // Every message ends with " (part-setup file <path>)", naming the file that was read.
      EXPECT_EQ(e.Description(), c.message + " (part-setup file " + Path("bad.mac") + ")");
    }
  }
}

}  // namespace
