// The members a client reaches by name, per class in the order of its interface: every public
// member of the interface and nothing else.

#include <optional>
#include <string>

#include "automation/Members.h"
#include "base/Conversions.h"
#include "model/cBurst.h"
#include "model/cPLL.h"
#include "model/cPrgmBits.h"
#include "model/cPrgmPin.h"
#include "model/cRegister.h"
#include "part/cPart.h"

namespace automation {
namespace {

// A register's value goes into its part file with the device settings. A selection of the part
// loads it again only when it is a whole number from 0 up that the file holds with all its digits:
// the register's bits are shown, and its fields work on them. A client's other values are refused
// here, before the window could save them; the register itself takes any value, as the program's
// own writes need.
void PutRegisterValue(cRegister& reg, double v) {
  // Negative values fail the first test and values HasExactText refuses fail the second; either
  // way the register is left unchanged. For Value = -1 the error names the register and shows the
  // number as rt::NumberText writes it.
  if (v < 0 || !rt::HasExactText(v))
    throw rt::Error(rt::InvalidPropertyValue, rt::ErrorText(rt::InvalidPropertyValue) + ": register '" + reg.ID() +
                                                  "' cannot take Value = " + rt::NumberText(v) +
                                                  ", which is no whole number from 0 up below 2^53: its part file "
                                                  "could not load it back");
  // The check sits in this table entry, not in cRegister, so it applies only to writes of Value
  // that arrive by name through Put.
  reg.Value(v);
}

}  // namespace

// The collections are read as objects; a client has no collection of its own to set in their
// place, so they are not written.
const Class<cPart>& ClassOf(std::type_identity<cPart>) {
  using C = cPart;
  // Built once, on the first call, as a function-local static; the language runs its
  // initialisation only once even under concurrent first calls, and the returned reference stays
  // valid to the end of the program. A property both read and written has one Get and one Put
  // entry, which Dispatch tells apart by access, so their order does not matter for lookup. A
  // trailing 1 on a Call entry lets a client leave out one trailing argument, which then reaches
  // the method empty.
  static const Class<C> table{
      "cPart",
      {
          Get("Registers", &C::Registers),
          Get("PLLs", &C::PLLs),
          Get("PrgmBits", &C::PrgmBits),
          Get("PrgmPins", &C::PrgmPins),
          Get("BurstCmds", &C::BurstCmds),
          Get("MacroCmds", &C::MacroCmds),
          Put("HighByte", &C::HighByte),
          Get("HighByte", &C::HighByte),
          Put("SBIEnable", &C::SBIEnable),
          Get("SBIEnable", &C::SBIEnable),
          Get("Lines", &C::Lines),
          Put("Lines", &C::Lines),
          Get("Shapes", &C::Shapes),
          Get("Labels", &C::Labels),
          Put("LEModeHigh", &C::LEModeHigh),
          Get("LEModeHigh", &C::LEModeHigh),
          Put("InvertClock", &C::InvertClock),
          Get("InvertClock", &C::InvertClock),
          Get("BurstRunning", &C::BurstRunning),
          Put("InitFile", &C::InitFile),
          Get("InitFile", &C::InitFile),
          Put("ID", &C::ID),
          Get("ID", &C::ID),
          Call("StartSBILoad", &C::StartSBILoad),
          Call("StopSBILoad", &C::StopSBILoad),
          Get("Updating", &C::Updating),
          Put("Updating", &C::Updating),
          Put("OutputPinValue", &C::OutputPinValue),
          Get("OutputPinValue", &C::OutputPinValue),
          Put("DataPosition", &C::DataPosition),
          Get("DataPosition", &C::DataPosition),
          Put("ClockPosition", &C::ClockPosition),
          Get("ClockPosition", &C::ClockPosition),
          Put("LEPosition", &C::LEPosition),
          Get("LEPosition", &C::LEPosition),
          Put("PortAddress", &C::PortAddress),
          Get("PortAddress", &C::PortAddress),
          Get("RegisterLength", &C::RegisterLength),
          Put("RegisterLength", &C::RegisterLength),
          Get("ControlLength", &C::ControlLength),
          Put("ControlLength", &C::ControlLength),
          Call("AddPLL", &C::AddPLL),
          Call("SetupPLLFraction", &C::SetupPLLFraction),
          Call("SetupPLL", &C::SetupPLL),
          Call("SetupFraction", &C::SetupFraction),
          Call("AddPLLTab", &C::AddPLLTab),
          Call("AddRegister", &C::AddRegister),
          Call("AddProgramBit", &C::AddProgramBit, 1),
          Call("AddCounter", &C::AddCounter, 1),
          Call("AddList", &C::AddList, 1),
          Call("AddProgramPin", &C::AddProgramPin),
          Call("UpdatePLLDisplay", &C::UpdatePLLDisplay),
          Call("UpdateRegisterDisplay", &C::UpdateRegisterDisplay),
          Call("UpdatePortDisplay", &C::UpdatePortDisplay),
          Call("UpdateDisplays", &C::UpdateDisplays),
          Call("UpdateBurstDisplay", &C::UpdateBurstDisplay),
          Call("DisplayBurstVector", &C::DisplayBurstVector),
          Call("UpdateBitDisplay", &C::UpdateBitDisplay),
          Call("ClearPLL", &C::ClearPLL),
          Call("SetOutPins", &C::SetOutPins),
          Call("ClearOutPins", &C::ClearOutPins),
          Call("LoadChanges", &C::LoadChanges),
          Call("LoadRegisterNumber", &C::LoadRegisterNumber),
          Call("LoadAll", &C::LoadAll),
          Call("ConvertBase10", &C::ConvertBase10),
          Call("ConvertBinaryToHex", &C::ConvertBinaryToHex),
          Call("BinaryToDecimal", &C::BinaryToDecimal),
          Call("BinaryStringAnd", &C::BinaryStringAnd),
          // One member to a client, with the loop length optional.
          Call("BinaryStringNot",
               +[](C& part, const std::string& sOne, std::optional<double> LoopLen) {
                 // The leading + turns the captureless lambda into a plain function pointer, like
                 // the member pointers beside it. An empty LoopLen calls the one-argument
                 // overload, so that overload's own handling applies; BinaryStringNot("1010", 8)
                 // passes 8 through.
                 return LoopLen ? part.BinaryStringNot(sOne, *LoopLen) : part.BinaryStringNot(sOne);
               },
               1),
          Call("BinaryStringOr", &C::BinaryStringOr),
          Call("ReadRegister", &C::ReadRegister),
          Call("LoadRegister", &C::LoadRegister),
          Call("LoadValue", &C::LoadValue),
          Call("ResetOutputPins", &C::ResetOutputPins),
          Call("UpdateOutputPins", &C::UpdateOutputPins),
          Call("ToggleOutPins", &C::ToggleOutPins),
          Call("AddBurstCommand", &C::AddBurstCommand, 1),
          Call("ChangeBurstCommand", &C::ChangeBurstCommand),
          Call("DeleteBurstCommand", &C::DeleteBurstCommand),
          Call("DeleteBurstCommands", &C::DeleteBurstCommands),
          Call("RestoreBurstCommand", &C::RestoreBurstCommand),
          Call("RunBurstCommands", &C::RunBurstCommands),
          Call("StopBurstCommands", &C::StopBurstCommands),
      }};
  // Each call returns the same table object, which Visit hands to every by-name lookup as cls.
  return table;
}

// Reached through Visit whenever an Object holds a cRegister, for reads, writes, calls and the
// class name.
const Class<cRegister>& ClassOf(std::type_identity<cRegister>) {
  using C = cRegister;
  // Value is read through cRegister::Value but written through PutRegisterValue, so a client's
  // writes are checked and the program's are not. Change has Changed as its look function: Look
  // reads the flag through Changed and leaves it set, while Get goes through Change, the read the
  // Dispatch header describes as clearing. Mask, LowByte, HighLowRegister and ID are both read and
  // written; RegisterString and Parent are only read. SetBits and GetBits let a client leave out
  // their last argument.
  static const Class<C> table{"cRegister",
                              {
                                  Put("Value", &PutRegisterValue),
                                  Get("Mask", &C::Mask),
                                  Put("LowByte", &C::LowByte),
                                  Get("LowByte", &C::LowByte),
                                  Put("HighLowRegister", &C::HighLowRegister),
                                  Get("HighLowRegister", &C::HighLowRegister),
                                  Get("Change", &C::Change, &C::Changed),
                                  Put("Change", &C::Change),
                                  Put("Mask", &C::Mask),
                                  Get("Value", &C::Value),
                                  Get("ID", &C::ID),
                                  Put("ID", &C::ID),
                                  Call("ClrBit", &C::ClrBit),
                                  Get("RegisterString", &C::RegisterString),
                                  Call("SetBits", &C::SetBits, 1),
                                  Call("GetBits", &C::GetBits, 1),
                                  Call("ToggleBit", &C::ToggleBit),
                                  Get("Parent", &C::Parent),
                              }};
  // The entries hold member pointers rather than registers, so this one table serves every
  // register instance.
  return table;
}

// Reached through Visit whenever an Object holds a cPrgmBits.
const Class<cPrgmBits>& ClassOf(std::type_identity<cPrgmBits>) {
  using C = cPrgmBits;
  // StepValueBitName, GreaterBitName, GreaterEqual, MirrorBits and Units have only a Put, so
  // reading them fails with NoSuchMember and "(read)". Text, PolarityValue, ArrayCount,
  // TotalLength, Maximum, Minimum, Parent and Part have only a Get, so writing them fails with
  // "(write)". StepValue, Position, Length, Register and Display are both read and written even
  // though their two entries sit far apart, since Dispatch finds each by access, not by place.
  // BitValue and Value are the same properties that Application's GetPrgmBits and GetPrgmBitValue
  // read.
  static const Class<C> table{"cPrgmBits",
                              {
                                  Put("Description", &C::Description),
                                  Get("Description", &C::Description),
                                  Put("StepValueBitName", &C::StepValueBitName),
                                  Put("GreaterBitName", &C::GreaterBitName),
                                  Put("GreaterEqual", &C::GreaterEqual),
                                  Call("GetStringArray", &C::GetStringArray),
                                  Put("MinimumValue", &C::MinimumValue),
                                  Get("MinimumValue", &C::MinimumValue),
                                  Put("MaximumValue", &C::MaximumValue),
                                  Get("MaximumValue", &C::MaximumValue),
                                  Get("ZeroValue", &C::ZeroValue),
                                  Put("ZeroValue", &C::ZeroValue),
                                  Get("StepValue", &C::StepValue),
                                  Get("Polarity", &C::Polarity),
                                  Put("Polarity", &C::Polarity),
                                  Get("PolarityPosition", &C::PolarityPosition),
                                  Put("PolarityPosition", &C::PolarityPosition),
                                  Get("FormatString", &C::FormatString),
                                  Put("FormatString", &C::FormatString),
                                  Get("DataInverted", &C::DataInverted),
                                  Put("DataInverted", &C::DataInverted),
                                  Get("PolarityInverted", &C::PolarityInverted),
                                  Put("PolarityInverted", &C::PolarityInverted),
                                  Get("ID", &C::ID),
                                  Put("ID", &C::ID),
                                  Get("Parent", &C::Parent),
                                  Get("Part", &C::Part),
                                  Get("Register", &C::Register),
                                  Get("Display", &C::Display),
                                  Put("LinkedBits", &C::LinkedBits),
                                  Put("MirrorBits", &C::MirrorBits),
                                  Get("LinkedBits", &C::LinkedBits),
                                  Put("Position", &C::Position),
                                  Put("Length", &C::Length),
                                  Put("StepValue", &C::StepValue),
                                  Get("Position", &C::Position),
                                  Get("Length", &C::Length),
                                  Put("Register", &C::Register),
                                  Put("Display", &C::Display),
                                  Get("ArrayCount", &C::ArrayCount),
                                  Call("ToggleBit", &C::ToggleBit),
                                  Put("Units", &C::Units),
                                  Get("BitValue", &C::BitValue),
                                  Get("Value", &C::Value),
                                  Get("Text", &C::Text),
                                  Get("PolarityValue", &C::PolarityValue),
                                  Call("SetPositive", &C::SetPositive),
                                  Call("SetNegative", &C::SetNegative),
                                  Put("BitValue", &C::BitValue),
                                  Put("Value", &C::Value),
                                  Get("TotalLength", &C::TotalLength),
                                  Call("Increment", &C::Increment),
                                  Call("Decrement", &C::Decrement),
                                  Get("Maximum", &C::Maximum),
                                  Get("Minimum", &C::Minimum),
                                  Call("InitializeValueArray", &C::InitializeValueArray),
                                  Call("InitializeStringArray", &C::InitializeStringArray),
                                  Call("SetStringArray", &C::SetStringArray),
                                  Call("SetValueArray", &C::SetValueArray),
                              }};
  // Unlike the register table, no entry here wraps a setter: every Put goes straight to the
  // cPrgmBits member.
  return table;
}

// Reached through Visit whenever an Object holds a cPrgmPin.
const Class<cPrgmPin>& ClassOf(std::type_identity<cPrgmPin>) {
  using C = cPrgmPin;
  // Value has only a Get entry, so a Put of it fails with NoSuchMember; ID, Trigger, Position and
  // Enabled take both. A Put of Enabled here goes to the pin alone, without the RefreshAndLoad
  // that Application's SetPrgmPins adds.
  static const Class<C> table{"cPrgmPin",
                              {
                                  Get("ID", &C::ID),
                                  Put("ID", &C::ID),
                                  Get("Parent", &C::Parent),
                                  Get("Part", &C::Part),
                                  Put("Trigger", &C::Trigger),
                                  Get("Trigger", &C::Trigger),
                                  Put("Position", &C::Position),
                                  Get("Position", &C::Position),
                                  Get("Value", &C::Value),
                                  Call("Toggle", &C::Toggle),
                                  Put("Enabled", &C::Enabled),
                                  Get("Enabled", &C::Enabled),
                              }};
  // One table for every pin, shared like the others.
  return table;
}

// Reached through Visit whenever an Object holds a cPLL.
const Class<cPLL>& ClassOf(std::type_identity<cPLL>) {
  using C = cPLL;
  // NumeratorName, DenominatorName, RCounterName and NCounterName are only read, while NCounter,
  // RCounter, Numerator, Denominator and VCOFixed are only written, so reading NCounter fails with
  // NoSuchMember. The three frequencies, NValue, RValue, NumValue, DenValue and ID take both. A
  // Put of VCOFrequency, XtalFrequency or PDFrequency sets the PLL only; the matching Application
  // setters add the refresh and send through ShowAndSend.
  static const Class<C> table{"cPLL",
                              {
                                  Get("NumeratorName", &C::NumeratorName),
                                  Get("DenominatorName", &C::DenominatorName),
                                  Get("RCounterName", &C::RCounterName),
                                  Get("NCounterName", &C::NCounterName),
                                  Put("VCOFixed", &C::VCOFixed),
                                  Get("Part", &C::Part),
                                  Get("Parent", &C::Parent),
                                  Put("NCounter", &C::NCounter),
                                  Put("RCounter", &C::RCounter),
                                  Put("Numerator", &C::Numerator),
                                  Put("Denominator", &C::Denominator),
                                  Get("ID", &C::ID),
                                  Put("ID", &C::ID),
                                  Put("XtalFrequency", &C::XtalFrequency),
                                  Get("XtalFrequency", &C::XtalFrequency),
                                  Put("VCOFrequency", &C::VCOFrequency),
                                  Get("VCOFrequency", &C::VCOFrequency),
                                  Put("PDFrequency", &C::PDFrequency),
                                  Get("PDFrequency", &C::PDFrequency),
                                  Get("NValue", &C::NValue),
                                  Get("RValue", &C::RValue),
                                  Put("NValue", &C::NValue),
                                  Put("RValue", &C::RValue),
                                  Get("NumValue", &C::NumValue),
                                  Put("NumValue", &C::NumValue),
                                  Get("DenValue", &C::DenValue),
                                  Put("DenValue", &C::DenValue),
                              }};
  // One table for every PLL.
  return table;
}

// Reached through Visit whenever an Object holds a cBurst.
const Class<cBurst>& ClassOf(std::type_identity<cBurst>) {
  using C = cBurst;
  // LowByte is only written, and Pattern and Part are only read. Command, Delay, Description,
  // Register, RegisterName and OutputPinValue take both. Execute is given no optional count, so a
  // client's call must supply every parameter it has.
  static const Class<C> table{"cBurst",
                              {
                                  Get("Command", &C::Command),
                                  Get("Delay", &C::Delay),
                                  Get("Description", &C::Description),
                                  Put("Command", &C::Command),
                                  Put("Description", &C::Description),
                                  Put("Delay", &C::Delay),
                                  Put("LowByte", &C::LowByte),
                                  Get("Pattern", &C::Pattern),
                                  Get("Part", &C::Part),
                                  Get("Register", &C::Register),
                                  Put("Register", &C::Register),
                                  Call("Execute", &C::Execute),
                                  Get("RegisterName", &C::RegisterName),
                                  Put("RegisterName", &C::RegisterName),
                                  Put("OutputPinValue", &C::OutputPinValue),
                                  Get("OutputPinValue", &C::OutputPinValue),
                              }};
  // One table for every burst command, built on first use like the rest.
  return table;
}

}  // namespace automation
