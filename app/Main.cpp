#include "Main.h"

#include "base/IniFile.h"
#include "partfiles/IniKeys.h"
#include "partfiles/ProgramFiles.h"
#include "ui/Windows.h"
#include "ui/frmPart.h"

void Main() {
  frmPart& window = FrmPart();
  // Its first showing loads it: the settings file's folder and menus are known after this.
  window.Show();
  namespace key = keys::settings;
  const std::string partType = rt::GetPrivateSetting(SettingsFile(), key::kRecentParts, key::Item(0), "0");
  // A copy: the set-up hands the part file's path back in it, and the menu keeps the part's name.
  // With no recent part the placeholder "...." is set up as an empty part.
  std::string sPartName = window.mnuRecent(0).Caption();
  window.SetupPartForm(sPartName, partType);
}
