// Device settings: the port set-up, pins, register values and crystal frequencies written back
// into the part-definition file, so the part comes back as it was left.

#include "base/Conversions.h"
#include "base/Error.h"
#include "model/cPLL.h"
#include "model/cPrgmPin.h"
#include "model/cRegister.h"
#include "partfiles/IniKeys.h"
#include "partfiles/PartFile.h"
#include "partfiles/ProgramFiles.h"
#include "ui/frmPart.h"

// Writes the part's port set-up, each programming pin's position and enabled state, each
// register's value and each PLL's crystal text into the part-definition file, and wires the menu
// item that toggles its own check mark.
void frmPart::WireDeviceSettingsEvents() {
  mnuSaveDeviceSettings.Events().Click = [this](int16_t) { mnuSaveDeviceSettings_Click(); };
}

void frmPart::SaveDeviceSettings() {
  namespace key = keys::part;
  cPart& part = gPart();
  WriteIniKeys(PartFileName(AppFolder, part.ID()), [&](rt::IniFile& file) {
    file.Set(key::setup::kSection, key::setup::kAddress, std::to_string(part.PortAddress()));
    file.Set(key::setup::kSection, key::setup::kClock, std::to_string(part.ClockPosition()));
    file.Set(key::setup::kSection, key::setup::kData, std::to_string(part.DataPosition()));
    file.Set(key::setup::kSection, key::setup::kLE, std::to_string(part.LEPosition()));
    // Pin keys are numbered from 0 in the order PrgmPins yields the pins.
    int nn = 0;
    for (const auto& pin : part.PrgmPins()) {
      file.Set(key::pins::kSection, key::pins::Location(nn), std::to_string(pin->Position()));
      file.Set(key::pins::kSection, key::pins::Enabled(nn), rt::BoolText(pin->Enabled()));
      ++nn;
    }
    nn = 0;
    for (const auto& reg : part.Registers())
      file.Set(key::registers::kSection, key::registers::Value(nn++), rt::ExactNumberText(reg->Value()));
    // One crystal key per PLL, numbered from 0 like the txtOsc boxes.
    for (int16_t pp = 0; pp < part.PLLs().Count(); ++pp)
      file.Set(key::plls::kSection, key::plls::OscIn(pp), CrystalText(pp));
  });
}

// The box text is kept as typed when it parses as a number; otherwise, for example with "abc", the
// model's crystal frequency is saved instead. Boxes count from 0 while PLLs() is indexed from 1,
// hence Index + 1.
std::string frmPart::CrystalText(int16_t Index) {
  const std::string text = txtOsc(Index).Text();
  try {
    rt::ToNumber(text);
    return text;
  } catch (const rt::Error&) {
    return rt::NumberText(gPart().PLLs()[Index + 1]->XtalFrequency());
  }
}

// Only flips the check mark; nothing here reads it.
void frmPart::mnuSaveDeviceSettings_Click() { mnuSaveDeviceSettings.Checked(!mnuSaveDeviceSettings.Checked()); }
