// A restore or set-up that fails part-way: the register grid shows what the next load puts on the
// port, and the part file saved at the next part change holds what the window showed.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "ErrorOf.h"
#include "MainWindowFixture.h"
#include "port/recording/RecordingPort.h"

namespace {

// KZX1015's registers as its file gives them: RLATCH 0x1000C8, NLATCH 0x477D, FUNC and INIT.
const std::vector<uint64_t> kFileValues{1048776, 18301, 12812434, 12812435};

class FailedRestore : public MainWindowFixture {
protected:
  FailedRestore() : f(Loaded()) {}

  struct Edit {
    const char* section;
    const char* key;
    const char* value;
  };
  // KZX1015's part file in the program's folder, with `edits` made.
  void WritePart(std::initializer_list<Edit> edits = {}) {
    rt::IniFile file = rt::IniFile::Read(std::string(TUNEVANE_EXAMPLES) + "/KZX1015.ini");
    for (const Edit& e : edits) ASSERT_TRUE(file.Set(e.section, e.key, e.value));
    WriteFile("KZX1015.ini", file.Text());
  }
  int SetUp(const std::string& part) {
    std::string name = part;
    return ErrorOf([&] { f.SetupPartForm(name); });
  }

  // The registers as the grid shows them: each row's digits, most significant first.
  std::vector<uint64_t> Grid() const {
    std::vector<uint64_t> values;
    for (forms::Control* row : f.txtRegBits.Elements()) {
      uint64_t v = 0;
      for (char c : static_cast<forms::TextBox&>(*row).Text())
        if (c == '0' || c == '1') v = v * 2 + static_cast<uint64_t>(c - '0');
      values.push_back(v);
    }
    return values;
  }

  // The registers that "Load PLL" puts on the port, read off its lines as a device would: a data
  // bit (mask 2) at every rising clock (mask 1), a register at every rising latch enable (mask 4).
  std::vector<uint64_t> NextLoad() {
    port::Recording().Clear();
    f.mnuLoadPLL(0).UserClick();
    std::vector<uint64_t> values;
    uint64_t word = 0;
    int last = 0;
    for (const port::Access& a : port::Recording().Accesses()) {
      if (a.kind != port::Access::Write || a.address != 0x378) continue;
      if ((a.value & 1) && !(last & 1)) word = word * 2 + ((a.value >> 1) & 1);
      if ((a.value & 4) && !(last & 4)) {
        values.push_back(word);
        word = 0;
      }
      last = a.value;
    }
    return values;
  }

  frmPart& f;
};

}  // namespace

// A part-setup file and a mode that name a register the part lacks after setting RLATCH and NLATCH
// (to 0x510100 and 0x8EDD), and a part file with a typo in a field: each fails, the grid then
// shows exactly the registers the next load sends, and the part's file, saved at the next part
// change, keeps the values the window showed. A failed restore changes nothing; a failed set-up
// shows the registers it built.
TEST_F(FailedRestore, TheGridShowsWhatTheNextLoadSendsAndThePartFileKeepsIt) {
  const struct {
    const char* name;
    std::function<void()> prepare;
    std::function<int()> fail;
    int error;
  } cases[] = {
      {"part-setup file",
       [this] {
         WritePart();
         ASSERT_EQ(SetUp("KZX1015"), 0);
         WriteFile("bad.mac", "[SETUP]\nPART=KZX1015\nADDRESS=888\nCLOCK=1\nDATA=2\nLE=4\n"
                              "PINPOSITION00=3\nPINPOSITION01=4\n"
                              "[MODES]\nNAME00=RLATCH\nVALUE00=5308672\nNAME01=NLATCH\nVALUE01=36573\n"
                              "NAME02=FUNCX\nVALUE02=0\nNAME03=INIT\nVALUE03=12812435\nOSCIN00=10\nPINS=16\n");
         services->QueueFile({Path("bad.mac"), 3});
       },
       [this] { return ErrorOf([&] { f.mnuRestore.UserClick(); }); }, rt::InvalidCall},
      {"mode",
       [this] {
         WritePart({{"MODES", "VALUE0000", "5308672"},
                    {"MODES", "VALUE0001", "36573"},
                    {"MODES", "NAME0002", "FUNCX"}});
         ASSERT_EQ(SetUp("KZX1015"), 0);
       },
       [this] { return ErrorOf([&] { f.mnuMode(0).UserClick(); }); }, rt::InvalidCall},
      {"part file", [this] { WritePart({{"BITS", "POS05", "abc"}}); },
       [this] { return SetUp("KZX1015"); }, rt::TypeMismatch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    EXPECT_EQ(c.fail(), c.error);
    EXPECT_EQ(Grid(), kFileValues);
    EXPECT_EQ(NextLoad(), Grid());

    // "Save Device Settings" is checked as designed.
    ASSERT_TRUE(f.mnuSaveDeviceSettings.Checked());
    ASSERT_EQ(SetUp("KZXOTHER"), 0);
    EXPECT_EQ(Setting("KZX1015.ini", "REGISTERS", "VALUE00"), "1048776");
    EXPECT_EQ(Setting("KZX1015.ini", "REGISTERS", "VALUE01"), "18301");
  }
}
