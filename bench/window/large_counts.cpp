// The main window with the largest counts a file may ask for: a part of 32,767 modes set up, a
// part of four lists of 32,767 entries, a Select Device menu of eight lists of 32,767 parts and of
// as many as the window takes, a recent list of 32,767 parts written back to the settings file
// when the part changes, and parts with as many pins or PLLs as the part's memory bound lets
// through. Headless on the forms engine and with the Qt renderer mirroring every control on the
// offscreen platform.
#include <benchmark/benchmark.h>
#include <map>

#include "BenchFolder.h"
#include "BenchWindow.h"
#include "base/Error.h"
#include "base/IniFile.h"
#include "partfiles/IniKeys.h"
#include "ui/frmPart.h"

namespace {

constexpr int kMost = 32767;

// A section "[name]" with COUNT and `count` numbered keys of the given prefix.
std::string NumberedSection(const char* name, const char* prefix, const char* value) {
  std::string t = std::string("[") + name + "]\nCOUNT=" + std::to_string(kMost) + "\n";
  for (int i = 0; i < kMost; ++i) t += rt::IniKey(prefix, i) + "=" + value + std::to_string(i) + "\n";
  return t;
}

// A temporary program folder holding the settings file and the parts given.
class Folder : public BenchFolder {
public:
  Folder(const std::string& settings, const std::map<std::string, std::string>& parts)
      : BenchFolder(Files(settings, parts)) {}

private:
  static std::map<std::string, std::string> Files(const std::string& settings,
                                                  const std::map<std::string, std::string>& parts) {
    std::map<std::string, std::string> files{{"tunevn.ini", settings}};
    for (const auto& [name, text] : parts) files[name + ".ini"] = text;
    return files;
  }
};

// The main window loaded in such a folder.
class Session {
public:
  Session(bool qt, const std::string& settings, const std::map<std::string, std::string>& parts)
      : folder_(settings, parts), window_(qt, folder_.Path()) {}
  void SetUp(const std::string& part) { window_.SetUp(part); }

private:
  Folder folder_;
  BenchWindow window_;
};

// Setting up the part of 32,767 modes, which first clears the same part set up before: every
// mode's menu item is unloaded and loaded again.
void ManyModes(benchmark::State& state, bool qt) {
  Session session(qt, "", {{"KZXMODES", NumberedSection("MODES", "MODE", "Mode ")}});
  session.SetUp("KZXMODES");
  for (auto _ : state) session.SetUp("KZXMODES");
  state.counters["modes"] = FrmPart().mnuMode.Count();
}
BENCHMARK_CAPTURE(ManyModes, headless, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ManyModes, qt_offscreen, true)->Unit(benchmark::kMillisecond);

// The window loading with every section of the Select Device menu at `count` parts: a 239-byte
// settings file asks for 262,136 menu items when the count is 32,767, more than the window takes.
// 11,184 items in each section are the most it takes (256 MB at 3 KB an item, over eight sections).
void ManyDeviceMenuItems(benchmark::State& state, bool qt, int count) {
  namespace key = keys::settings;
  std::string settings;
  for (const char* section : {key::kMenu, key::kMenuVCO, key::kMenuSingPLL, key::kMenuDualPLL, key::kMenuFracPLL,
                              key::kMenuPLLVCO, key::kMenuTrans, key::kMenuEngineering})
    settings += std::string("[") + section + "]\nCOUNT=" + std::to_string(count) + "\n";
  Folder folder(settings, {});
  bool refused = false;
  int items = 0;
  for (auto _ : state) {
    try {
      BenchWindow window(qt, folder.Path());
      items = FrmPart().mnuKZXxxxx.Count() + FrmPart().mnuEngineeringKZXxxxx.Count();
    } catch (const rt::Error&) {
      refused = true;
    }
  }
  state.counters["items_of_two_sections"] = items;
  state.counters["refused"] = refused;
}
BENCHMARK_CAPTURE(ManyDeviceMenuItems, headless, false, kMost)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ManyDeviceMenuItems, qt_offscreen, true, kMost)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ManyDeviceMenuItems, headless_most_taken, false, 11184)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ManyDeviceMenuItems, qt_offscreen_most_taken, true, 11184)->Unit(benchmark::kMillisecond);

// A change between two small parts with 32,767 recent parts: the recent list is written to the
// settings file and the new part moves to its top.
void ManyRecentParts(benchmark::State& state, bool qt) {
  const std::string part = "[SETUP]\nREGISTER_LENGTH=8\n";
  Session session(qt, NumberedSection("RECENTPARTS", "ITEM", "KZX"), {{"KZXA", part}, {"KZXB", part}});
  session.SetUp("KZXB");  // from now on every change writes the list
  bool a = true;
  for (auto _ : state) {
    session.SetUp(a ? "KZXA" : "KZXB");
    a = !a;
  }
  state.counters["recent"] = FrmPart().mnuRecent.Count();
}
BENCHMARK_CAPTURE(ManyRecentParts, headless, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ManyRecentParts, qt_offscreen, true)->Unit(benchmark::kMillisecond);

// A part of four list fields of 32,767 entries each: every entry an item of its field's drop-down
// list. The entries have no keys of their own and default to their numbers.
void ManyListEntries(benchmark::State& state, bool qt) {
  std::string part = "[REGISTERS]\nCOUNT=1\nNAME00=R0\n[BITS]\nCOUNT=4\n";
  for (int n = 0; n < 4; ++n)
    part += rt::IniKey("REG", n) + "=R0\n" + rt::IniKey("NAME", n) + "=L" + std::to_string(n) + "\n" +
            rt::IniKey("POS", n) + "=0\n" + rt::IniKey("LEN", n) + "=15\n" + rt::IniKey("DISPLAY", n) + "=True\n" +
            rt::IniKey("TYPE", n) + "=List\n" + rt::IniKey("COUNT", n) + "=" + std::to_string(kMost) + "\n";
  Session session(qt, "", {{"KZXLISTS", part}});
  for (auto _ : state) session.SetUp("KZXLISTS");
  int entries = 0;
  for (int16_t i = 0; i < FrmPart().cmbBits.Count(); ++i) entries += FrmPart().cmbBits(i).ListCount();
  state.counters["entries"] = entries;
}
BENCHMARK_CAPTURE(ManyListEntries, headless, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ManyListEntries, qt_offscreen, true)->Unit(benchmark::kMillisecond);

// A part of `count` pins, each with its check box and frame of port-bit options.
void ManyPins(benchmark::State& state, bool qt, int count) {
  std::string part = "[PINS]\nCOUNT=" + std::to_string(count) + "\n";
  Session session(qt, "", {{"KZXPINS", part}});
  for (auto _ : state) session.SetUp("KZXPINS");
  state.counters["pins"] = FrmPart().fraExternalPin.Count();
}
BENCHMARK_CAPTURE(ManyPins, headless, false, 1600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ManyPins, qt_offscreen, true, 1600)->Unit(benchmark::kMillisecond);

// A part of `count` PLLs over one register's N and R counters, each PLL a tab with a copy of the
// block diagram.
void ManyPLLs(benchmark::State& state, bool qt, int count) {
  std::string part =
      "[REGISTERS]\nCOUNT=1\nNAME00=R0\n[BITS]\nCOUNT=2\nREG00=R0\nNAME00=N\nPOS00=2\nLEN00=8\n"
      "REG01=R0\nNAME01=R\nPOS01=10\nLEN01=8\n[PLLS]\nCOUNT=" +
      std::to_string(count) + "\n";
  for (int i = 0; i < count; ++i) part += rt::IniKey("N", i) + "=N\n" + rt::IniKey("R", i) + "=R\n";
  Session session(qt, "", {{"KZXPLLS", part}});
  for (auto _ : state) session.SetUp("KZXPLLS");
  state.counters["plls"] = FrmPart().txtOsc.Count();
}
BENCHMARK_CAPTURE(ManyPLLs, headless, false, 800)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ManyPLLs, qt_offscreen, true, 800)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
