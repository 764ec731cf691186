// Starting the program on a settings file of arbitrary contents: the window loads its Select Device
// menu and recent parts from it and sets up the first recent part; the user picks parts from each
// menu and closes the window, which writes the recent list back. A bad file ends a step with a
// run-time error and never crashes or hangs, and what the close writes reads back as the menu
// showed it.

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzFiles.h"
#include "FuzzWindow.h"
#include "Main.h"
#include "base/Conversions.h"
#include "partfiles/IniKeys.h"
#include "partfiles/PartFile.h"

using fuzzfiles::RunFolder;
using fuzzwindow::UserAction;

namespace {

// Each menu is worked up to this item: every part change reads the settings file again, so working
// every item of a long list would cost the square of its length.
constexpr int16_t kMostItems = 4;

void Check(bool ok) {
  if (!ok) std::abort();
}

// A part that the settings may name, so that picking it sets a part up: a register, a field and a
// PLL.
void WritePartFile() {
  std::ofstream(PartFileName(RunFolder(), "KZXFUZZ"), std::ios::trunc)
      << "[SETUP]\nREGISTER_LENGTH=24\n[REGISTERS]\nCOUNT=1\nNAME00=R0\nVALUE00=5\n"
         "[BITS]\nCOUNT=2\nREG00=R0\nNAME00=N\nPOS00=2\nLEN00=10\nREG01=R0\nNAME01=R\nPOS01=12\nLEN01=6\n"
         "[PLLS]\nCOUNT=1\nNAME00=RF\nN00=N\nR00=R\n";
}

void PickItems(forms::ControlArray<forms::Menu>& items) {
  for (int16_t i = 0; i < kMostItems; ++i)
    if (items.Exists(i) && items(i).Visible()) UserAction([&] { items(i).UserClick(); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool partWritten = (WritePartFile(), true);
  (void)partWritten;
  const std::string text(reinterpret_cast<const char*>(data), size);
  namespace key = keys::settings;
  // Lists longer than the window takes cheaply yet are left out.
  if (!fuzzwindow::CountsFitTheWindow(text, {key::kMenu, key::kMenuVCO, key::kMenuSingPLL, key::kMenuDualPLL,
                                             key::kMenuFracPLL, key::kMenuPLLVCO, key::kMenuTrans,
                                             key::kMenuEngineering, key::kRecentParts}))
    return 0;
  const std::string settings = RunFolder() + "tunevn.ini";
  std::ofstream(settings, std::ios::binary | std::ios::trunc) << text;
  const rt::IniFile given(text);

  fuzzwindow::Session session;
  frmPart& window = FrmPart();
  UserAction([&] { window.Show(); });
  // The settings name parts by any text: with the device settings off, closing a part writes no
  // part file, so nothing outside the run's folder is written whatever a name holds.
  window.mnuSaveDeviceSettings.Checked(false);
  UserAction(Main);
  for (auto* items : {&window.mnuKZXxxxx, &window.mnuVCOKZXxxxx, &window.mnuSingKZXxxxx, &window.mnuDualKZXxxxx,
                      &window.mnuFracKZXxxxx, &window.mnuPLLVCOKZXxxxx, &window.mnuTransKZXxxxx,
                      &window.mnuEngineeringKZXxxxx, &window.mnuRecent})
    PickItems(*items);

  // The recent list as the menu shows it. Closing writes the entries the window loaded, as many as
  // the file's COUNT allows; a window whose load failed before the list loaded none and writes none.
  std::vector<std::string> recent;
  for (const forms::Control* item : window.mnuRecent.Elements()) recent.push_back(item->Caption());
  bool closed = false;
  UserAction([&] { closed = window.Unload(); });
  if (!closed) return 0;
  const rt::IniFile written = rt::IniFile::Read(settings);
  // A COUNT that is no number is no list: the window wrote none.
  int16_t count = 0;
  try {
    count = rt::ToInt16(written.Get(key::kRecentParts, key::kCount, "0"));
  } catch (const rt::Error&) {
    return 0;
  }
  for (int16_t i = 0; i < count; ++i) {
    const std::string entry = written.Get(key::kRecentParts, key::Item(i), "");
    const auto at = static_cast<size_t>(i);
    // A name holding a line break cannot be a value of the file: its entry keeps what it held.
    const bool storable = at < recent.size() && recent[at].find_first_of("\r\n") == std::string::npos;
    Check((storable && entry == recent[at]) || (!storable && at < recent.size()) ||
          entry == given.Get(key::kRecentParts, key::Item(i), ""));
  }
  return 0;
}
