// The Help menu: the maker's web page and the about box.

#include "forms/Services.h"
#include "ui/Windows.h"
#include "ui/frmAboutBox.h"
#include "ui/frmPart.h"

void frmPart::WireHelpMenuEvents() {
  mnuAbout.Events().Click = [this](int16_t) { mnuAbout_Click(); };
  mnuQMKWireless.Events().Click = [this](int16_t) { mnuQMKWireless_Click(); };
}

void frmPart::mnuAbout_Click() {
  // Shows the box, loading it when it is not loaded; an open box only comes forward.
  FrmAboutBox().Show();
}

void frmPart::mnuQMKWireless_Click() {
  forms::Services& services = forms::Services::Current();
  services.OpenAddress(kMakerWebPage, services.AppPath());
}
