#pragma once
// A fresh part with registers and fields made as part building makes them, and the main window's
// designed controls attached; helpers name controls as the builders would.

#include <memory>
#include <string>

#include "model/FieldFixture.h"
#include "model/cPLL.h"
#include "model/cPrgmPin.h"
#include "design/frmPartControls.h"

class PartDisplays : public Fields {
protected:
  PartDisplays() { part.Window(&form, nullptr); }

  cPrgmPin& AddPin(const std::string& name, int16_t position) {
    auto p = std::make_shared<cPrgmPin>();
    p->ID(name);
    p->Position(position);
    part.PrgmPins().Add(p, name);
    return *p;
  }

  cPLL& AddPLL(const std::string& name, const std::string& n, const std::string& r) {
    auto p = std::make_shared<cPLL>();
    p->ID(name);
    p->NCounter(n);
    p->RCounter(r);
    part.PLLs().Add(p, name);
    return *p;
  }

  // The boxes through which PLL index i finds its PLL: the builders tag them with its name.
  void TagPLLBoxes(int16_t i, const std::string& name) {
    for (forms::TextBox* box : {&form.txtRCounter(i), &form.txtNCounter(i), &form.txtOsc(i), &form.txtVCO(i),
                                &form.txtFpd(i)})
      box->Tag(name);
  }

  frmPartControls form;
};
