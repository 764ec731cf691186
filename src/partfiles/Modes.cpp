#include "partfiles/Modes.h"

#include <utility>

#include "base/Conversions.h"
#include "model/cPLL.h"
#include "model/cRegister.h"
#include "part/cPart.h"
#include "partfiles/IniKeys.h"
#include "partfiles/PartFile.h"
#include "partfiles/ProgramFiles.h"
#include "partfiles/WorkingState.h"

namespace key = keys::part::modes;

void AddPartMode(const std::string& appFolder, const std::string& name, const std::vector<std::string>& oscTexts) {
  cPart& part = gPart();
  const std::string path = PartFileName(appFolder, part.ID());
  WriteIniKeys(path, [&](rt::IniFile& file) {
    // The new mode's index and the count with it. Both conversions fail before the first Set, and a
    // failing edit leaves the file unwritten.
    const auto [nn, count] = ReadingFile("part file", path, [&] {
      return KeyReader(file).At(key::kSection, key::kCount, "0", [](const std::string& text) {
        const int16_t stored = rt::ToInt16(text);
        return std::pair{stored, rt::ToInt16(stored + 1.0)};
      });
    });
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
  cPart& part = gPart();
  const std::string path = PartFileName(appFolder, part.ID());
  const rt::IniFile file = rt::IniFile::Read(path);
  const KeyReader mode(file);
  // A mode that fails part-way changes nothing.
  AllOrNothing([&] {
    ReadingFile("part file", path, [&] {
      // Registers are found by the names the mode stored, so a mode survives registers that moved.
      for (int rr = 0; rr < part.Registers().Count(); ++rr) {
        cRegister& reg = *mode.At(key::kSection, key::Name(index, rr), "",
                                  [&](const std::string& regName) { return part.Registers()[regName]; });
        reg.Value(mode.Number(key::kSection, key::Value(index, rr), "0"));
      }
      for (int pp = 0; pp < part.PLLs().Count(); ++pp)
        part.PLLs()[pp + 1]->XtalFrequency(mode.Number(key::kSection, key::OscIn(index, pp), "10"));
      part.OutputPinValue(mode.Int16(key::kSection, key::Pins(index), "0"));
    });
    part.UpdateDisplays();
  });
}
