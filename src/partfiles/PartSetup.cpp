#include "partfiles/PartSetup.h"

#include <functional>
#include <vector>

#include "base/Conversions.h"
#include "base/Error.h"
#include "base/IniFile.h"
#include "model/cPLL.h"
#include "model/cPrgmBits.h"
#include "model/cPrgmPin.h"
#include "part/cPart.h"
#include "partfiles/PartFile.h"

namespace {

// Reads one part-definition file section by section and hands what it reads to the part
// controller, in the order of the file's sections and keys. Default names and list entries are
// written like keys: "Reg00", "CAPTION01", "05".
class PartReader {
public:
  PartReader(const rt::IniFile& file, PartSetupWindow* window) : file_(file), window_(window) {}

  void Read() {
    ReadSetup();
    ReadPins();
    ReadRegisters();
    ReadFields();
    ReadPLLs();
    ReadModes();
  }

private:
  std::string Text(const char* section, const std::string& key, const std::string& dflt) const {
    return file_.Get(section, key, dflt);
  }

  // A value that fails its conversion keeps its error number; the text adds where it stands, so the
  // user can find it in the file.
  template <typename T>
  T Converted(const char* section, const std::string& key, const std::string& dflt,
              T (*convert)(std::string_view)) const {
    const std::string text = Text(section, key, dflt);
    try {
      return convert(text);
    } catch (const rt::Error& e) {
      throw rt::Error(e.Number(), e.Description() + " in [" + section + "] " + key + "=" + text.substr(0, 40));
    }
  }
  int16_t Int16(const char* section, const std::string& key, const std::string& dflt) const {
    return Converted<int16_t>(section, key, dflt, rt::ToInt16);
  }
  int32_t Int32(const char* section, const std::string& key, const std::string& dflt) const {
    return Converted<int32_t>(section, key, dflt, rt::ToInt32);
  }
  double Number(const char* section, const std::string& key, const std::string& dflt) const {
    return Converted<double>(section, key, dflt, rt::ToNumber);
  }
  bool Bool(const char* section, const std::string& key, const std::string& dflt) const {
    return Converted<bool>(section, key, dflt, rt::ToBool);
  }

  // An add operation that fails (a name used twice) says which entry of which section it was.
  static void Adding(const char* section, const std::string& name, const std::function<void()>& add) {
    try {
      add();
    } catch (const rt::Error& e) {
      throw rt::Error(e.Number(), e.Description() + " adding \"" + name + "\" of [" + section + "]");
    }
  }

  void ReadSetup() {
    cPart& part = gPart();
    part.RegisterLength(Int16("SETUP", "REGISTER_LENGTH", "24"));
    part.ControlLength(Int16("SETUP", "CONTROL_LENGTH", "3"));
    part.PortAddress(Int16("SETUP", "ADDRESS", "&H378"));
    part.ClockPosition(Int16("SETUP", "CLOCK", "1"));
    part.DataPosition(Int16("SETUP", "DATA", "2"));
    part.LEPosition(Int16("SETUP", "LE", "4"));
    part.SBIEnable(Bool("SETUP", "SBI", "FALSE"));
    part.HighByte(Bool("SETUP", "HIGHBYTE", "FALSE"));
    part.InvertClock(Bool("SETUP", "INVERTCLOCK", "FALSE"));
    const std::string version = Text("SETUP", "VERSION", "a");
    if (window_) window_->ShowIniVersion(version);
    const std::string description = Text("SETUP", "VERSION_DESCRIPTION", "No ini description");
    if (window_) window_->ShowIniDescription(description);
    if (part.SBIEnable() && window_) window_->ShowSerialBusButtons();
  }

  void ReadPins() {
    const int16_t count = Int16("PINS", "COUNT", "0");
    for (int nn = 0; nn < count; ++nn) {
      const std::string name = Text("PINS", rt::IniKey("NAME", nn), rt::IniKey("Pin", nn));
      lastName_ = name;
      const int16_t location = Int16("PINS", rt::IniKey("LOCATION", nn), "3");
      const bool enabled = Bool("PINS", rt::IniKey("ENABLED", nn), "False");
      Adding("PINS", name, [&] { gPart().AddProgramPin(name, location); });
      gPart().PrgmPins()[name]->Enabled(enabled);
    }
  }

  void ReadRegisters() {
    const int16_t count = Int16("REGISTERS", "COUNT", "0");
    for (int nn = 0; nn < count; ++nn) {
      const std::string name = Text("REGISTERS", rt::IniKey("NAME", nn), rt::IniKey("Reg", nn));
      lastName_ = name;
      const int32_t mask = Int32("REGISTERS", rt::IniKey("MASK", nn), "3");
      // A register without a value starts with its own index.
      const double value = Number("REGISTERS", rt::IniKey("VALUE", nn), std::to_string(nn));
      const bool lowByte = Bool("REGISTERS", rt::IniKey("LOWBYTE", nn), "TRUE");
      const std::string partner = Text("REGISTERS", rt::IniKey("HIGHLOWREGISTER", nn), "");
      Adding("REGISTERS", name, [&] { gPart().AddRegister(name, mask, value, lowByte, partner); });
    }
  }

  void ReadFields() {
    const int16_t count = Int16("BITS", "COUNT", "0");
    for (int nn = 0; nn < count; ++nn) ReadField(nn);
  }

  void ReadField(int nn) {
    cPart& part = gPart();
    // Without REG the field lives in the register named by the name read last: the last register
    // for the first field, the previous field's name for the others.
    const std::string reg = Text("BITS", rt::IniKey("REG", nn), lastName_);
    const std::string name = Text("BITS", rt::IniKey("NAME", nn), rt::IniKey("Reg", nn));
    lastName_ = name;
    const int16_t pos = Int16("BITS", rt::IniKey("POS", nn), "1");
    const int16_t len = Int16("BITS", rt::IniKey("LEN", nn), "1");
    const bool display = Bool("BITS", rt::IniKey("DISPLAY", nn), "False");
    const std::string frame = Text("BITS", rt::IniKey("FRAME", nn), "Frame");
    const std::string type = Text("BITS", rt::IniKey("TYPE", nn), "Bits");

    // The type is compared exactly: "bit" or "list" make a field without a control.
    Adding("BITS", name, [&] {
      if (type == "Bit") part.AddProgramBit(name, reg, pos, len, display, frame);
      else if (type == "Counter") part.AddCounter(name, reg, pos, len, display, frame);
      else part.AddProgramBit(name, reg, pos, len, false);
    });
    ReadLists(nn, name);

    // Each property goes to the field by its name, as any client would set it.
    auto field = [&]() -> cPrgmBits& { return *part.PrgmBits()[name]; };
    field().MinimumValue(Number("BITS", rt::IniKey("MINIMUMVALUE", nn), "0"));
    field().MaximumValue(Number("BITS", rt::IniKey("MAXIMUMVALUE", nn), "0"));
    field().ZeroValue(Number("BITS", rt::IniKey("ZEROVALUE", nn), "0"));
    field().StepValue(Number("BITS", rt::IniKey("STEPVALUE", nn), "1"));
    field().Units(Text("BITS", rt::IniKey("UNITS", nn), ""));
    field().LinkedBits(Text("BITS", rt::IniKey("LINKEDBITS", nn), ""));
    field().MirrorBits(Text("BITS", rt::IniKey("MIRRORBITS", nn), ""));
    field().StepValueBitName(Text("BITS", rt::IniKey("STEPVALUEBITNAME", nn), ""));
    field().Description(Text("BITS", rt::IniKey("DESCRIPTION", nn), ""));
    field().GreaterBitName(Text("BITS", rt::IniKey("GREATERBITS", nn), ""));
    field().GreaterEqual(Bool("BITS", rt::IniKey("GREATERTHAN", nn), "TRUE"));
    field().Polarity(Bool("BITS", rt::IniKey("POLARITY", nn), "FALSE"));
    field().PolarityPosition(Int16("BITS", rt::IniKey("POLARITYPOSITION", nn), "0"));
    field().PolarityInverted(Bool("BITS", rt::IniKey("POLARITYINVERTED", nn), "FALSE"));
    field().DataInverted(Bool("BITS", rt::IniKey("DATAINVERTED", nn), "FALSE"));

    // A list is filled from the loaded entries, so it comes last.
    if (type == "List") part.AddList(name, frame);
  }

  // A text list, or a value list with the field codes of its entries; entries without a key
  // default to their index.
  void ReadLists(int nn, const std::string& name) {
    const int16_t count = Int16("BITS", rt::IniKey("COUNT", nn), "0");
    if (count <= 0) return;
    cPrgmBits& field = *gPart().PrgmBits()[name];
    // The format is compared exactly: anything but "String" makes a value list.
    if (Text("BITS", rt::IniKey("FORMAT", nn), "String") == "String") {
      field.SetStringArray(Texts("VAL", nn, count));
      return;
    }
    std::vector<double> values(static_cast<size_t>(count));
    for (int mm = 0; mm < count; ++mm)
      values[static_cast<size_t>(mm)] = Number("BITS", rt::IniKey("VAL", nn, mm), rt::IniKey("", mm));
    field.SetValueArray(values);
    const int16_t codes = Int16("BITS", rt::IniKey("COUNTB", nn), "0");
    if (codes >= 1) field.SetStringArray(Texts("VALB", nn, codes));
  }

  std::vector<std::string> Texts(const char* prefix, int nn, int16_t count) const {
    std::vector<std::string> texts(static_cast<size_t>(count));
    for (int mm = 0; mm < count; ++mm)
      texts[static_cast<size_t>(mm)] = Text("BITS", rt::IniKey(prefix, nn, mm), rt::IniKey("", mm));
    return texts;
  }

  void ReadPLLs() {
    cPart& part = gPart();
    const int16_t count = Int16("PLLS", "COUNT", "0");
    for (int nn = 0; nn < count; ++nn) {
      const std::string name = Text("PLLS", rt::IniKey("NAME", nn), rt::IniKey("PLL", nn));
      const std::string n = Text("PLLS", rt::IniKey("N", nn), "");
      const std::string r = Text("PLLS", rt::IniKey("R", nn), "");
      Adding("PLLS", name, [&] { part.AddPLL(name, n, r); });
      // The fields shown by the PLL tab's clickable labels; only the window keeps their names.
      part.SetupPLL(Text("PLLS", rt::IniKey("PD", nn), ""), Text("PLLS", rt::IniKey("IPO", nn), ""),
                    Text("PLLS", rt::IniKey("TRI", nn), ""), Text("PLLS", rt::IniKey("NP", nn), ""),
                    Text("PLLS", rt::IniKey("RP", nn), ""));
      part.SetupPLLFraction(name, Text("PLLS", rt::IniKey("FRACTNUM", nn), ""),
                            Text("PLLS", rt::IniKey("FRACTDEN", nn), ""));
      part.PLLs()[name]->XtalFrequency(Number("PLLS", rt::IniKey("OSCIN", nn), "10"));
    }
  }

  void ReadModes() {
    const int16_t count = Int16("MODES", "COUNT", "0");
    if (!window_) return;
    for (int16_t nn = 0; nn < count; ++nn)
      window_->ShowMode(nn, Text("MODES", rt::IniKey("MODE", nn), rt::IniKey("CAPTION", nn)));
  }

  const rt::IniFile& file_;
  PartSetupWindow* window_;
  std::string lastName_;  // the pin, register or field name read last
};

}  // namespace

void SetupPart(std::string& sPartName, const std::string& appFolder, PartSetupWindow* window, bool partTypeGiven) {
  cPart& part = gPart();
  part.ClearPLL();
  part.Updating(true);
  part.ID(sPartName);
  if (window) window->ShowPartName(sPartName);
  sPartName = PartFileName(appFolder, sPartName);

  // The file is read once: nothing writes it while a part is set up, and every key is then one
  // look-up. A file that cannot be read gives the defaults, as a missing one does.
  const rt::IniFile file = rt::IniFile::Read(sPartName).value_or(rt::IniFile());
  PartReader(file, window).Read();

  part.Updating(false);
  part.UpdatePLLDisplay();
  part.UpdateRegisterDisplay();
  part.UpdateBitDisplay();
  part.UpdatePortDisplay();
  if (partTypeGiven && window) window->ShowBurstEditor();
}
