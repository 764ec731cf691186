#pragma once
// The main window with a part whose panels may outgrow their tabs: as many registers of a given
// length and as many extra pins as a test asks for.

#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "forms/Control.h"

class PanelPart : public MainWindowFixture {
protected:
  PanelPart() : f(Loaded()) {}

  void SetUpPart(int registers, int registerLength, int pins) {
    std::string ini = "[SETUP]\nREGISTER_LENGTH=" + std::to_string(registerLength) + "\n";
    ini += "[PINS]\nCOUNT=" + std::to_string(pins) + "\n";
    for (int i = 0; i < pins; ++i)
      ini += rt::IniKey("NAME", i) + "=Pin" + std::to_string(i) + "\n" + rt::IniKey("LOCATION", i) + "=3\n";
    ini += "[REGISTERS]\nCOUNT=" + std::to_string(registers) + "\n";
    for (int i = 0; i < registers; ++i) ini += rt::IniKey("NAME", i) + "=R" + std::to_string(i) + "\n";
    WriteFile("KZXP.ini", ini);
    std::string name = "KZXP";
    f.SetupPartForm(name);
  }

  static std::vector<float> Lefts(const std::vector<forms::Control*>& controls) {
    std::vector<float> out;
    for (const forms::Control* c : controls) out.push_back(c->Left());
    return out;
  }
  static std::vector<float> Shifted(std::vector<float> positions, float by) {
    for (float& p : positions) p += by;
    return positions;
  }

  frmPart& f;
};
