#include "partfiles/PartSetupFile.h"

#include "base/Conversions.h"
#include "base/Error.h"
#include "base/IniFile.h"
#include "model/cBurst.h"
#include "model/cPLL.h"
#include "model/cPrgmPin.h"
#include "model/cRegister.h"
#include "part/cPart.h"
#include "partfiles/IniKeys.h"
#include "partfiles/PartFile.h"
#include "partfiles/ProgramFiles.h"
#include "partfiles/WorkingState.h"

namespace {

namespace setup = keys::partsetup::setup;
namespace modes = keys::partsetup::modes;
namespace burst = keys::partsetup::burst;

// The file's text, built key by key in the order it is written.
class SetupFileText {
public:
  void Put(const char* section, const std::string& key, const std::string& value) {
    if (!file_.Set(section, key, value))
      throw rt::Error(rt::InvalidCall, "[" + std::string(section) + "] " + key + " cannot hold \"" + value + "\"");
  }
  void Put(const char* section, const std::string& key, int32_t value) { Put(section, key, std::to_string(value)); }
  const rt::IniFile& File() const { return file_; }

private:
  rt::IniFile file_;
};

void WriteSetup(SetupFileText& text) {
  cPart& part = gPart();
  text.Put(setup::kSection, setup::kAddress, part.PortAddress());
  text.Put(setup::kSection, setup::kClock, part.ClockPosition());
  text.Put(setup::kSection, setup::kData, part.DataPosition());
  text.Put(setup::kSection, setup::kLE, part.LEPosition());
  text.Put(setup::kSection, setup::kPart, part.ID());
  int nn = 0;
  for (const auto& pin : part.PrgmPins()) text.Put(setup::kSection, setup::PinPosition(nn++), pin->Position());
}

void WriteModes(SetupFileText& text) {
  cPart& part = gPart();
  int nn = 0;
  for (const auto& reg : part.Registers()) {
    text.Put(modes::kSection, modes::Name(nn), reg->ID());
    text.Put(modes::kSection, modes::Value(nn), rt::ExactNumberText(reg->Value()));
    ++nn;
  }
  nn = 0;
  for (const auto& pll : part.PLLs()) text.Put(modes::kSection, modes::OscIn(nn++), rt::NumberText(pll->XtalFrequency()));
  text.Put(modes::kSection, modes::kPins, part.OutputPinValue());
}

// A delay keeps its count; every other kind its value, its name and the pin word it captured.
void WriteBurst(SetupFileText& text) {
  cPart& part = gPart();
  text.Put(burst::kSection, burst::kCount, part.BurstCmds().Count());
  int nn = 0;
  for (const auto& command : part.BurstCmds()) {
    text.Put(burst::kSection, burst::Command(nn), command->Command());
    if (command->Command() == DelayCommand) {
      text.Put(burst::kSection, burst::Register(nn), command->Delay());
    } else {
      text.Put(burst::kSection, burst::Register(nn), rt::ExactNumberText(command->Register()));
      text.Put(burst::kSection, burst::RegisterName(nn), command->RegisterName());
      text.Put(burst::kSection, burst::Pins(nn), command->OutputPinValue());
    }
    ++nn;
  }
}

// Reads one file into the part, in the order of its keys.
class SetupFileReader : KeyReader {
public:
  explicit SetupFileReader(const rt::IniFile& file) : KeyReader(file) {}

  std::string FilePart() const { return Text(setup::kSection, setup::kPart, "KZX"); }

  void Read() {
    ReadSetup();
    ReadModes();
    ReadBurst();
    gPart().UpdateDisplays();
  }

private:
  void ReadSetup() {
    cPart& part = gPart();
    // An address no parallel port can have is refused.
    part.PortAddress(At(setup::kSection, setup::kAddress, "&H378", [](const std::string& text) {
      return cPart::ValidPortAddress(rt::ToInt16(text));
    }));
    part.ClockPosition(Int16(setup::kSection, setup::kClock, "1"));
    part.DataPosition(Int16(setup::kSection, setup::kData, "2"));
    part.LEPosition(Int16(setup::kSection, setup::kLE, "4"));
    int nn = 0;
    for (const auto& pin : part.PrgmPins())
      At(setup::kSection, setup::PinPosition(nn++), "1",
         [&](const std::string& text) { pin->Position(rt::ToInt16(text)); });
  }

  // The part's own registers, PLLs and pins set the counts: the file may be older than the part.
  void ReadModes() {
    cPart& part = gPart();
    for (int nn = 0; nn < part.Registers().Count(); ++nn) {
      const double value = Number(modes::kSection, modes::Value(nn), "0");
      At(modes::kSection, modes::Name(nn), "", [&](const std::string& name) { part.Registers()[name]->Value(value); });
    }
    int nn = 0;
    for (const auto& pll : part.PLLs()) pll->XtalFrequency(Number(modes::kSection, modes::OscIn(nn++), "10"));
    part.OutputPinValue(Int16(modes::kSection, modes::kPins, "0"));
  }

  // Each command is made again from the part as the file leaves it: a load from its register's
  // restored value and pin word, a start from the first register's value of now.
  void ReadBurst() {
    cPart& part = gPart();
    const int16_t count = Int16(burst::kSection, burst::kCount, "1");
    for (int nn = 0; nn < count; ++nn) {
      const int16_t kind = Int16(burst::kSection, burst::Command(nn), "2");
      switch (kind) {
        case LoadRegisterCommand: {
          const std::string name = Text(burst::kSection, burst::RegisterName(nn), "RFN");
          cRegister& target = *ReadingKey(burst::kSection, burst::RegisterName(nn), name,
                                          [&](const std::string& regName) { return part.Registers()[regName]; });
          target.Value(Number(burst::kSection, burst::Register(nn), "1000"));
          part.OutputPinValue(Int16(burst::kSection, burst::Pins(nn), "0"));
          part.AddBurstCommand(name, kind);
          break;
        }
        case ChangePinStateCommand:
          part.OutputPinValue(Int16(burst::kSection, burst::Pins(nn), "0"));
          part.AddBurstCommand("", kind);
          break;
        case DelayCommand:
          At(burst::kSection, burst::Register(nn), "1000",
             [&](const std::string& delay) { part.AddBurstCommand(delay, kind); });
          break;
        case StartSBICommand: {
          const std::string name = Text(burst::kSection, burst::RegisterName(nn), "RFN");
          part.OutputPinValue(Int16(burst::kSection, burst::Pins(nn), "0"));
          part.AddBurstCommand(name, kind);
          break;
        }
        case StopSBICommand:
          part.AddBurstCommand("SBISTOP", kind);
          break;
        default:
          // No other kind is made by the program: such a line is passed over.
          break;
      }
    }
  }
};

}  // namespace

void SavePartSetupFile(const std::string& path) {
  SetupFileText text;
  WriteSetup(text);
  WriteModes(text);
  WriteBurst(text);
  text.File().Write(path);
}

PartSetupFileLoad LoadPartSetupFile(const std::string& path) {
  const rt::IniFile file = rt::IniFile::Read(path);
  SetupFileReader reader(file);
  PartSetupFileLoad load{false, reader.FilePart()};
  if (load.filePart != gPart().ID()) return load;
  // What the file names is looked up while it is read and while the displays show what it set, so
  // an error of either says which file it came from; a file that fails part-way changes nothing.
  AllOrNothing([&] { ReadingFile("part-setup file", path, [&] { reader.Read(); }); });
  load.read = true;
  return load;
}
