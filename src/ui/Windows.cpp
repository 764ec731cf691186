/*
 * Holds the two windows in file-local FormInstance objects and hands out references. ResetWindows
 * drops the about box before the main window.
 */
#include "ui/Windows.h"

#include "forms/FormInstance.h"
#include "ui/frmAboutBox.h"
#include "ui/frmPart.h"

namespace {
forms::FormInstance<frmPart> gMainWindow;
forms::FormInstance<frmAboutBox> gAboutBox;
}  // namespace

frmPart& FrmPart() { return gMainWindow(); }
frmAboutBox& FrmAboutBox() { return gAboutBox(); }
bool AboutBoxLoaded() { return gAboutBox.Loaded(); }

void ResetWindows() {
  gAboutBox.Reset();
  gMainWindow.Reset();
}
