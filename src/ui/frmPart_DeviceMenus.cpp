// The Select Device menu and the recent parts of the File menu, both read from the settings file.

#include <algorithm>

#include "base/Conversions.h"
#include "base/Error.h"
#include "base/IniFile.h"
#include "partfiles/IniKeys.h"
#include "partfiles/PartFile.h"
#include "partfiles/ProgramFiles.h"
#include "ui/frmPart.h"

namespace {
namespace key = keys::settings;

// The caption of a recent entry that the settings file counts but does not name.
constexpr char kUnnamedRecentEntry[] = "..........";

// COUNT of a section of the settings file; a text that is no number fails with type mismatch,
// naming the key.
int16_t SectionCount(const rt::IniFile& settings, const char* section) {
  return KeyReader(settings).Int16(section, key::kCount, "0");
}

// The recent list is a convenience: a COUNT that is no number counts as 0, when the window loads the
// list and when it moves or saves it, so that a broken count never stops a part change or the close.
int16_t RecentCountOf(const rt::IniFile& settings) {
  try {
    return SectionCount(settings, key::kRecentParts);
  } catch (const rt::Error&) {
    return 0;
  }
}
}  // namespace

void frmPart::WireDeviceMenuEvents() {
  for (const DeviceMenu& menu : DeviceMenus())
    menu.items->Events().Click = [this, menu](int16_t Index) { DeviceMenu_Click(menu, Index); };
  mnuRecent.Events().Click = [this](int16_t Index) { mnuRecent_Click(Index); };
}

std::vector<frmPart::DeviceMenu> frmPart::DeviceMenus() {
  return {
      {key::kMenu, &mnuKZXxxxx, nullptr, std::nullopt, false},
      {key::kMenuVCO, &mnuVCOKZXxxxx, &mnuVCO, "VCO", true},
      {key::kMenuSingPLL, &mnuSingKZXxxxx, &mnuSingPLL, "SingleInteger", true},
      {key::kMenuDualPLL, &mnuDualKZXxxxx, &mnuDualPLL, "DualInteger", true},
      {key::kMenuFracPLL, &mnuFracKZXxxxx, &mnuFracPLL, "Fractional", true},
      {key::kMenuPLLVCO, &mnuPLLVCOKZXxxxx, &mnuVCOPLL, "PLLVCO", true},
      {key::kMenuTrans, &mnuTransKZXxxxx, &mnuTrans, "Transceiver", true},
      {key::kMenuEngineering, &mnuEngineeringKZXxxxx, &mnuEngineering, "ENGINEERING", false},
  };
}

void frmPart::LoadPartMenus() {
  const std::string path = SettingsFile();
  const rt::IniFile settings = rt::IniFile::Read(path);
  const std::vector<DeviceMenu> menus = DeviceMenus();
  // Every count is read and weighed before any item is made: a file that asks for more items than
  // the window can hold is refused as a whole.
  std::vector<int16_t> counts;
  ReadingFile("settings file", path, [&] {
    CountWeigher weigher;
    for (const DeviceMenu& menu : menus) {
      counts.push_back(SectionCount(settings, menu.section));
      weigher.Reserve(menu.section, key::kCount, counts.back(), CountWeigher::kBytesPerMenuItem);
    }
  });
  for (size_t m = 0; m < menus.size(); ++m) {
    const DeviceMenu& menu = menus[m];
    const int16_t c = counts[m];
    if (c < 1) {
      // An empty category hides its submenu; an empty top-level list its placeholder item.
      (menu.category ? *menu.category : (*menu.items)(0)).Visible(false);
      continue;
    }
    for (int16_t i = 0; i < c; ++i) {
      Menu& item = i > 0 ? menu.items->Load(i) : (*menu.items)(0);
      item.Caption(settings.Get(menu.section, key::Item(i), "KZX"));
      item.Visible(true);
    }
  }
}

void frmPart::LoadRecentParts() {
  const rt::IniFile settings = rt::IniFile::Read(SettingsFile());
  // The entries the window has by design are reused rather than loaded.
  const int16_t c = RecentCountOf(settings);
  for (int16_t i = 0; i < c; ++i) {
    Menu& item = mnuRecent.Exists(i) ? mnuRecent(i) : mnuRecent.Load(i);
    item.Caption(settings.Get(key::kRecentParts, key::Item(i), kUnnamedRecentEntry));
    item.Visible(true);
  }
  recentLoaded_ = std::max<int16_t>(c, 0);
}

int16_t frmPart::RecentCount() {
  // Another copy of the program or an editor may have changed the file since the window loaded:
  // only the entries loaded then exist, and only they hold this window's list.
  return std::min(RecentCountOf(rt::IniFile::Read(SettingsFile())), recentLoaded_);
}

void frmPart::DeviceMenu_Click(const DeviceMenu& menu, int16_t Index) {
  mnuNoCheck.Checked(true);
  mnuDualCheck.Checked(false);
  mnuQuadCheck.Checked(false);
  std::string sPartName = (*menu.items)(Index).Caption();
  SetupPartForm(sPartName, menu.partType);
  for (const DeviceMenu& other : DeviceMenus())
    if (other.category) other.category->Tag(other.category == menu.category ? "True" : "False");
  AddRecentPart();
}

void frmPart::mnuRecent_Click(int16_t Index) {
  std::string sPartName = mnuRecent(Index).Caption();
  // An entry that names no part yet is no part to set up (it would be one named by its dots).
  if (sPartName == kRecentPlaceholder || sPartName == kUnnamedRecentEntry) return;
  const std::string partType = GetPartType(sPartName);
  SetupPartForm(sPartName, partType);
}

void frmPart::AddRecentPart() {
  const std::string& p = gPart().ID();
  const int16_t c = RecentCount();
  if (c <= 0) return;
  int16_t k = 0;
  while (k < c && mnuRecent(k).Caption() != p) ++k;
  if (k == 0) return;
  // A part already listed moves up from its place; a new one pushes the last entry out.
  for (int16_t j = k < c ? k : static_cast<int16_t>(c - 1); j >= 1; --j)
    mnuRecent(j).Caption(mnuRecent(static_cast<int16_t>(j - 1)).Caption());
  mnuRecent(0).Caption(p);
}

void frmPart::SaveRecentParts() {
  // The file fixes how many entries there are; with none nothing is written.
  const int16_t c = RecentCount();
  if (c <= 0) return;
  WriteIniKeys(SettingsFile(), [&](rt::IniFile& file) {
    for (int16_t i = 0; i < c; ++i) file.Set(key::kRecentParts, key::Item(i), mnuRecent(i).Caption());
  });
}

std::string frmPart::GetPartType(const std::string& sPartName) {
  const rt::IniFile settings = rt::IniFile::Read(SettingsFile());
  for (const DeviceMenu& menu : DeviceMenus()) {
    if (!menu.searchedForPartType) continue;
    const int16_t c = SectionCount(settings, menu.section);
    for (int16_t i = 0; i < c; ++i)
      if (settings.Get(menu.section, key::Item(i), "0") == sPartName) return *menu.partType;
  }
  return "";
}
