// Reading a part-setup file of arbitrary contents into a small part: a bad file ends the load with
// a run-time error and never crashes or hangs; the file stays as it was; a file made for another
// part changes nothing; and whatever a file loads, the part can be saved again.

#include <cstdlib>
#include <fstream>

#include "FuzzFiles.h"
#include "base/Error.h"
#include "base/IniFile.h"
#include "model/cBurst.h"
#include "model/cPLL.h"
#include "model/cPrgmPin.h"
#include "model/cRegister.h"
#include "part/cPart.h"
#include "partfiles/PartSetupFile.h"

using fuzzfiles::Contents;
using fuzzfiles::RunFolder;

namespace {

// Two pins, two registers, one PLL and a burst list of each kind.
void MakePart() {
  ResetPart();
  cPart& part = gPart();
  part.ID("KZXFUZZ");
  part.RegisterLength(12);
  part.AddProgramPin("Trigger", 4);
  part.AddProgramPin("Mute", 6);
  part.AddRegister("R0", 0, 5, true, "");
  part.AddRegister("R1", 0, 3, false, "");
  part.AddPLL("RF", "N", "R");
  part.AddBurstCommand("R1", LoadRegisterCommand);
  part.AddBurstCommand("", ChangePinStateCommand);
  part.AddBurstCommand("7", DelayCommand);
  part.AddBurstCommand("ADR", StartSBICommand);
  part.AddBurstCommand("", StopSBICommand);
}

// What a load may change.
std::string State() {
  cPart& part = gPart();
  std::ostringstream s;
  s << part.PortAddress() << ' ' << part.ClockPosition() << ' ' << part.DataPosition() << ' '
    << part.LEPosition() << ' ' << part.OutputPinValue() << ' ' << part.PLLs()[1]->XtalFrequency();
  for (const auto& pin : part.PrgmPins()) s << ' ' << pin->Position();
  for (const auto& reg : part.Registers()) s << ' ' << reg->Value();
  for (const auto& b : part.BurstCmds()) s << '\n' << b->Description();
  return s.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string path = RunFolder() + "in.mac";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;

  MakePart();
  const std::string before = State();
  PartSetupFileLoad load;
  bool failed = false;
  try {
    load = LoadPartSetupFile(path);
  } catch (const rt::Error&) {
    failed = true;
  }
  if (Contents(path) != text) std::abort();
  if (!failed && !load.read && State() != before) std::abort();
  if (!failed && load.read) {
    const std::string saved = RunFolder() + "out.mac";
    SavePartSetupFile(saved);
    if (rt::GetPrivateSetting(saved, "SETUP", "PART", "") != "KZXFUZZ") std::abort();
  }
  return 0;
}
