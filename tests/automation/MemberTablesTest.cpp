// Each class offers by name exactly the members of its interface: G read, L write, M call.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PartFixture.h"
#include "automation/Dispatch.h"
#include "model/cBurst.h"
#include "model/cPLL.h"
#include "model/cPrgmBits.h"
#include "model/cPrgmPin.h"
#include "model/cRegister.h"

namespace {

using namespace automation;

// Lists one class's members as the test expects them to be offered by name.
struct Interface {
  const char* className;
  // kinds holds one letter for each way a member is offered: G read, L write, M call. The order of
  // the letters does not matter, because both lists are sorted before they are compared.
  std::vector<std::pair<const char*, const char*>> members;  // name, kinds
};

// Each class's full by-name interface. A member missing from the dispatch tables, or one offered
// beyond these, makes the test fail.
const Interface kInterfaces[] = {
    {"cPart",
     {{"Registers", "G"}, {"PLLs", "G"}, {"PrgmBits", "G"}, {"PrgmPins", "G"}, {"BurstCmds", "G"},
      {"MacroCmds", "G"}, {"HighByte", "LG"}, {"SBIEnable", "LG"}, {"Lines", "GL"}, {"Shapes", "G"},
      {"Labels", "G"}, {"LEModeHigh", "LG"}, {"InvertClock", "LG"}, {"BurstRunning", "G"},
      {"InitFile", "LG"}, {"ID", "LG"}, {"StartSBILoad", "M"}, {"StopSBILoad", "M"}, {"Updating", "GL"},
      {"OutputPinValue", "LG"}, {"DataPosition", "LG"}, {"ClockPosition", "LG"}, {"LEPosition", "LG"},
      {"PortAddress", "LG"}, {"RegisterLength", "GL"}, {"ControlLength", "GL"}, {"AddPLL", "M"},
      {"SetupPLLFraction", "M"}, {"SetupPLL", "M"}, {"SetupFraction", "M"}, {"AddPLLTab", "M"},
      {"AddRegister", "M"}, {"AddProgramBit", "M"}, {"AddCounter", "M"}, {"AddList", "M"},
      {"AddProgramPin", "M"}, {"UpdatePLLDisplay", "M"}, {"UpdateRegisterDisplay", "M"},
      {"UpdatePortDisplay", "M"}, {"UpdateDisplays", "M"}, {"UpdateBurstDisplay", "M"},
      {"DisplayBurstVector", "M"}, {"UpdateBitDisplay", "M"}, {"ClearPLL", "M"}, {"SetOutPins", "M"},
      {"ClearOutPins", "M"}, {"LoadChanges", "M"}, {"LoadRegisterNumber", "M"}, {"LoadAll", "M"},
      {"ConvertBase10", "M"}, {"ConvertBinaryToHex", "M"}, {"BinaryToDecimal", "M"},
      {"BinaryStringAnd", "M"}, {"BinaryStringNot", "M"}, {"BinaryStringOr", "M"}, {"ReadRegister", "M"},
      {"LoadRegister", "M"}, {"LoadValue", "M"}, {"ResetOutputPins", "M"}, {"UpdateOutputPins", "M"},
      {"ToggleOutPins", "M"}, {"AddBurstCommand", "M"}, {"ChangeBurstCommand", "M"},
      {"DeleteBurstCommand", "M"}, {"DeleteBurstCommands", "M"}, {"RestoreBurstCommand", "M"},
      {"RunBurstCommands", "M"}, {"StopBurstCommands", "M"}}},
    {"cRegister",
     {{"Value", "LG"}, {"Mask", "GL"}, {"LowByte", "LG"}, {"HighLowRegister", "LG"}, {"Change", "GL"},
      {"ID", "GL"}, {"ClrBit", "M"}, {"RegisterString", "G"}, {"SetBits", "M"}, {"GetBits", "M"},
      {"ToggleBit", "M"}, {"Parent", "G"}}},
    {"cPrgmBits",
     {{"Description", "LG"}, {"StepValueBitName", "L"}, {"GreaterBitName", "L"}, {"GreaterEqual", "L"},
      {"GetStringArray", "M"}, {"MinimumValue", "LG"}, {"MaximumValue", "LG"}, {"ZeroValue", "GL"},
      {"StepValue", "GL"}, {"Polarity", "GL"}, {"PolarityPosition", "GL"}, {"FormatString", "GL"},
      {"DataInverted", "GL"}, {"PolarityInverted", "GL"}, {"ID", "GL"}, {"Parent", "G"}, {"Part", "G"},
      {"Register", "GL"}, {"Display", "GL"}, {"LinkedBits", "LG"}, {"MirrorBits", "L"}, {"Position", "LG"},
      {"Length", "LG"}, {"ArrayCount", "G"}, {"ToggleBit", "M"}, {"Units", "L"}, {"BitValue", "GL"},
      {"Value", "GL"}, {"Text", "G"}, {"PolarityValue", "G"}, {"SetPositive", "M"}, {"SetNegative", "M"},
      {"TotalLength", "G"}, {"Increment", "M"}, {"Decrement", "M"}, {"Maximum", "G"}, {"Minimum", "G"},
      {"InitializeValueArray", "M"}, {"InitializeStringArray", "M"}, {"SetStringArray", "M"},
      {"SetValueArray", "M"}}},
    {"cPrgmPin",
     {{"ID", "GL"}, {"Parent", "G"}, {"Part", "G"}, {"Trigger", "LG"}, {"Position", "LG"}, {"Value", "G"},
      {"Toggle", "M"}, {"Enabled", "LG"}}},
    {"cPLL",
     {{"NumeratorName", "G"}, {"DenominatorName", "G"}, {"RCounterName", "G"}, {"NCounterName", "G"},
      {"VCOFixed", "L"}, {"Part", "G"}, {"Parent", "G"}, {"NCounter", "L"}, {"RCounter", "L"},
      {"Numerator", "L"}, {"Denominator", "L"}, {"ID", "GL"}, {"XtalFrequency", "LG"},
      {"VCOFrequency", "LG"}, {"PDFrequency", "LG"}, {"NValue", "GL"}, {"RValue", "GL"}, {"NumValue", "GL"},
      {"DenValue", "GL"}}},
    {"cBurst",
     {{"Command", "GL"}, {"Delay", "GL"}, {"Description", "GL"}, {"LowByte", "L"}, {"Pattern", "G"},
      {"Part", "G"}, {"Register", "GL"}, {"Execute", "M"}, {"RegisterName", "GL"},
      {"OutputPinValue", "LG"}}},
};

// A member as "Name G", "Name L" or "Name M".
std::string Entry(std::string_view name, Access access) {
  // Maps each access to the letter the table uses: Get to G, Put to L and anything else to M.
  return std::string(name) + (access == Access::Get ? " G" : access == Access::Put ? " L" : " M");
}

// cPart is the fixture's shared part. Every other class is a fresh, default-constructed object,
// and any name not matched here falls through to cBurst.
Object ObjectOf(std::string_view className) {
  if (className == "cPart") return Object{&gPart()};
  if (className == "cRegister") return Object{std::make_shared<cRegister>()};
  if (className == "cPrgmBits") return Object{std::make_shared<cPrgmBits>()};
  if (className == "cPrgmPin") return Object{std::make_shared<cPrgmPin>()};
  if (className == "cPLL") return Object{std::make_shared<cPLL>()};
  return Object{std::make_shared<cBurst>()};
}

using MemberTables = FreshPart;

// For each class, the reported class name must match, and the offered member set must equal the
// expected set.
TEST_F(MemberTables, EachClassOffersExactlyItsInterface) {
  for (const auto& iface : kInterfaces) {
    const Object object = ObjectOf(iface.className);
    EXPECT_EQ(ClassName(object), iface.className);
    std::vector<std::string> expected, offered;
    for (const auto& [name, kinds] : iface.members)
      for (const char* k = kinds; *k; ++k) expected.push_back(name + std::string(" ") + *k);
    for (const auto& m : MemberNames(object)) offered.push_back(Entry(m.name, m.access));
    // Sorting makes the comparison ignore order. A duplicate or an extra entry on either side
    // still fails.
    std::sort(expected.begin(), expected.end());
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, expected) << iface.className;
  }
}

}  // namespace
