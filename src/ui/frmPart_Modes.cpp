// Named modes: the Mode menu stores the part's register values, crystal frequencies and pin word
// under a name, and each of its items puts a stored mode back.

#include <vector>

#include "forms/Services.h"
#include "partfiles/Modes.h"
#include "partfiles/ProgramFiles.h"
#include "ui/frmPart.h"

void frmPart::WireModesEvents() {
  mnuAddMode.Events().Click = [this](int16_t) { mnuAddMode_Click(); };
  mnuMode.Events().Click = [this](int16_t Index) { RestoreMode(Index); };
}

void frmPart::mnuAddMode_Click() {
  const std::string name = forms::InputBox("Enter Name of Mode for pulldown menu item", "Menu Name", "Recieve Mode");
  if (name.empty()) return;
  std::vector<std::string> oscTexts;
  for (int16_t pp = 0; pp < gPart().PLLs().Count(); ++pp) oscTexts.push_back(CrystalText(pp));
  AddPartMode(AppFolder, name, oscTexts);
  ShowMode(mnuMode(0).Visible() ? mnuMode.Count() : int16_t{0}, name);
}

void frmPart::RestoreMode(int16_t Index) { RestorePartMode(AppFolder, Index); }
