#include "ui/frmPart.h"

frmPart::frmPart() {
  mnuAbout.Events().Click = [this](int16_t) { mnuAbout_Click(); };
  mnuQMKWireless.Events().Click = [this](int16_t) { mnuQMKWireless_Click(); };
}
