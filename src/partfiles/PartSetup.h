#pragma once
// Setting a part up from its part-definition file.

#include <cstdint>
#include <string>

// The main window's share of a set-up: what it shows of the part being read. The window implements
// it; a set-up without a window builds the model alone.
class PartSetupWindow {
public:
  virtual ~PartSetupWindow() = default;
  virtual void ShowPartName(const std::string& sPartName) = 0;           // the window caption
  virtual void ShowIniVersion(const std::string& version) = 0;           // txtINIVersion
  virtual void ShowIniDescription(const std::string& description) = 0;   // txtINIVerDescr
  virtual void ShowSerialBusButtons() = 0;                               // cmdStrtSBI, cmdStopSBI
  virtual void ShowMode(int16_t index, const std::string& caption) = 0;  // element `index` of mnuMode
  virtual void ShowBurstEditor() = 0;                                    // its controls made visible
};

// Clears gPart() and builds the part `sPartName` from its part-definition file in `appFolder`,
// section by section: port set-up and flags, pins, registers, fields with their lists and
// properties, PLLs, modes; then refreshes the PLL, register, bit and port displays, in this order.
// `sPartName` comes back as the file's path. A name that is no part (see PartFileName) fails with
// error 5 before anything changes. A missing file or key gives the defaults. A value that fails its
// conversion, or an add operation that fails, ends the set-up with that error: what was built
// stays, the displays show it as far as they can, and the part controller stays `Updating`. An
// error of the reading or of the first displays keeps its number; its text adds the section, key
// and value where they are known, and the file.
// `partTypeGiven`: the part was chosen with a part type, which shows the burst editor.
void SetupPart(std::string& sPartName, const std::string& appFolder, PartSetupWindow* window, bool partTypeGiven);
