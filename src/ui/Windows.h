#pragma once
// The program's windows: one main window and one about box per process, each created on first
// use. An unloaded about box is created afresh on its next use.

class frmPart;
class frmAboutBox;

frmPart& FrmPart();
frmAboutBox& FrmAboutBox();
// Whether the about box is loaded now.
bool AboutBoxLoaded();
// Drops both windows, as at process start (tests and shutdown).
void ResetWindows();
