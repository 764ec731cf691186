// Named modes in the part-definition file: adding one writes its keys after the stored modes,
// restoring one puts registers (by name), crystals and pins back without touching the port.

#include "partfiles/Modes.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ErrorOf.h"
#include "PartFixture.h"
#include "base/IniFile.h"
#include "model/cPLL.h"
#include "model/cPrgmPin.h"
#include "model/cRegister.h"
#include "partfiles/PartFile.h"
#include "partfiles/PartSetup.h"
#include "port/recording/RecordingPort.h"

namespace fs = std::filesystem;

namespace {

constexpr double k32Bits = 4294967295.0;
constexpr double k52Bits = 4503599627370495.0;  // 2^52 - 1

// Two pins, three registers and two PLLs; MODES as the test gives it.
std::string PartText(const std::string& modes) {
  return "[SETUP]\nREGISTER_LENGTH=52\n"
         "[PINS]\nCOUNT=2\nNAME00=Mute\nLOCATION00=5\nNAME01=Trigger\nLOCATION01=9\n"
         "[REGISTERS]\nCOUNT=3\nNAME00=R0\nMASK00=0\nNAME01=R1\nMASK01=0\nNAME02=R2\nMASK02=0\n"
         "[BITS]\nCOUNT=2\nREG00=R0\nNAME00=NC\nPOS00=3\nLEN00=12\nREG01=R0\nNAME01=RC\nPOS01=15\nLEN01=8\n"
         "[PLLS]\nCOUNT=2\nNAME00=RF\nN00=NC\nR00=RC\nNAME01=IF\nN01=NC\nR01=RC\n"
         "[MODES]\n" + modes;
}

class Modes : public FreshPart {
protected:
  Modes() {
    char pattern[] = "/tmp/tunevane-modes-XXXXXX";
    folder = std::string(::mkdtemp(pattern)) + "/";
  }
  ~Modes() override { fs::remove_all(folder); }

  // Writes KZXM's file and sets the part up from it.
  void SetUp(const std::string& modes) {
    std::ofstream(File(), std::ios::binary) << PartText(modes);
    std::string name = "KZXM";
    SetupPart(name, folder, nullptr, false);
  }
  std::string File() const { return PartFileName(folder, "KZXM"); }
  std::string Text() const {
    std::ostringstream text;
    text << std::ifstream(File(), std::ios::binary).rdbuf();
    return text.str();
  }
  // The error `number` with its standard text, `names` and the part file.
  std::string FailureText(int number, const std::string& names) const {
    return std::to_string(number) + ": " + rt::ErrorText(number) + names + " (part file " + File() + ")";
  }
  std::string Key(const std::string& key) const { return rt::GetPrivateSetting(File(), "MODES", key, "<missing>"); }

  static cRegister& Reg(const char* name) { return *gPart().Registers()[name]; }
  static cPrgmPin& Pin(const char* name) { return *gPart().PrgmPins()[name]; }
  static double Xtal(const char* name) { return gPart().PLLs()[name]->XtalFrequency(); }

  // Registers, crystals and pins as the model holds them.
  static std::vector<double> State() {
    return {Reg("R0").Value(), Reg("R1").Value(), Reg("R2").Value(), Xtal("RF"), Xtal("IF"),
            double(Pin("Mute").Enabled()), double(Pin("Trigger").Enabled())};
  }

  std::string folder;
};

TEST_F(Modes, AddingWritesTheNextModeAfterTheStoredOnes) {
  SetUp("COUNT=2\nMODE00=Rx\nMODE01=Idle\n");
  Reg("R0").Value(5);
  Reg("R1").Value(k32Bits);
  Reg("R2").Value(k52Bits);
  Pin("Trigger").Enabled(true);
  const std::string pins = std::to_string(part.OutputPinValue());
  ASSERT_NE(pins, "0");

  AddPartMode(folder, "Tx", {"12.8", "10"});
  const struct {
    const char* key;
    std::string value;
  } keys[] = {
      {"COUNT", "3"},        {"MODE02", "Tx"},
      {"NAME0200", "R0"},    {"VALUE0200", "5"},
      {"NAME0201", "R1"},    {"VALUE0201", "4294967295"},
      {"NAME0202", "R2"},    {"VALUE0202", "4503599627370495"},
      {"OSCIN0200", "12.8"}, {"OSCIN0201", "10"},
      {"PINS02", pins},      {"MODE00", "Rx"},
      {"MODE01", "Idle"},    {"NAME0203", "<missing>"},
  };
  for (const auto& k : keys) EXPECT_EQ(Key(k.key), k.value) << k.key;
}

TEST_F(Modes, AnAddedModeComesBackExactlyWithoutTouchingThePort) {
  SetUp("COUNT=0\n");
  Reg("R0").Value(5);
  Reg("R1").Value(k32Bits);
  Reg("R2").Value(k52Bits);
  Pin("Mute").Enabled(true);
  AddPartMode(folder, "Tx", {"12.8", "3.2"});
  const std::vector<double> stored = State();

  Reg("R0").Value(1);
  Reg("R1").Value(2);
  Reg("R2").Value(3);
  part.PLLs()["RF"]->XtalFrequency(20);
  Pin("Mute").Enabled(false);
  Pin("Trigger").Enabled(true);
  for (const auto& reg : part.Registers()) reg->Change();
  port::Recording().Clear();

  RestorePartMode(folder, 0);
  std::vector<double> expected = stored;
  expected[3] = 12.8;  // the crystal boxes' texts, not the model's frequencies
  expected[4] = 3.2;
  EXPECT_EQ(State(), expected);
  EXPECT_TRUE(port::Recording().Accesses().empty());
  // The next load of changes sends every restored register.
  for (const auto& reg : part.Registers()) EXPECT_TRUE(reg->Change()) << reg->ID();
}

TEST_F(Modes, RegistersAreFoundByTheirStoredNamesAndMissingKeysTakeTheirDefaults) {
  SetUp("COUNT=1\nMODE00=Swapped\nNAME0000=R2\nVALUE0000=7\nNAME0001=R0\nNAME0002=R1\nVALUE0002=&HFF\n");
  part.PLLs()["IF"]->XtalFrequency(20);
  Pin("Mute").Enabled(true);
  RestorePartMode(folder, 0);
  EXPECT_EQ(State(), (std::vector<double>{0, 255, 7, 10, 10, 0, 0}));
}

// A restore that fails changes nothing, whichever key it fails at, and leaves every register marked
// as it was; its error keeps its number and names the key, the value and the file.
TEST_F(Modes, ARestoreFailsWhereTheModeCannotBeReadAndChangesNothing) {
  const std::string good = "NAME0000=R0\nVALUE0000=1\nNAME0001=R1\nVALUE0001=2\nNAME0002=R2\nVALUE0002=3\n";
  const struct {
    const char* name;
    std::string modes;
    int16_t index;
    int error;
    const char* names;  // what the text adds to the standard text, before the file
  } cases[] = {
      {"mode beyond the stored ones", "COUNT=1\n" + good, 1, rt::InvalidCall, ": no register '' in [MODES] NAME0100="},
      {"stored with fewer registers", "COUNT=1\nNAME0000=R0\nVALUE0000=1\nNAME0001=R1\nVALUE0001=2\n", 0,
       rt::InvalidCall, ": no register '' in [MODES] NAME0002="},
      {"register name the part lacks", "COUNT=1\nNAME0000=R0\nVALUE0000=1\nNAME0001=R7\n", 0, rt::InvalidCall,
       ": no register 'R7' in [MODES] NAME0001=R7"},
      {"value that is no number", "COUNT=1\nNAME0000=R0\nVALUE0000=high\n", 0, rt::TypeMismatch,
       " in [MODES] VALUE0000=high"},
      {"crystal that is no number", "COUNT=1\n" + good + "OSCIN0000=8\nOSCIN0001=ten\n", 0, rt::TypeMismatch,
       " in [MODES] OSCIN0001=ten"},
      {"pin word beyond 16 bits", "COUNT=1\n" + good + "PINS00=70000\n", 0, rt::Overflow,
       " in [MODES] PINS00=70000"},
  };
  for (const auto& c : cases) {
    SetUp(c.modes);
    for (const char* reg : {"R0", "R1", "R2"}) Reg(reg).Value(9);
    for (const char* pll : {"RF", "IF"}) part.PLLs()[pll]->XtalFrequency(20);
    Pin("Mute").Enabled(true);
    Reg("R1").Change();  // R1 sent since, the others still waiting
    EXPECT_EQ(ErrorTextOf([&] { RestorePartMode(folder, c.index); }), FailureText(c.error, c.names)) << c.name;
    EXPECT_EQ(State(), (std::vector<double>{9, 9, 9, 20, 20, 1, 0})) << c.name;
    EXPECT_TRUE(Reg("R0").Change()) << c.name;
    EXPECT_FALSE(Reg("R1").Change()) << c.name;
    EXPECT_TRUE(Reg("R2").Change()) << c.name;
  }
}

TEST_F(Modes, AModeCountThatCannotGrowFailsBeforeAnyKeyIsWritten) {
  const struct {
    const char* count;
    int error;
  } cases[] = {{"32767", rt::Overflow}, {"many", rt::TypeMismatch}};
  for (const auto& c : cases) {
    SetUp("COUNT=0\n");
    // Written after the set-up, which reads the count too.
    rt::SavePrivateSetting(File(), "MODES", "COUNT", c.count);
    const std::string before = Text();
    EXPECT_EQ(ErrorTextOf([&] { AddPartMode(folder, "Tx", {"10", "10"}); }),
              FailureText(c.error, std::string(" in [MODES] COUNT=") + c.count))
        << c.count;
    EXPECT_EQ(Text(), before) << c.count;
  }
}

TEST_F(Modes, WithoutAPartTheModeGoesToTheFileNamedByTheEmptyName) {
  AddPartMode(folder, "Tx", {});
  const std::string file = folder + ".ini";
  EXPECT_EQ(rt::GetPrivateSetting(file, "MODES", "COUNT", ""), "1");
  EXPECT_EQ(rt::GetPrivateSetting(file, "MODES", "MODE00", ""), "Tx");
  EXPECT_EQ(rt::GetPrivateSetting(file, "MODES", "PINS00", ""), "0");
}

}  // namespace
