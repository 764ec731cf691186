// Start-up and shutdown of the main window: what its load prepares, and when a request to close
// it is refused.

#include "forms/Services.h"
#include "part/cPart.h"
#include "port/PortAccess.h"
#include "partfiles/ProgramFiles.h"
#include "ui/frmPart.h"

void frmPart::WireStartupEvents() {
  Events().Load = [this] { Form_Load(); };
  Events().Unload = [this](int16_t& Cancel) { Form_Unload(Cancel); };
  mnuExit.Events().Click = [this](int16_t) { mnuExit_Click(); };
}

void frmPart::Form_Load() {
  // The controller writes this window's controls and calls its reset from now on; attached first,
  // so the register length below already reaches the bit headers.
  gPart().Window(this, this);
  gPart().RegisterLength(20);
  gPart().ControlLength(2);
  AppFolder = WithTrailingSlash(forms::Services::Current().AppPath());
  LoadPartMenus();
  LoadRecentParts();
  // Last, as the driver builds require; the direct port has no driver and does nothing here.
  port::Open();
}

void frmPart::Form_Unload(int16_t& Cancel) {
  // Both refusals are silent: an automation client owns the window, or a burst run must first
  // finish its pass.
  if (bOLEServer) {
    Cancel = 1;
    return;
  }
  if (gPart().BurstRunning()) {
    // The run ends at the end of its pass; a further request closes the window.
    gPart().StopBurstCommands();
    Cancel = 1;
    return;
  }
  // Saves the part's device settings and the recent list, then empties the part.
  gPart().ClearPLL();
  // The controller outlives the window and must not write to it any more.
  gPart().Window(nullptr, nullptr);
}

void frmPart::mnuExit_Click() { Unload(); }
