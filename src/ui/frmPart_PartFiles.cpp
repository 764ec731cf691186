// Setting a part up on the window: the part-definition file is read into the part controller,
// which builds the part's controls; the window shows the part's name, modes and editors.

#include "base/Error.h"
#include "partfiles/ProgramFiles.h"
#include "ui/frmPart.h"

void frmPart::SetupPartForm(std::string& sPartName, const std::optional<std::string>& vPartType) {
  // The port display redraws the connector only through a line option it newly selects, and the
  // pin builder not at all: a part wired like the last one would otherwise show the last pins. The
  // part's rows and pin frames fill the tabs anew: the bars, their ranges and the corner boxes are
  // laid out for them as after a resize, since the builders range the bars for the controls made
  // so far and place no corner box. A set-up that fails shows what it built in the same way.
  const auto showBuilt = [this] {
    UpdatePortDiagram();
    Form_Resize();
  };
  try {
    SetupPart(sPartName, AppFolder, this, vPartType.has_value());
  } catch (const rt::Error&) {
    showBuilt();
    throw;
  }
  PartSetUpComplete = true;
  showBuilt();
}

void frmPart::ShowPartName(const std::string& sPartName) { Caption(sPartName); }

void frmPart::ShowIniVersion(const std::string& version) { txtINIVersion = version; }

void frmPart::ShowIniDescription(const std::string& description) { txtINIVerDescr = description; }

void frmPart::ShowSerialBusButtons() {
  cmdStrtSBI.Visible(true);
  cmdStopSBI.Visible(true);
}

void frmPart::ShowMode(int16_t index, const std::string& caption) {
  Menu& mode = index > 0 ? mnuMode.Load(index) : mnuMode(0);
  mode.Visible(true);
  mode.Caption(caption);
}

void frmPart::ShowBurstEditor() {
  for (forms::Control* c : std::initializer_list<forms::Control*>{
           &txtBurstCmds, &cmdBreak, &cmdDelay, &txtDelay, &cmdSetPins, &Label1, &cmbLdBurst, &cmdDeleteAll,
           &cmdDelete, &cmdInsert, &cmdLoop, &cmdLoad, &cmdSave, &cmdLEMode, &Command1})
    c->Visible(true);
}
