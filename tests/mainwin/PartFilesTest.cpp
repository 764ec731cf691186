// Setting a part up on the window from its part-definition file: what an error of the file says.

#include "ErrorOf.h"
#include "Main.h"
#include "MainWindowFixture.h"
#include "partfiles/PartFile.h"

namespace {
class PartFiles : public MainWindowFixture {};

// Every error of a set-up keeps its number and standard text, and adds what was looked up or read
// and in which file.
TEST_F(PartFiles, SetupErrorsNameWhatWasLookedUpAndTheFile) {
  const std::string good =
      "[SETUP]\nHIGHBYTE=True\n"
      "[REGISTERS]\nCOUNT=1\nNAME00=R0\nHIGHLOWREGISTER00=R0\n"
      "[BITS]\nCOUNT=2\nREG00=R0\nNAME00=NC\nPOS00=2\nLEN00=8\nTYPE00=Counter\nDISPLAY00=True\n"
      "REG01=R0\nNAME01=RC\nPOS01=10\nLEN01=8\n"
      "[PLLS]\nCOUNT=1\nNAME00=RF\nN00=NC\nR00=RC\n";
  const struct {
    const char* name;
    const char* section;
    const char* key;
    const char* value;
    int error;
    const char* names;  // what the text adds to the standard text
  } cases[] = {
      {"a field's register", "BITS", "REG00", "NOPE", rt::InvalidCall, ": no register 'NOPE'"},
      {"a PLL's counter", "PLLS", "N00", "NOPE", rt::InvalidCall, ": no field 'NOPE' in [PLLS] N00=NOPE"},
      {"a PLL's counter left empty", "PLLS", "R00", "", rt::InvalidCall, ": no field '' in [PLLS] R00="},
      {"a pair's partner", "REGISTERS", "HIGHLOWREGISTER00", "NOPE", rt::InvalidCall,
       ": no register 'NOPE' to pair with 'R0' in [REGISTERS] HIGHLOWREGISTER00=NOPE"},
      {"a pair's partner left out", "REGISTERS", "HIGHLOWREGISTER00", "", rt::InvalidCall,
       ": no register '' to pair with 'R0' in [REGISTERS] HIGHLOWREGISTER00="},
      {"a high half paired with a high half", "REGISTERS", "LOWBYTE00", "False", rt::InvalidCall,
       ": register 'R0' is the high half of a pair whose partner 'R0' is a high half as well; a pair needs a low "
       "half in [REGISTERS] HIGHLOWREGISTER00=R0"},
      {"a linked field", "BITS", "LINKEDBITS00", "NOPE", rt::InvalidCall, ": no field 'NOPE'"},
      {"a register length too long to load", "SETUP", "REGISTER_LENGTH", "16383", rt::Overflow,
       " in [SETUP] REGISTER_LENGTH=16383"},
      {"a register length that is no number", "SETUP", "REGISTER_LENGTH", "abc", rt::TypeMismatch,
       " in [SETUP] REGISTER_LENGTH=abc"},
  };
  frmPart& f = Loaded();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rt::IniFile file(good);
    ASSERT_TRUE(file.Set(c.section, c.key, c.value));
    WriteFile("KZXBAD.ini", file.Text());
    try {
      std::string name = "KZXBAD";
      f.SetupPartForm(name);
      ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
      EXPECT_EQ(e.Number(), c.error);
      const std::string text = e.Description();
      EXPECT_EQ(text.rfind(rt::ErrorText(c.error) + c.names, 0), 0u) << text;
      EXPECT_NE(text.find(Path("KZXBAD.ini")), std::string::npos) << text;
    }
  }
}

// A name that names no file of its own, from the settings file's recent list or device menu, or set
// as the part controller's ID by an automation client, is refused wherever it would reach a file:
// the files it points at stay as they were, and the window changes part and closes.
TEST_F(PartFiles, ANameThatIsNoPartIsRefusedOnEveryPathAndNoFileIsTouched) {
  using namespace std::string_literals;
  WriteFile("tunevn.ini", "[MENU]\nCOUNT=2\nITEM00=outside/victim.conf\0\nITEM01=KZXT\n"
                          "[RECENTPARTS]\nCOUNT=2\nITEM00=outside/victim.conf\0\nITEM01=tunevn\0\n"s);
  std::filesystem::create_directory(Path("outside"));
  WriteFile("outside/victim.conf", "[SETUP]\nADDRESS=&H278\n");
  WriteFile("tunevn", "\x7f" "ELF");
  const std::string refused = "5: Invalid procedure call or argument: the part name \"";

  EXPECT_EQ(ErrorTextOf([] { Main(); }).rfind(refused + "outside/victim.conf\\0\"", 0), 0u);
  frmPart& f = FrmPart();
  EXPECT_EQ(gPart().ID(), "");
  EXPECT_EQ(ErrorTextOf([&] { f.mnuRecent(1).UserClick(); }).rfind(refused + "tunevn\\0\"", 0), 0u);
  EXPECT_EQ(ErrorOf([&] { f.mnuKZXxxxx(0).UserClick(); }), rt::InvalidCall);
  EXPECT_EQ(gPart().ID(), "");

  f.mnuKZXxxxx(1).UserClick();
  EXPECT_EQ(gPart().ID(), "KZXT");
  gPart().ID("tunevn\0"s);  // as a client's by-name Put does
  EXPECT_TRUE(f.Unload());
  ASSERT_EQ(services->MsgBoxes().size(), 1u);
  EXPECT_NE(services->MsgBoxes()[0].prompt.find("The device settings could not be saved"), std::string::npos);
  EXPECT_NE(services->MsgBoxes()[0].prompt.find("the part name \"tunevn\\0\""), std::string::npos);
  EXPECT_EQ(ReadFile("outside/victim.conf"), "[SETUP]\nADDRESS=&H278\n");
  EXPECT_EQ(ReadFile("tunevn"), "\x7f" "ELF");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path("outside")), {}), 1);
}

// A name longer than a file name may be is refused naming its length, before it becomes the
// window's caption.
TEST_F(PartFiles, ANameLongerThanAFileNameIsRefusedNamingItsLength) {
  WriteFile("tunevn.ini", "[RECENTPARTS]\nCOUNT=1\nITEM00=" + std::string(6000000, 'K') + "\n");
  EXPECT_EQ(ErrorTextOf([] { Main(); }),
            "5: Invalid procedure call or argument: a part name of 6000000 bytes is longer than a file name may be "
            "(251 bytes before \".ini\")");
  EXPECT_EQ(FrmPart().Caption(), "KZX");  // as designed
  EXPECT_EQ(gPart().ID(), "");
}

}  // namespace
