// The window's code lives in one file per family of handlers, frmPart_<Family>.cpp; each file
// wires the events it handles.
#include "ui/frmPart.h"

frmPart::frmPart() {
  WireStartupEvents();
  WireDeviceMenuEvents();
  WireDeviceSettingsEvents();
  WireModesEvents();
  WireLayoutEvents();
  WireScrollingEvents();
  WirePortSetupEvents();
  WireRegisterGridEvents();
  WireBitsPinsEvents();
  WireBurstEditorEvents();
  WirePartSetupFilesEvents();
  WireOptionsEvents();
  WirePLLTabEvents();
  WireHelpMenuEvents();
}

frmPart::~frmPart() { DetachPartWindow(*this); }
