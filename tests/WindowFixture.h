#pragma once
// A fresh part controller with the main window's designed controls attached (no window code).

#include "PartFixture.h"
#include "design/frmPartControls.h"

class PartWithWindow : public FreshPart {
protected:
  PartWithWindow() { part.Window(&form, nullptr); }
  frmPartControls form;
};
