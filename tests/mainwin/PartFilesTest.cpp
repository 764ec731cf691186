// Setting a part up on the window from its part-definition file: what an error of the file says.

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

}  // namespace
