// The BurstMode tab: the burst list's editor. Commands of the five kinds are appended, inserted
// before the line last clicked or written over it; lines are deleted, the list runs once or in a
// loop, and the list shows its port-word pictures. While a run goes, the list holds still: the add
// and delete buttons do nothing, and only the run's own switches act.

#include <algorithm>
#include <functional>

#include "base/Conversions.h"
#include "model/cBurst.h"
#include "ui/frmPart.h"

namespace {
// A selection shorter than this is no line: the add buttons then append.
constexpr int32_t kShortestSelectedLine = 4;
}  // namespace

void frmPart::WireBurstEditorEvents() {
  cmbLdBurst.Events().Click = IdleOnly([this](int16_t) { cmbLdBurst_Click(); });
  cmdSetPins.Events().Click = IdleOnly([this](int16_t) { AddBurstLine("", ChangePinStateCommand); });
  cmdDelay.Events().Click = IdleOnly([this](int16_t) { AddBurstLine(txtDelay.Text(), DelayCommand); });
  cmdStrtSBI.Events().Click = IdleOnly([this](int16_t) { AddBurstLine("ADR", StartSBICommand); });
  cmdStopSBI.Events().Click = IdleOnly([this](int16_t) { AddBurstLine("ADR", StopSBICommand); });
  cmdDelete.Events().Click = IdleOnly([this](int16_t) { cmdDelete_Click(); });
  cmdDeleteAll.Events().Click = IdleOnly([this](int16_t) { cmdDeleteAll_Click(); });
  // The run's switches, Stop among them, act during a run: the run yields to them between passes.
  cmdInsert.Events().Click = [this](int16_t) { cmdInsert_Click(); };
  cmdLEMode.Events().Click = [this](int16_t) { cmdLEMode_Click(); };
  cmdLoop.Events().Click = [this](int16_t) { cmdLoop_Click(); };
  cmdRun.Events().Click = [this](int16_t) { cmdRun_Click(); };
  Command1.Events().Click = [this](int16_t) { Command1_Click(); };
  txtBurstCmds.Events().Click = [this](int16_t) { txtBurstCmds_Click(); };
  txtBurstCmds.Events().DblClick = [this](int16_t) { txtBurstCmds_DblClick(); };
}

// A failing add or change reaches the user with the list display as it was.
void frmPart::AddBurstLine(const std::string& name, int16_t kind) {
  cPart& part = gPart();
  if (txtBurstCmds.SelLength() < kShortestSelectedLine)
    part.AddBurstCommand(name, kind);
  else if (cmdInsert.Caption() != "Insert")
    part.ChangeBurstCommand(SelectedBurstLine, name, kind);
  else
    part.AddBurstCommand(name, kind, SelectedBurstLine);
  // The new text also takes the selection away, so the next add appends again.
  part.UpdateBurstDisplay();
}

void frmPart::cmbLdBurst_Click() {
  if (cmbLdBurst.ListIndex() < 0) return;
  AddBurstLine(cmbLdBurst.Text(), LoadRegisterCommand);
}

// The list display follows even when the list was empty, so the pattern view gives way to it.
void frmPart::cmdDelete_Click() {
  gPart().DeleteBurstCommand(SelectedBurstLine);
  gPart().UpdateBurstDisplay();
}

void frmPart::cmdDeleteAll_Click() {
  gPart().DeleteBurstCommands();
  gPart().UpdateBurstDisplay();
}

void frmPart::cmdInsert_Click() { cmdInsert.Caption(cmdInsert.Caption() == "Insert" ? "Overwrite" : "Insert"); }

// Commands made from now on latch as the caption says; those made before keep their words.
void frmPart::cmdLEMode_Click() {
  const bool high = cmdLEMode.Caption() == "LE Low";
  gPart().LEModeHigh(high);
  cmdLEMode.Caption(high ? "LE High" : "LE Low");
}

void frmPart::cmdLoop_Click() { cmdLoop.Caption(cmdLoop.Caption() == "Single" ? "Loop" : "Single"); }

// Run returns only when the run ends; the run itself shows "Stop" meanwhile.
void frmPart::cmdRun_Click() {
  if (cmdRun.Caption() == "Run")
    gPart().RunBurstCommands();
  else
    gPart().StopBurstCommands();
}

void frmPart::Command1_Click() { gPart().DisplayBurstVector(); }

// Lines end in CR LF, so the line under the caret is one more than the line feeds before it; its
// text is what lies between the line feed before it and the CR LF that ends it.
bool frmPart::SelectBurstLine() {
  const std::string& text = txtBurstCmds.Text();
  if (text.empty()) return false;
  const auto length = static_cast<int32_t>(text.size());
  const int32_t caret = txtBurstCmds.SelStart();
  const size_t before = text.rfind('\n', static_cast<size_t>(caret));
  const size_t after = text.find('\n', static_cast<size_t>(caret));
  // The start of the line and one past its line feed, both counted from 0.
  const int32_t start = before == std::string::npos ? 0 : static_cast<int32_t>(before) + 1;
  const int32_t end = after == std::string::npos ? length + 1 : static_cast<int32_t>(after) + 1;
  SelectedBurstLine =
      rt::ToInt16(1.0 + static_cast<double>(std::count(text.begin(), text.begin() + caret, '\n')));
  // The empty line below the last command has no text to select.
  if (start > length - kShortestSelectedLine) return false;
  txtBurstCmds.SelStart(start);
  // Text typed into the box may lack a CR: an empty line then selects nothing.
  txtBurstCmds.SelLength(std::max(0, end - start - 2));
  return true;
}

void frmPart::txtBurstCmds_Click() { SelectBurstLine(); }

// A load line puts its value back into its register; every other line only refreshes the displays.
void frmPart::txtBurstCmds_DblClick() {
  if (SelectBurstLine()) gPart().RestoreBurstCommand(SelectedBurstLine);
}
