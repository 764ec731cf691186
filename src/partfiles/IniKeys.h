#pragma once
// The section and key names of the program's ini files, each spelled here once: the
// part-definition files (keys::part), the part-setup files (keys::partsetup) and the settings file
// (keys::settings). Readers and writers take their names from here and keep their defaults and
// values themselves.
//
// A numbered key is its prefix and the index counted from 0 as at least two decimal digits
// ("NAME00", "NAME09", "NAME10", "NAME100"); a key with two indexes takes the outer one first
// ("VAL0312": field 3, list entry 12).

#include <string>

#include "base/IniFile.h"

namespace keys {

// A key numbered by one index: Name(3) is "NAME03".
struct NumberedKey {
  const char* prefix;
  std::string operator()(int nn) const { return rt::IniKey(prefix, nn); }
};

// A key numbered by two indexes, the outer one first: Val(3, 12) is "VAL0312".
struct DoublyNumberedKey {
  const char* prefix;
  std::string operator()(int nn, int mm) const { return rt::IniKey(prefix, nn, mm); }
};

// The part-definition file: a part's port set-up, pins, registers, fields, PLLs and named modes.
// Device settings and named modes write some of its keys back.
namespace part {

namespace setup {
inline constexpr char kSection[] = "SETUP";
inline constexpr char kRegisterLength[] = "REGISTER_LENGTH";
inline constexpr char kControlLength[] = "CONTROL_LENGTH";
inline constexpr char kAddress[] = "ADDRESS";
inline constexpr char kClock[] = "CLOCK";
inline constexpr char kData[] = "DATA";
inline constexpr char kLE[] = "LE";
inline constexpr char kSBI[] = "SBI";
inline constexpr char kHighByte[] = "HIGHBYTE";
inline constexpr char kInvertClock[] = "INVERTCLOCK";
inline constexpr char kVersion[] = "VERSION";
inline constexpr char kVersionDescription[] = "VERSION_DESCRIPTION";
}  // namespace setup

// nn: the pin.
namespace pins {
inline constexpr char kSection[] = "PINS";
inline constexpr char kCount[] = "COUNT";
inline constexpr NumberedKey Name{"NAME"};
inline constexpr NumberedKey Location{"LOCATION"};
inline constexpr NumberedKey Enabled{"ENABLED"};
}  // namespace pins

// nn: the register.
namespace registers {
inline constexpr char kSection[] = "REGISTERS";
inline constexpr char kCount[] = "COUNT";
inline constexpr NumberedKey Name{"NAME"};
inline constexpr NumberedKey Mask{"MASK"};
inline constexpr NumberedKey Value{"VALUE"};
inline constexpr NumberedKey LowByte{"LOWBYTE"};
inline constexpr NumberedKey HighLowRegister{"HIGHLOWREGISTER"};
}  // namespace registers

// nn: the field; mm: an entry of its list.
namespace bits {
inline constexpr char kSection[] = "BITS";
inline constexpr char kCount[] = "COUNT";
inline constexpr NumberedKey Reg{"REG"};
inline constexpr NumberedKey Name{"NAME"};
inline constexpr NumberedKey Pos{"POS"};
inline constexpr NumberedKey Len{"LEN"};
inline constexpr NumberedKey Display{"DISPLAY"};
inline constexpr NumberedKey Frame{"FRAME"};
inline constexpr NumberedKey Type{"TYPE"};
inline constexpr NumberedKey Count{"COUNT"};
inline constexpr NumberedKey Format{"FORMAT"};
inline constexpr DoublyNumberedKey Val{"VAL"};
inline constexpr NumberedKey CountB{"COUNTB"};
inline constexpr DoublyNumberedKey ValB{"VALB"};
inline constexpr NumberedKey MinimumValue{"MINIMUMVALUE"};
inline constexpr NumberedKey MaximumValue{"MAXIMUMVALUE"};
inline constexpr NumberedKey ZeroValue{"ZEROVALUE"};
inline constexpr NumberedKey StepValue{"STEPVALUE"};
inline constexpr NumberedKey Units{"UNITS"};
inline constexpr NumberedKey LinkedBits{"LINKEDBITS"};
inline constexpr NumberedKey MirrorBits{"MIRRORBITS"};
inline constexpr NumberedKey StepValueBitName{"STEPVALUEBITNAME"};
inline constexpr NumberedKey Description{"DESCRIPTION"};
inline constexpr NumberedKey GreaterBits{"GREATERBITS"};
inline constexpr NumberedKey GreaterThan{"GREATERTHAN"};
inline constexpr NumberedKey Polarity{"POLARITY"};
inline constexpr NumberedKey PolarityPosition{"POLARITYPOSITION"};
inline constexpr NumberedKey PolarityInverted{"POLARITYINVERTED"};
inline constexpr NumberedKey DataInverted{"DATAINVERTED"};
}  // namespace bits

// nn: the PLL.
namespace plls {
inline constexpr char kSection[] = "PLLS";
inline constexpr char kCount[] = "COUNT";
inline constexpr NumberedKey Name{"NAME"};
inline constexpr NumberedKey N{"N"};
inline constexpr NumberedKey R{"R"};
inline constexpr NumberedKey PD{"PD"};
inline constexpr NumberedKey IPO{"IPO"};
inline constexpr NumberedKey TRI{"TRI"};
inline constexpr NumberedKey NP{"NP"};
inline constexpr NumberedKey RP{"RP"};
inline constexpr NumberedKey FractNum{"FRACTNUM"};
inline constexpr NumberedKey FractDen{"FRACTDEN"};
inline constexpr NumberedKey OscIn{"OSCIN"};
}  // namespace plls

// nn: the mode; rr: a register and pp: a PLL, in collection order.
namespace modes {
inline constexpr char kSection[] = "MODES";
inline constexpr char kCount[] = "COUNT";
inline constexpr NumberedKey Mode{"MODE"};
inline constexpr DoublyNumberedKey Name{"NAME"};
inline constexpr DoublyNumberedKey Value{"VALUE"};
inline constexpr DoublyNumberedKey OscIn{"OSCIN"};
inline constexpr NumberedKey Pins{"PINS"};
}  // namespace modes

}  // namespace part

// The part-setup file: the working state and burst list of one part, in a file the user names.
namespace partsetup {

// nn: the output pin.
namespace setup {
inline constexpr char kSection[] = "SETUP";
inline constexpr char kAddress[] = "ADDRESS";
inline constexpr char kClock[] = "CLOCK";
inline constexpr char kData[] = "DATA";
inline constexpr char kLE[] = "LE";
inline constexpr char kPart[] = "PART";
inline constexpr NumberedKey PinPosition{"PINPOSITION"};
}  // namespace setup

// nn: the register for NAME and VALUE, the PLL for OSCIN.
namespace modes {
inline constexpr char kSection[] = "MODES";
inline constexpr NumberedKey Name{"NAME"};
inline constexpr NumberedKey Value{"VALUE"};
inline constexpr NumberedKey OscIn{"OSCIN"};
inline constexpr char kPins[] = "PINS";
}  // namespace modes

// nn: the burst command.
namespace burst {
inline constexpr char kSection[] = "BURST";
inline constexpr char kCount[] = "COUNT";
inline constexpr NumberedKey Command{"COMMAND"};
inline constexpr NumberedKey Register{"REGISTER"};
inline constexpr NumberedKey RegisterName{"REGISTERNAME"};
inline constexpr NumberedKey Pins{"PINS"};
}  // namespace burst

}  // namespace partsetup

// The settings file: the parts of the Select Device menu's lists and the recent parts. Every
// section has the same keys: COUNT and ITEMnn, nn the entry.
namespace settings {
inline constexpr char kMenu[] = "MENU";
inline constexpr char kMenuVCO[] = "MENUVCO";
inline constexpr char kMenuSingPLL[] = "MENUSINGPLL";
inline constexpr char kMenuDualPLL[] = "MENUDUALPLL";
inline constexpr char kMenuFracPLL[] = "MENUFRACPLL";
inline constexpr char kMenuPLLVCO[] = "MENUPLLVCO";
inline constexpr char kMenuTrans[] = "MENUTRANS";
inline constexpr char kMenuEngineering[] = "MENUENGINEERING";
inline constexpr char kRecentParts[] = "RECENTPARTS";
inline constexpr char kCount[] = "COUNT";
inline constexpr NumberedKey Item{"ITEM"};
}  // namespace settings

}  // namespace keys
