#include "partfiles/Modes.h"

#include "base/Conversions.h"
#include "model/cPLL.h"
#include "model/cRegister.h"
#include "part/cPart.h"
#include "partfiles/IniKeys.h"
#include "partfiles/PartFile.h"
#include "partfiles/ProgramFiles.h"

void AddPartMode(const std::string& appFolder, const std::string& name, const std::vector<std::string>& oscTexts) {
  namespace key = keys::part::modes;
  cPart& part = gPart();
  WriteIniKeys(PartFileName(appFolder, part.ID()), [&](rt::IniFile& file) {
    // Both conversions fail before the first Set, and a failing edit leaves the file unwritten.
    const int16_t nn = rt::ToInt16(file.Get(key::kSection, key::kCount, "0"));
    const int16_t count = rt::ToInt16(nn + 1.0);
    file.Set(key::kSection, key::kCount, std::to_string(count));
    file.Set(key::kSection, key::Mode(nn), name);
    int rr = 0;
    for (const auto& reg : part.Registers()) {
      file.Set(key::kSection, key::Name(nn, rr), reg->ID());
      file.Set(key::kSection, key::Value(nn, rr), rt::ExactNumberText(reg->Value()));
      ++rr;
    }
    for (size_t pp = 0; pp < oscTexts.size(); ++pp)
      file.Set(key::kSection, key::OscIn(nn, static_cast<int>(pp)), oscTexts[pp]);
    file.Set(key::kSection, key::Pins(nn), std::to_string(part.OutputPinValue()));
  });
}

void RestorePartMode(const std::string& appFolder, int16_t index) {
  namespace key = keys::part::modes;
  cPart& part = gPart();
  const rt::IniFile file = rt::IniFile::Read(PartFileName(appFolder, part.ID()));
  // Registers are found by the names the mode stored, so a mode survives registers that moved.
  for (int rr = 0; rr < part.Registers().Count(); ++rr) {
    cRegister& reg = *part.Registers()[file.Get(key::kSection, key::Name(index, rr), "")];
    reg.Value(rt::ToNumber(file.Get(key::kSection, key::Value(index, rr), "0")));
  }
  for (int pp = 0; pp < part.PLLs().Count(); ++pp)
    part.PLLs()[pp + 1]->XtalFrequency(rt::ToNumber(file.Get(key::kSection, key::OscIn(index, pp), "10")));
  part.OutputPinValue(rt::ToInt16(file.Get(key::kSection, key::Pins(index), "0")));
  part.UpdateDisplays();
}
