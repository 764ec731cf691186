#include "partfiles/PartSetup.h"

#include <functional>
#include <vector>

#include "base/Conversions.h"
#include "base/Error.h"
#include "base/IniFile.h"
#include "model/cPLL.h"
#include "model/cPrgmBits.h"
#include "model/cPrgmPin.h"
#include "model/cRegister.h"
#include "part/cPart.h"
#include "partfiles/IniKeys.h"
#include "partfiles/PartFile.h"
#include "partfiles/ProgramFiles.h"

namespace {

// What one element of a part costs the window, for weighing the counts its file asks for.
constexpr double kBytesPerPin = 160e3;       // a frame with an option per port bit
constexpr double kBytesPerRegister = 30e3;   // a grid row with its bit headers
constexpr double kBytesPerField = 45e3;      // a counter's label, box and spinner
constexpr double kBytesPerListEntry = 200;   // a text or value and its line in a drop-down list
constexpr double kBytesPerPLL = 300e3;       // a tab with a copy of the block diagram

// The displays that show a part once it is read, in order: the PLL display may set an R counter of
// 0 to 1, which the register display then shows.
constexpr void (cPart::*kSetUpDisplays[])() = {&cPart::UpdatePLLDisplay, &cPart::UpdateRegisterDisplay,
                                                &cPart::UpdateBitDisplay, &cPart::UpdatePortDisplay};

// Reads one part-definition file section by section and hands what it reads to the part
// controller, in the order of the file's sections and keys. Default names and list entries are
// written like keys: "Reg00", "CAPTION01", "05".
class PartReader : KeyReader {
public:
  PartReader(const rt::IniFile& file, PartSetupWindow* window) : KeyReader(file), window_(window) {}

  void Read() {
    ReadSetup();
    ReadPins();
    ReadRegisters();
    ReadFields();
    ReadPLLs();
    ReadModes();
  }

private:
  // An add operation that fails (a name used twice) says which entry of which section it was.
  static void Adding(const char* section, const std::string& name, const std::function<void()>& add) {
    try {
      add();
    } catch (const rt::Error& e) {
      throw rt::Error(e.Number(), e.Description() + " adding \"" + name + "\" of [" + section + "]");
    }
  }

  void ReadSetup() {
    namespace key = keys::part::setup;
    cPart& part = gPart();
    // The part refuses a length (or the serial bus for one) whose load pattern outgrows 16 bits.
    At(key::kSection, key::kRegisterLength, "24",
       [&](const std::string& text) { part.RegisterLength(rt::ToInt16(text)); });
    part.ControlLength(Int16(key::kSection, key::kControlLength, "3"));
    part.PortAddress(At(key::kSection, key::kAddress, "&H378", [](std::string_view text) {
      return cPart::ValidPortAddress(rt::ToInt16(text));
    }));
    part.ClockPosition(Int16(key::kSection, key::kClock, "1"));
    part.DataPosition(Int16(key::kSection, key::kData, "2"));
    part.LEPosition(Int16(key::kSection, key::kLE, "4"));
    At(key::kSection, key::kSBI, "FALSE", [&](const std::string& text) { part.SBIEnable(rt::ToBool(text)); });
    part.HighByte(Bool(key::kSection, key::kHighByte, "FALSE"));
    part.InvertClock(Bool(key::kSection, key::kInvertClock, "FALSE"));
    const std::string version = Text(key::kSection, key::kVersion, "a");
    if (window_) window_->ShowIniVersion(version);
    const std::string description = Text(key::kSection, key::kVersionDescription, "No ini description");
    if (window_) window_->ShowIniDescription(description);
    if (part.SBIEnable() && window_) window_->ShowSerialBusButtons();
  }

  void ReadPins() {
    namespace key = keys::part::pins;
    const int16_t count = Int16(key::kSection, key::kCount, "0");
    weigher_.Reserve(key::kSection, key::kCount, count, kBytesPerPin);
    // The pin word outlives the part before; lines this part does not define are not driven, and
    // each of its own pins sets or clears its bits below.
    gPart().ResetOutputPins();
    for (int nn = 0; nn < count; ++nn) {
      const std::string name = Text(key::kSection, key::Name(nn), rt::IniKey("Pin", nn));
      lastName_ = name;
      const int16_t location = Int16(key::kSection, key::Location(nn), "3");
      const bool enabled = Bool(key::kSection, key::Enabled(nn), "False");
      Adding(key::kSection, name, [&] { gPart().AddProgramPin(name, location); });
      gPart().PrgmPins()[name]->Enabled(enabled);
    }
  }

  void ReadRegisters() {
    namespace key = keys::part::registers;
    const int16_t count = Int16(key::kSection, key::kCount, "0");
    weigher_.Reserve(key::kSection, key::kCount, count, kBytesPerRegister);
    for (int nn = 0; nn < count; ++nn) {
      const std::string name = Text(key::kSection, key::Name(nn), rt::IniKey("Reg", nn));
      lastName_ = name;
      const int32_t mask = Int32(key::kSection, key::Mask(nn), "3");
      // A register without a value starts with its own index.
      const double value = Number(key::kSection, key::Value(nn), std::to_string(nn));
      const bool lowByte = Bool(key::kSection, key::LowByte(nn), "TRUE");
      const std::string partner = Text(key::kSection, key::HighLowRegister(nn), "");
      Adding(key::kSection, name, [&] { gPart().AddRegister(name, mask, value, lowByte, partner); });
    }
    // In high-byte mode every register goes out with its partner, so a partner the part lacks fails
    // here, where the key that names it is known, rather than in the middle of a load.
    if (!gPart().HighByte()) return;
    for (int nn = 0; nn < count; ++nn) {
      const cRegister& reg = *gPart().Registers()[nn + 1];
      ReadingKey(key::kSection, key::HighLowRegister(nn), reg.HighLowRegister(),
                 [&](const std::string&) { gPart().PartnerOf(reg); });
    }
  }

  void ReadFields() {
    namespace key = keys::part::bits;
    const int16_t count = Int16(key::kSection, key::kCount, "0");
    weigher_.Reserve(key::kSection, key::kCount, count, kBytesPerField);
    for (int nn = 0; nn < count; ++nn) ReadField(nn);
  }

  void ReadField(int nn) {
    namespace key = keys::part::bits;
    cPart& part = gPart();
    // Without REG the field lives in the register named by the name read last: the last register
    // for the first field, the previous field's name for the others.
    const std::string reg = Text(key::kSection, key::Reg(nn), lastName_);
    const std::string name = Text(key::kSection, key::Name(nn), rt::IniKey("Reg", nn));
    lastName_ = name;
    const int16_t pos = Int16(key::kSection, key::Pos(nn), "1");
    const int16_t len = Int16(key::kSection, key::Len(nn), "1");
    const bool display = Bool(key::kSection, key::Display(nn), "False");
    const std::string frame = Text(key::kSection, key::Frame(nn), "Frame");
    const std::string type = Text(key::kSection, key::Type(nn), "Bits");

    // The type is compared exactly: "bit" or "list" make a field without a control.
    Adding(key::kSection, name, [&] {
      if (type == "Bit") part.AddProgramBit(name, reg, pos, len, display, frame);
      else if (type == "Counter") part.AddCounter(name, reg, pos, len, display, frame);
      else part.AddProgramBit(name, reg, pos, len, false);
    });
    ReadLists(nn, name);

    // Each property goes to the field by its name, as any client would set it.
    auto field = [&]() -> cPrgmBits& { return *part.PrgmBits()[name]; };
    field().MinimumValue(Number(key::kSection, key::MinimumValue(nn), "0"));
    field().MaximumValue(Number(key::kSection, key::MaximumValue(nn), "0"));
    field().ZeroValue(Number(key::kSection, key::ZeroValue(nn), "0"));
    field().StepValue(Number(key::kSection, key::StepValue(nn), "1"));
    field().Units(Text(key::kSection, key::Units(nn), ""));
    field().LinkedBits(Text(key::kSection, key::LinkedBits(nn), ""));
    field().MirrorBits(Text(key::kSection, key::MirrorBits(nn), ""));
    field().StepValueBitName(Text(key::kSection, key::StepValueBitName(nn), ""));
    field().Description(Text(key::kSection, key::Description(nn), ""));
    field().GreaterBitName(Text(key::kSection, key::GreaterBits(nn), ""));
    field().GreaterEqual(Bool(key::kSection, key::GreaterThan(nn), "TRUE"));
    field().Polarity(Bool(key::kSection, key::Polarity(nn), "FALSE"));
    field().PolarityPosition(Int16(key::kSection, key::PolarityPosition(nn), "0"));
    field().PolarityInverted(Bool(key::kSection, key::PolarityInverted(nn), "FALSE"));
    field().DataInverted(Bool(key::kSection, key::DataInverted(nn), "FALSE"));

    // A list is filled from the loaded entries, so it comes last.
    if (type == "List") part.AddList(name, frame);
  }

  // A text list, or a value list with the field codes of its entries; entries without a key
  // default to their index.
  void ReadLists(int nn, const std::string& name) {
    namespace key = keys::part::bits;
    const int16_t count = Int16(key::kSection, key::Count(nn), "0");
    if (count <= 0) return;
    weigher_.Reserve(key::kSection, key::Count(nn), count, kBytesPerListEntry);
    cPrgmBits& field = *gPart().PrgmBits()[name];
    // The format is compared exactly: anything but "String" makes a value list.
    if (Text(key::kSection, key::Format(nn), "String") == "String") {
      field.SetStringArray(Texts(key::Val, nn, count));
      return;
    }
    std::vector<double> values(static_cast<size_t>(count));
    for (int mm = 0; mm < count; ++mm)
      values[static_cast<size_t>(mm)] = Number(key::kSection, key::Val(nn, mm), rt::IniKey("", mm));
    field.SetValueArray(values);
    const int16_t codes = Int16(key::kSection, key::CountB(nn), "0");
    weigher_.Reserve(key::kSection, key::CountB(nn), codes, kBytesPerListEntry);
    if (codes >= 1) field.SetStringArray(Texts(key::ValB, nn, codes));
  }

  std::vector<std::string> Texts(const keys::DoublyNumberedKey& entry, int nn, int16_t count) const {
    std::vector<std::string> texts(static_cast<size_t>(count));
    for (int mm = 0; mm < count; ++mm)
      texts[static_cast<size_t>(mm)] = Text(keys::part::bits::kSection, entry(nn, mm), rt::IniKey("", mm));
    return texts;
  }

  void ReadPLLs() {
    namespace key = keys::part::plls;
    cPart& part = gPart();
    const int16_t count = Int16(key::kSection, key::kCount, "0");
    weigher_.Reserve(key::kSection, key::kCount, count, kBytesPerPLL);
    for (int nn = 0; nn < count; ++nn) {
      const std::string name = Text(key::kSection, key::Name(nn), rt::IniKey("PLL", nn));
      // The displays look the counters up only once the part is read; a field the part lacks fails
      // here, where the key that names it is known.
      const auto counter = [&](const std::string& counterKey) {
        return At(key::kSection, counterKey, "", [&](const std::string& field) {
          part.PrgmBits()[field];
          return field;
        });
      };
      const std::string n = counter(key::N(nn));
      const std::string r = counter(key::R(nn));
      Adding(key::kSection, name, [&] { part.AddPLL(name, n, r); });
      // The fields shown by the PLL tab's clickable labels; only the window keeps their names.
      part.SetupPLL(Text(key::kSection, key::PD(nn), ""), Text(key::kSection, key::IPO(nn), ""),
                    Text(key::kSection, key::TRI(nn), ""), Text(key::kSection, key::NP(nn), ""),
                    Text(key::kSection, key::RP(nn), ""));
      part.SetupPLLFraction(name, Text(key::kSection, key::FractNum(nn), ""),
                            Text(key::kSection, key::FractDen(nn), ""));
      part.PLLs()[name]->XtalFrequency(Number(key::kSection, key::OscIn(nn), "10"));
    }
  }

  void ReadModes() {
    namespace key = keys::part::modes;
    const int16_t count = Int16(key::kSection, key::kCount, "0");
    weigher_.Reserve(key::kSection, key::kCount, count, CountWeigher::kBytesPerMenuItem);
    if (!window_) return;
    for (int16_t nn = 0; nn < count; ++nn)
      window_->ShowMode(nn, Text(key::kSection, key::Mode(nn), rt::IniKey("CAPTION", nn)));
  }

  PartSetupWindow* window_;
  std::string lastName_;  // the pin, register or field name read last
  CountWeigher weigher_;  // the part's elements, weighed as their counts are read
};

}  // namespace

void SetupPart(std::string& sPartName, const std::string& appFolder, PartSetupWindow* window, bool partTypeGiven) {
  // A name that is no part is refused before the part changes: the part set up before stays, and
  // nothing is read or written for the name.
  const std::string path = PartFileName(appFolder, sPartName);
  cPart& part = gPart();
  part.ClearPLL();
  part.Updating(true);
  part.ID(sPartName);
  if (window) window->ShowPartName(sPartName);
  sPartName = path;

  // The file is read once: nothing writes it while a part is set up, and every key is then one
  // look-up. A missing file gives the defaults; one that is there but cannot be read fails.
  const rt::IniFile file = rt::IniFile::Read(sPartName);
  // What the file names is looked up while it is read and while the displays first show the part,
  // so an error of either says which file it came from.
  try {
    ReadingFile("part file", sPartName, [&] {
      PartReader(file, window).Read();
      part.Updating(false);
      for (const auto display : kSetUpDisplays) (part.*display)();
    });
  } catch (const rt::Error&) {
    // The part before is gone, so what was built stays; it shows what the model holds, so the
    // window never shows other values than a load sends. A display that cannot show the half-built
    // part leaves its controls and lets the others show theirs: the error the user sees is the
    // file's. The guarded handlers stay deaf to the half-built part until the next set-up.
    for (const auto display : kSetUpDisplays) {
      try {
        (part.*display)();
      } catch (const rt::Error&) {
      }
    }
    part.Updating(true);
    throw;
  }
  if (partTypeGiven && window) window->ShowBurstEditor();
}
