#include "partfiles/PartSetup.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ErrorOf.h"
#include "base/Conversions.h"
#include "base/IniFile.h"
#include "PartFixture.h"
#include "UnreadableFiles.h"
#include "model/cPLL.h"
#include "model/cPrgmBits.h"
#include "model/cPrgmPin.h"
#include "model/cRegister.h"
#include "partfiles/PartFile.h"

namespace fs = std::filesystem;

namespace {

const std::string kFixtures = TUNEVANE_FIXTURES "/";
const std::string kExamples = TUNEVANE_EXAMPLES "/";

// The window's side of a set-up, as a list of what it was asked to show.
class RecordingWindow : public PartSetupWindow {
public:
  std::vector<std::string> shown;
  void ShowPartName(const std::string& s) override { shown.push_back("caption " + s); }
  void ShowIniVersion(const std::string& s) override { shown.push_back("version " + s); }
  void ShowIniDescription(const std::string& s) override { shown.push_back("description " + s); }
  void ShowSerialBusButtons() override { shown.push_back("serial-bus buttons"); }
  void ShowMode(int16_t index, const std::string& caption) override {
    shown.push_back("mode " + std::to_string(index) + " " + caption);
  }
  void ShowBurstEditor() override { shown.push_back("burst editor"); }
};

class PartSetup : public FreshPart {
protected:
  PartSetup() {
    char pattern[] = "/tmp/tunevane-parts-XXXXXX";
    folder_ = std::string(::mkdtemp(pattern)) + "/";
  }
  ~PartSetup() override { fs::remove_all(folder_); }

  // Writes a part file into the test's own folder.
  void Put(const std::string& partName, const std::string& text) const {
    std::ofstream(PartFileName(folder_, partName), std::ios::binary) << text;
  }
  // Sets the part up from the test's folder; the error number, 0 when none.
  int Setup(std::string name) { return ErrorOf([&] { SetupPart(name, folder_, nullptr, false); }); }

  static cPrgmBits& Field(const std::string& name) { return *gPart().PrgmBits()[name]; }
  static cRegister& Register(const std::string& name) { return *gPart().Registers()[name]; }

  std::string folder_;
};

TEST(PartFileName, CutsTheNameToThirtyCharacters) {
  const struct {
    const char* name;
    const char* file;
  } cases[] = {
      {"KZX1015", "/opt/tv/KZX1015.ini"},
      {"kzx1015 Rev B", "/opt/tv/kzx1015 Rev B.ini"},  // letter case and blanks stay
      {"123456789012345678901234567890ABCDE", "/opt/tv/123456789012345678901234567890.ini"},
      {"12345678901234567890123456789/ABCDE", "/opt/tv/12345678901234567890123456789.ini"},
      {"12345678901234567890123456789/", "/opt/tv/12345678901234567890123456789.ini"},
      {"sub/KZX1015", "/opt/tv/sub/KZX1015.ini"},  // a "/" inside stays
      {"KZX/", "/opt/tv/KZX/.ini"},                // only a cut at 30 drops a "/"
      {"", "/opt/tv/.ini"},
  };
  for (const auto& c : cases) EXPECT_EQ(PartFileName("/opt/tv/", c.name), c.file) << c.name;
}

// The part file is always the name with ".ini": a name that no file name can hold, cut short by a
// NUL byte or longer than a file name may be, is no part and names no file.
TEST(PartFileName, RefusesANameNoFileNameCanHold) {
  using namespace std::string_literals;
  const std::string longest(251, 'K');
  EXPECT_EQ(PartFileName("/opt/tv/", longest), "/opt/tv/" + longest.substr(0, 30) + ".ini");
  const struct {
    std::string name;
    const char* text;
  } cases[] = {
      {"../outside/victim.conf\0"s,
       "5: Invalid procedure call or argument: the part name \"../outside/victim.conf\\0\" holds a NUL byte, "
       "which no file name can hold"},
      {"tunevn\0"s, "5: Invalid procedure call or argument: the part name \"tunevn\\0\" holds a NUL byte, "
                    "which no file name can hold"},
      {"KZX\0"s + std::string(40, 'K'), nullptr},  // also past the thirty characters of the file name
      {longest + "K", "5: Invalid procedure call or argument: a part name of 252 bytes is longer than a file "
                      "name may be (251 bytes before \".ini\")"},
      {std::string(6000000, 'K'), "5: Invalid procedure call or argument: a part name of 6000000 bytes is longer "
                                  "than a file name may be (251 bytes before \".ini\")"},
  };
  for (const auto& c : cases) {
    const std::string text = ErrorTextOf([&] { PartFileName("/opt/tv/", c.name); });
    if (c.text)
      EXPECT_EQ(text, c.text);
    else
      EXPECT_EQ(text.substr(0, 3), "5: ") << text;
  }
}

// Nothing is read, written or changed for a name that is no part: the part set up before stays.
TEST_F(PartSetup, ANameThatIsNoPartChangesNothingAndReadsNoFile) {
  using namespace std::string_literals;
  Put("KZXOLD", "[REGISTERS]\nCOUNT=1\nNAME00=OLD\n");
  fs::create_directory(folder_ + "outside");
  std::ofstream(folder_ + "outside/victim.conf") << "[REGISTERS]\nCOUNT=1\nNAME00=VICTIM\n";
  ASSERT_EQ(Setup("KZXOLD"), 0);
  for (const std::string& bad : {"outside/victim.conf\0"s, std::string(300, 'K')}) {
    RecordingWindow window;
    std::string name = bad;
    EXPECT_EQ(ErrorOf([&] { SetupPart(name, folder_, &window, true); }), rt::InvalidCall);
    EXPECT_EQ(name, bad);
    EXPECT_TRUE(window.shown.empty());
    EXPECT_EQ(part.ID(), "KZXOLD");
    ASSERT_EQ(part.Registers().Count(), 1);
    EXPECT_EQ(part.Registers()[1]->ID(), "OLD");
  }
}

TEST_F(PartSetup, LongNameKeepsWholeIdAndReturnsThePath) {
  const std::string longName = "KZX-evaluation-board-rev-C-with-extras";  // 38 characters
  Put(longName, "[REGISTERS]\nCOUNT=1\nNAME00=ONLY\n");
  std::string name = longName;
  RecordingWindow window;
  SetupPart(name, folder_, &window, false);
  EXPECT_EQ(name, folder_ + longName.substr(0, 30) + ".ini");
  EXPECT_EQ(part.ID(), longName);
  EXPECT_EQ(window.shown.front(), "caption " + longName);
  ASSERT_EQ(part.Registers().Count(), 1);
  EXPECT_EQ(part.Registers()[1]->ID(), "ONLY");
}

TEST_F(PartSetup, MissingFileGivesTheDefaults) {
  part.AddRegister("OLD", 0, 1, true, "");
  std::string name = "KZX0000";
  RecordingWindow window;
  SetupPart(name, folder_, &window, true);
  EXPECT_EQ(name, folder_ + "KZX0000.ini");
  EXPECT_FALSE(fs::exists(name));
  EXPECT_EQ(part.ID(), "KZX0000");
  EXPECT_FALSE(part.Updating());
  EXPECT_EQ(part.RegisterLength(), 24);
  EXPECT_EQ(part.ControlLength(), 3);
  EXPECT_EQ(part.PortAddress(), 0x378);
  EXPECT_EQ(part.ClockPosition(), 1);
  EXPECT_EQ(part.DataPosition(), 2);
  EXPECT_EQ(part.LEPosition(), 4);
  EXPECT_FALSE(part.SBIEnable());
  EXPECT_FALSE(part.HighByte());
  EXPECT_FALSE(part.InvertClock());
  EXPECT_EQ(part.Registers().Count() + part.PrgmBits().Count() + part.PrgmPins().Count() + part.PLLs().Count(), 0);
  EXPECT_EQ(window.shown, (std::vector<std::string>{"caption KZX0000", "version a", "description No ini description",
                                                    "burst editor"}));
}

// A file that is there but cannot be read is no new part: the user learns which file and why.
TEST_F(PartSetup, AFileThatCannotBeReadFailsTheSetUp) {
  for (const UnreadableFile& c : kUnreadableFiles) {
    SCOPED_TRACE(c.name);
    const std::string path = PartFileName(folder_, "KZXBAD");
    c.make(path);
    ResetPart();
    try {
      std::string name = "KZXBAD";
      SetupPart(name, folder_, nullptr, false);
      ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
      EXPECT_EQ(e.Number(), rt::PathFileAccess);
      EXPECT_NE(e.Description().find(path), std::string::npos) << e.Description();
      EXPECT_NE(e.Description().find(c.reason), std::string::npos) << e.Description();
    }
    EXPECT_EQ(gPart().ID(), "KZXBAD");
    fs::remove(path);
  }
}

TEST_F(PartSetup, MissingKeysTakeTheirDefaults) {
  std::string name = "KZXEDGE";
  RecordingWindow window;
  SetupPart(name, kFixtures, &window, false);

  EXPECT_TRUE(part.SBIEnable());  // "true" in any case
  EXPECT_TRUE(part.HighByte());
  EXPECT_TRUE(part.InvertClock());  // a number is a Boolean too
  EXPECT_EQ(window.shown,
            (std::vector<std::string>{"caption KZXEDGE", "version a", "description No ini description",
                                      "serial-bus buttons", "mode 0 Tx", "mode 1 CAPTION01"}));

  ASSERT_EQ(part.PrgmPins().Count(), 1);
  EXPECT_EQ(part.PrgmPins()["Strobe"]->Position(), 3);
  EXPECT_FALSE(part.PrgmPins()["Strobe"]->Enabled());

  // A register without a value holds its index; the mask defaults to 3.
  ASSERT_EQ(part.Registers().Count(), 6);
  for (int32_t i = 1; i <= 6; ++i) {
    const auto& r = part.Registers()[i];
    EXPECT_EQ(r->ID(), "R" + std::to_string(i - 1));
    EXPECT_EQ(r->Value(), i == 5 ? 4294967295.0 : i - 1);
    EXPECT_EQ(r->Mask(), i == 3 ? 0xFF : 3);
    EXPECT_EQ(r->LowByte(), i != 5);
  }
  EXPECT_EQ(Register("R4").HighLowRegister(), "R5");

  // The register-name chain: the last register, then the previous field's name.
  EXPECT_EQ(Field("F0").Register(), "R5");
  EXPECT_EQ(Field("F1").Register(), "F0");
  EXPECT_EQ(Field("F1").Position(), 1);
  EXPECT_EQ(Field("F1").Length(), 1);
  EXPECT_EQ(Field("F1").StepValue(), 1);
  // A one-entry list is no list; TYPE compares exactly, so "bit" makes no control.
  EXPECT_EQ(Field("ONE").ArrayCount(), 0);
  EXPECT_TRUE(Field("ONE").Display());
  EXPECT_FALSE(Field("LOWER").Display());
  EXPECT_FALSE(Field("CODES").Display());  // lists are shown by their drop-down, not by the field's flag
  // Missing entries of a coded value list default to their index as two digits.
  Register("R2").Value(4 << 8);
  EXPECT_EQ(Field("CODES").Value(), 1);  // code 4 -> second value, from its default "01"
  Register("R2").Value(2 << 8);
  EXPECT_EQ(Field("CODES").Value(), 30);  // third code defaulted to "02"
  EXPECT_EQ(Field("CODES").ArrayCount(), 3);
  EXPECT_EQ(part.PrgmBits()[6]->ID(), "Reg05");
  EXPECT_EQ(part.PrgmBits()[6]->Register(), "R3");

  ASSERT_EQ(part.PLLs().Count(), 1);
  EXPECT_EQ(part.PLLs()[1]->ID(), "PLL00");
  EXPECT_EQ(part.PLLs()[1]->XtalFrequency(), 10);
}

TEST_F(PartSetup, ThreeDigitIndexesFromOneHundredOn) {
  std::string text = "[REGISTERS]\nCOUNT=1\nNAME00=R\n[BITS]\nCOUNT=101\nREG00=R\n";
  text += "NAME100=LAST\nPOS100=2\nCOUNT100=2\nVAL10000=first\nVAL10001=second\n";
  Put("KZXWIDE", text);
  ASSERT_EQ(Setup("KZXWIDE"), 0);
  ASSERT_EQ(part.PrgmBits().Count(), 101);
  EXPECT_EQ(part.PrgmBits()[100]->ID(), "Reg99");
  const auto& last = part.PrgmBits()[101];
  EXPECT_EQ(last->ID(), "LAST");
  EXPECT_EQ(last->Register(), "Reg99");
  EXPECT_EQ(last->Position(), 2);
  EXPECT_EQ(last->ArrayCount(), 2);
  std::vector<std::string> texts;
  last->GetStringArray(texts);
  EXPECT_EQ(texts, (std::vector<std::string>{"first", "second"}));
}

// How many pins, registers, fields and PLLs a set-up had built.
struct Built {
  int32_t pins, registers, fields, plls;
};

TEST_F(PartSetup, BadFilesEndTheSetupWhereTheyFail) {
  const std::string good =
      "[PINS]\nCOUNT=2\nNAME00=Trigger\nLOCATION00=3\nNAME01=CE\nLOCATION01=4\n"
      "[REGISTERS]\nCOUNT=2\nNAME00=R0\nNAME01=R1\n"
      "[BITS]\nCOUNT=2\nREG00=R0\nNAME00=A\nTYPE00=Counter\n"
      "REG01=R1\nNAME01=B\nCOUNT01=2\nFORMAT01=Value\nVAL0100=8\nVAL0101=16\n"
      "[PLLS]\nCOUNT=2\nNAME00=P0\nN00=A\nR00=B\nNAME01=P1\nN01=A\nR01=B\n"
      "[MODES]\nCOUNT=1\n";
  const struct {
    const char* name;
    const char* section;  // replaced in the good file, or added
    const char* key;
    const char* value;
    int error;
    Built built;
  } cases[] = {
      {"register length text", "SETUP", "REGISTER_LENGTH", "twenty", rt::TypeMismatch, {0, 0, 0, 0}},
      {"address beyond 16 bits", "SETUP", "ADDRESS", "&H10000", rt::Overflow, {0, 0, 0, 0}},
      {"address of the system board", "SETUP", "ADDRESS", "&H64", rt::InvalidPropertyValue, {0, 0, 0, 0}},
      {"serial bus neither word nor number", "SETUP", "SBI", "yes", rt::TypeMismatch, {0, 0, 0, 0}},
      {"pin count", "PINS", "COUNT", "2x", rt::TypeMismatch, {0, 0, 0, 0}},
      {"pin location beyond 16 bits", "PINS", "LOCATION01", "1E10", rt::Overflow, {1, 0, 0, 0}},
      {"pin location beyond the port", "PINS", "LOCATION00", "12", rt::InvalidPropertyValue, {0, 0, 0, 0}},
      {"pin enabled", "PINS", "ENABLED01", "on", rt::TypeMismatch, {1, 0, 0, 0}},
      {"pin name twice", "PINS", "NAME01", "TRIGGER", rt::DuplicateKey, {1, 0, 0, 0}},
      {"register mask beyond 32 bits", "REGISTERS", "MASK01", "&H1FFFFFFFF", rt::Overflow, {2, 1, 0, 0}},
      {"register value", "REGISTERS", "VALUE00", "12abc", rt::TypeMismatch, {2, 0, 0, 0}},
      {"register low byte", "REGISTERS", "LOWBYTE01", "High", rt::TypeMismatch, {2, 1, 0, 0}},
      {"register name twice", "REGISTERS", "NAME01", "r0", rt::DuplicateKey, {2, 1, 0, 0}},
      {"field position", "BITS", "POS01", "40000", rt::Overflow, {2, 2, 1, 0}},
      {"field count", "BITS", "COUNT", "&H10000", rt::Overflow, {2, 2, 0, 0}},
      {"field name twice", "BITS", "NAME01", "a", rt::DuplicateKey, {2, 2, 1, 0}},
      {"value list entry", "BITS", "VAL0100", "ten", rt::TypeMismatch, {2, 2, 2, 0}},
      {"greater-than flag", "BITS", "GREATERTHAN01", "maybe", rt::TypeMismatch, {2, 2, 2, 0}},
      {"crystal frequency", "PLLS", "OSCIN00", "10 MHz", rt::TypeMismatch, {2, 2, 2, 1}},
      {"PLL name twice", "PLLS", "NAME01", "p0", rt::DuplicateKey, {2, 2, 2, 1}},
      {"mode count", "MODES", "COUNT", "one", rt::TypeMismatch, {2, 2, 2, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rt::IniFile file(good);
    ASSERT_TRUE(file.Set(c.section, c.key, c.value));
    Put("KZXBAD", file.Text());
    ResetPart();
    EXPECT_EQ(Setup("KZXBAD"), c.error);
    EXPECT_EQ(gPart().PrgmPins().Count(), c.built.pins);
    EXPECT_EQ(gPart().Registers().Count(), c.built.registers);
    EXPECT_EQ(gPart().PrgmBits().Count(), c.built.fields);
    EXPECT_EQ(gPart().PLLs().Count(), c.built.plls);
    EXPECT_TRUE(gPart().Updating());  // until the next set-up
    EXPECT_EQ(gPart().ID(), "KZXBAD");
  }
}

TEST_F(PartSetup, ConversionErrorsSayWhereTheyStand) {
  const struct {
    const char* file;
    int error;
    const char* where;
  } cases[] = {
      {"[BITS]\nCOUNT=1\nPOS00=abc\n", rt::TypeMismatch, "[BITS] POS00=abc"},
      {"[SETUP]\nADDRESS=100\n", rt::InvalidPropertyValue, "port address &H64 is refused"},
      {"[SETUP]\nADDRESS=100\n", rt::InvalidPropertyValue, "[SETUP] ADDRESS=100"},
  };
  for (const auto& c : cases) {
    Put("KZXBAD", c.file);
    try {
      std::string name = "KZXBAD";
      SetupPart(name, folder_, nullptr, false);
      ADD_FAILURE() << "no error: " << c.file;
    } catch (const rt::Error& e) {
      EXPECT_EQ(e.Number(), c.error);
      EXPECT_NE(e.Description().find(c.where), std::string::npos) << e.Description();
    }
  }
}

// A few bytes of file may ask for more than any real part needs: a count whose window would take
// more memory than a sane bound ends the set-up with the out-of-memory error that names it, before
// anything it counts is built. The largest mode count stays cheap and is kept.
TEST_F(PartSetup, CountsThatWouldExhaustMemoryFailBeforeTheyAreBuilt) {
  std::string lists = "[BITS]\nCOUNT=100\n";
  for (int i = 0; i < 100; ++i) lists += rt::IniKey("COUNT", i) + "=32767\n";
  const struct {
    const char* name;
    std::string text;
    int error;
    const char* where;  // in the error's text
    int32_t pins, plls;
  } cases[] = {
      {"PLLs", "[PINS]\nCOUNT=1\n[PLLS]\nCOUNT=32767\n", rt::OutOfMemory, "[PLLS] COUNT=32767", 1, 0},
      {"pins", "[PINS]\nCOUNT=32767\n", rt::OutOfMemory, "[PINS] COUNT=32767", 0, 0},
      {"value lists", lists, rt::OutOfMemory, "=32767", 0, 0},
      {"modes", "[MODES]\nCOUNT=32767\n", 0, "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Put("KZXHUGE", c.text);
    ResetPart();
    std::string description;
    const int error = ErrorOf([&] {
      try {
        std::string name = "KZXHUGE";
        SetupPart(name, folder_, nullptr, false);
      } catch (const rt::Error& e) {
        description = e.Description();
        throw;
      }
    });
    EXPECT_EQ(error, c.error) << description;
    EXPECT_NE(description.find(c.where), std::string::npos) << description;
    EXPECT_EQ(gPart().PrgmPins().Count(), c.pins);
    EXPECT_EQ(gPart().PLLs().Count(), c.plls);
  }
  // The field whose list crossed the bound stands without its list.
  Put("KZXHUGE", lists);
  ResetPart();
  EXPECT_EQ(Setup("KZXHUGE"), rt::OutOfMemory);
  const auto& fields = gPart().PrgmBits();
  ASSERT_GT(fields.Count(), 0);
  EXPECT_LT(fields.Count(), 100);
  EXPECT_EQ(fields[fields.Count()]->ArrayCount(), 0);
}

TEST_F(PartSetup, LowerCaseStringFormatReadsNumbers) {
  Put("KZXFMT", "[BITS]\nCOUNT=1\nCOUNT00=3\nFORMAT00=string\nVAL0000=1.5\nVAL0001=Low\n");
  EXPECT_EQ(Setup("KZXFMT"), rt::TypeMismatch);
  ASSERT_EQ(part.PrgmBits().Count(), 1);
  EXPECT_EQ(part.PrgmBits()[1]->ArrayCount(), 0);  // no list was set
}

TEST_F(PartSetup, NextSetupStartsAfresh) {
  Put("KZXBAD", "[REGISTERS]\nCOUNT=2\nNAME00=A\nNAME01=a\n");
  EXPECT_EQ(Setup("KZXBAD"), rt::DuplicateKey);
  EXPECT_EQ(Setup("KZXNONE"), 0);
  EXPECT_EQ(part.Registers().Count(), 0);
  EXPECT_FALSE(part.Updating());
  EXPECT_EQ(part.ID(), "KZXNONE");
}

// ---- The example parts.

class ExamplePart : public FreshPart {
protected:
  void Setup(const std::string& partName) {
    std::string name = partName;
    SetupPart(name, kExamples, nullptr, true);
  }
  static cPrgmBits& Field(const std::string& name) { return *gPart().PrgmBits()[name]; }
  static cPLL& PLL(const std::string& name) { return *gPart().PLLs()[name]; }
};

TEST_F(ExamplePart, SingleIntegerPll) {
  Setup("KZX1015");
  EXPECT_EQ(part.ControlLength(), 2);
  EXPECT_NEAR(PLL("Synthesizer").PDFrequency(), 200, 1e-9);
  EXPECT_NEAR(PLL("Synthesizer").VCOFrequency(), 915, 1e-9);  // N = NA + 64 NB, linked
  EXPECT_EQ(Field("MUXOUT").Text(), "Digital lock detect");
  EXPECT_EQ(Field("CPI").Value(), 5);
  EXPECT_EQ(Field("PRESC").Value(), 64);
  EXPECT_EQ(part.OutputPinValue(), 16);  // CE on, Trigger off
  EXPECT_FALSE(part.PrgmPins()["Trigger"]->Enabled());
  // The initialisation latch follows the function latch through mirror fields.
  Field("PDPOL").ToggleBit();
  EXPECT_EQ(Field("PDPOL").BitValue(), 0);
  EXPECT_EQ(Field("PDPOL_I").BitValue(), 0);
}

// Lines that a part does not define are not driven: a part set up after another keeps none of the
// other part's pin bits, only its own pins as its file switches them.
TEST_F(ExamplePart, PinWordHoldsOnlyThePartsOwnPins) {
  const struct {
    const char* part;
    int16_t pinWord;
  } steps[] = {
      {"KZX4157", 0x020},  // RFOUT_EN on
      {"KZX1015", 0x010},  // CE on, Trigger off
      {"KZX2326", 0x000},  // no pins
      {"KZX1015", 0x010},
      {"KZX7700", 0x100},  // Enable on
  };
  for (const auto& step : steps) {
    Setup(step.part);
    EXPECT_EQ(part.OutputPinValue(), step.pinWord) << step.part;
  }
}

TEST_F(ExamplePart, DualPll) {
  Setup("KZX2326");
  EXPECT_EQ(part.ClockPosition(), 1);  // masks left to their defaults
  EXPECT_EQ(part.LEPosition(), 4);
  EXPECT_NEAR(PLL("RF").VCOFrequency(), 1900, 1e-9);
  EXPECT_NEAR(PLL("IF").VCOFrequency(), 400, 1e-9);
  // The register-name chain: the last register, then the previous field's name.
  EXPECT_EQ(Field("IF_N").Register(), "IF_N");
  EXPECT_EQ(Field("IF_PRESC").Register(), "IF_N");
  EXPECT_NEAR(Field("RF_CPI").Value(), 0.8, 1e-12);  // four steps of the current step
  EXPECT_EQ(Field("RF_CPI").Text(), "0.8mA");  // values are read trimmed
}

TEST_F(ExamplePart, FractionalPll) {
  Setup("KZX4157");
  EXPECT_NEAR(PLL("RF Synth").NValue(), 97.66, 1e-12);
  EXPECT_NEAR(PLL("RF Synth").VCOFrequency(), 2441.5, 1e-9);
  EXPECT_EQ(Field("BSCLK").Value(), 250);  // coded: code 2
  EXPECT_EQ(Field("RFPWR").Value(), 5);
  EXPECT_EQ(Field("CPI").Text(), "2.50");  // a text list shown as a counter
  // The numerator stays at most the modulus.
  Field("FRAC").Value(200);
  EXPECT_EQ(Field("FRAC").Value(), 100);
  // Sign and magnitude, the sign bit set for negative values.
  Field("BLEED").Value(-7.5);
  EXPECT_EQ(Field("BLEED").Value(), -7.5);
  EXPECT_EQ(part.Registers()["R3"]->GetBits(21, 1), 1);
  EXPECT_EQ(Field("BLEED").Text(), "-7.5uA");
}

TEST_F(ExamplePart, SerialBusPartWithHighLowPairs) {
  Setup("KZX7700");
  EXPECT_TRUE(part.SBIEnable());
  EXPECT_TRUE(part.HighByte());
  EXPECT_TRUE(part.InvertClock());
  EXPECT_EQ(part.PortAddress(), 956);
  EXPECT_EQ(Field("CPI").Register(), "CTRL");  // first field without REG: the last register
  EXPECT_FALSE(part.Registers()["NHI"]->LowByte());
  EXPECT_EQ(part.Registers()["NHI"]->HighLowRegister(), "NLO");
  EXPECT_EQ(Field("N").Value(), 2170);
  EXPECT_NEAR(PLL("LO").VCOFrequency(), 434, 1e-9);
  Field("N").Value(2171);  // the carry goes to the high register
  EXPECT_EQ(part.Registers()["NLO"]->Value(), 123);
  EXPECT_EQ(part.Registers()["NHI"]->Value(), 8);
  Field("DIVTEST").Value(1);  // stored least significant bit first
  EXPECT_EQ(part.Registers()["CTRL"]->GetBits(5, 3), 4);
}

// Every example names its objects in file order and sets up without error; the test below checks
// what each file says about its model.
TEST(ExampleParts, MatchTheirFiles) {
  for (const char* partName : {"KZX1015", "KZX2326", "KZX4157", "KZX7700"}) {
    SCOPED_TRACE(partName);
    ResetPart();
    std::string name = partName;
    ASSERT_EQ(ErrorOf([&] { SetupPart(name, kExamples, nullptr, true); }), 0);
    const rt::IniFile file = rt::IniFile::Read(name);
    cPart& part = gPart();
    EXPECT_EQ(part.ID(), partName);
    EXPECT_FALSE(part.Updating());
    EXPECT_EQ(part.RegisterLength(), rt::ToInt16(file.Get("SETUP", "REGISTER_LENGTH", "24")));
    EXPECT_EQ(part.PortAddress(), rt::ToInt16(file.Get("SETUP", "ADDRESS", "&H378")));
    ASSERT_EQ(part.Registers().Count(), rt::ToInt16(file.Get("REGISTERS", "COUNT", "0")));
    for (int i = 0; i < part.Registers().Count(); ++i) {
      const auto& r = part.Registers()[i + 1];
      EXPECT_EQ(r->ID(), file.Get("REGISTERS", rt::IniKey("NAME", i), ""));
      EXPECT_EQ(r->Value(), rt::ToNumber(file.Get("REGISTERS", rt::IniKey("VALUE", i), "")));
      EXPECT_EQ(r->Mask(), rt::ToInt32(file.Get("REGISTERS", rt::IniKey("MASK", i), "")));
      EXPECT_TRUE(r->Change());
    }
    ASSERT_EQ(part.PrgmBits().Count(), rt::ToInt16(file.Get("BITS", "COUNT", "0")));
    for (int i = 0; i < part.PrgmBits().Count(); ++i) {
      const auto& f = part.PrgmBits()[i + 1];
      EXPECT_EQ(f->ID(), file.Get("BITS", rt::IniKey("NAME", i), ""));
      EXPECT_EQ(f->Position(), rt::ToInt16(file.Get("BITS", rt::IniKey("POS", i), "")));
      EXPECT_EQ(f->Length(), rt::ToInt16(file.Get("BITS", rt::IniKey("LEN", i), "")));
      const int16_t entries = rt::ToInt16(file.Get("BITS", rt::IniKey("COUNT", i), "0"));
      EXPECT_EQ(f->ArrayCount(), entries > 1 ? entries : 0) << f->ID();
      // Every field reads its text from its register as the file set it up.
      EXPECT_EQ(ErrorOf([&] { f->Text(); }), 0) << f->ID();
    }
    ASSERT_EQ(part.PrgmPins().Count(), rt::ToInt16(file.Get("PINS", "COUNT", "0")));
    for (int i = 0; i < part.PrgmPins().Count(); ++i) {
      const auto& pin = part.PrgmPins()[i + 1];
      EXPECT_EQ(pin->ID(), file.Get("PINS", rt::IniKey("NAME", i), ""));
      EXPECT_EQ(pin->Position(), rt::ToInt16(file.Get("PINS", rt::IniKey("LOCATION", i), "")));
      EXPECT_EQ(pin->Enabled(), rt::ToBool(file.Get("PINS", rt::IniKey("ENABLED", i), "")));
    }
    ASSERT_EQ(part.PLLs().Count(), rt::ToInt16(file.Get("PLLS", "COUNT", "0")));
    for (int i = 0; i < part.PLLs().Count(); ++i) {
      const auto& pll = part.PLLs()[i + 1];
      EXPECT_EQ(pll->ID(), file.Get("PLLS", rt::IniKey("NAME", i), ""));
      EXPECT_EQ(pll->NCounterName(), file.Get("PLLS", rt::IniKey("N", i), ""));
      EXPECT_EQ(pll->RCounterName(), file.Get("PLLS", rt::IniKey("R", i), ""));
      EXPECT_EQ(pll->NumeratorName(), file.Get("PLLS", rt::IniKey("FRACTNUM", i), ""));
      EXPECT_DOUBLE_EQ(pll->XtalFrequency(), rt::ToNumber(file.Get("PLLS", rt::IniKey("OSCIN", i), "")));
    }
  }
}

}  // namespace
