#pragma once
// The main window: its designed controls (frmPartControls) and its code. The code is split by
// duty into files of its own; this one holds the window's public state and the Help menu.

#include <string>

#include "ui/frmPartControls.h"

// The maker's web page that the Help menu opens.
inline constexpr const char* kMakerWebPage = "https://tunevane.example.org/";

class frmPart : public frmPartControls {
public:
  frmPart();

  // VERSION and its description from the loaded part-definition file ("" before any part).
  std::string txtINIVersion;
  std::string txtINIVerDescr;

private:
  // ---- Help menu.
  void mnuAbout_Click();
  void mnuQMKWireless_Click();
};
