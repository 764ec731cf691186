/*
 * TUNEVANE_APPLICATION_INTERFACE joins the smaller macros' string literals by adjacent-literal
 * concatenation, so the whole interface stays one literal for Q_CLASSINFO. Each argument's type
 * and name are tokens from the call site turned into text. Each method row closes with its
 * identifier annotation and a newline.
 */
#pragma once
// The interface of /Application as clients introspect it: one row per member in interface order,
// with its dispatch identifier as an annotation and its arguments by name, then the program's
// identifiers as read-only properties, marked as never changing. The bus takes the argument types it
// accepts from the slots that serve the members; this text describes them, and a test holds the two
// together. Macros, because the text must be one literal where the class names it for moc.

#define TUNEVANE_IN(type, name) "<arg name=\"" #name "\" type=\"" #type "\" direction=\"in\"/>"
// Like TUNEVANE_IN, but the direction is out. An out argument may share its in argument's name, as
// sName does for RestoreSetup and SelectPart, whose completed text comes back. The type token is a
// D-Bus signature code: s text, i and n 32-bit and 16-bit integers, d double, b Boolean, o object
// path.
#define TUNEVANE_OUT(type, name) "<arg name=\"" #name "\" type=\"" #type "\" direction=\"out\"/>"
// The arguments come first through __VA_ARGS__, which may expand to nothing, as for LoadPart and
// Maximize. The dispatch identifier is stringized as written, so the annotation holds the
// hexadecimal text such as 0x60030001, not a decimal number.
#define TUNEVANE_MEMBER(name, dispid, ...) \
  "  <method name=\"" #name "\">" __VA_ARGS__ "<annotation name=\"Tunevane2x.DispId\" value=\"" #dispid "\"/></method>\n"
// Each identifier property has type s, matching the QString read functions. The annotation value
// const tells clients the value never changes, so no change signal is sent for it.
#define TUNEVANE_IDENTIFIER(name)                                                                      \
  "  <property name=\"" #name "\" type=\"s\" access=\"read\">"                                           \
  "<annotation name=\"org.freedesktop.DBus.Property.EmitsChangedSignal\" value=\"const\"/></property>\n"

// Release is written out by hand because it carries no dispatch identifier annotation; its out
// argument, closed, tells whether the window closed. The identifiers are not consecutive: Part
// carries 0x68030000, and the last four rows jump from 0x60030017 to 0x6003001A.
#define TUNEVANE_APPLICATION_INTERFACE                                                                 \
  "<interface name=\"Tunevane2x._Application\">\n"                                                     \
  TUNEVANE_MEMBER(GetPDFrequency, 0x60030001, TUNEVANE_IN(s, sPLL) TUNEVANE_OUT(s, result))           \
  TUNEVANE_MEMBER(GetPrgmBits, 0x60030002, TUNEVANE_IN(s, sPrgmBits) TUNEVANE_OUT(i, result))         \
  TUNEVANE_MEMBER(GetPrgmBitValue, 0x60030003, TUNEVANE_IN(s, sPrgmBits) TUNEVANE_OUT(i, result))     \
  TUNEVANE_MEMBER(GetPrgmPins, 0x60030004, TUNEVANE_IN(s, sPrgmPins) TUNEVANE_OUT(b, result))         \
  TUNEVANE_MEMBER(GetVCOFrequency, 0x60030005, TUNEVANE_IN(s, sPLL) TUNEVANE_OUT(d, result))          \
  TUNEVANE_MEMBER(GetOSCinFrequency, 0x60030006, TUNEVANE_IN(s, sPLL) TUNEVANE_OUT(d, result))        \
  TUNEVANE_MEMBER(LoadPart, 0x60030007)                                                                \
  TUNEVANE_MEMBER(LoadReg, 0x60030008, TUNEVANE_IN(n, Index))                                          \
  TUNEVANE_MEMBER(Maximize, 0x60030009)                                                                \
  TUNEVANE_MEMBER(Minimize, 0x6003000A)                                                                \
  TUNEVANE_MEMBER(Part, 0x68030000, TUNEVANE_OUT(o, result))                                           \
  TUNEVANE_MEMBER(RestoreSetup, 0x6003000B, TUNEVANE_IN(s, sName) TUNEVANE_OUT(s, sName))              \
  TUNEVANE_MEMBER(RunBurstMode, 0x6003000C)                                                            \
  TUNEVANE_MEMBER(StopBurstMode, 0x6003000D)                                                           \
  TUNEVANE_MEMBER(SelectPart, 0x6003000E, TUNEVANE_IN(s, sName) TUNEVANE_OUT(s, sName))                \
  TUNEVANE_MEMBER(SelectTab, 0x6003000F, TUNEVANE_IN(s, sTab))                                         \
  TUNEVANE_MEMBER(SetMode, 0x60030010, TUNEVANE_IN(n, Index))                                          \
  TUNEVANE_MEMBER(SetPDFrequency, 0x60030011, TUNEVANE_IN(s, sPLL) TUNEVANE_IN(d, dFreq))              \
  TUNEVANE_MEMBER(SetPrgmBits, 0x60030012, TUNEVANE_IN(s, sPrgmBits) TUNEVANE_IN(d, iValue))           \
  TUNEVANE_MEMBER(SetPrgmBitValue, 0x60030013, TUNEVANE_IN(s, sPrgmBits) TUNEVANE_IN(d, iValue))       \
  TUNEVANE_MEMBER(SetPrgmPins, 0x60030014,                                                             \
                  TUNEVANE_IN(s, sPrgmPins) TUNEVANE_IN(b, bValue) TUNEVANE_IN(b, bUpdate))            \
  TUNEVANE_MEMBER(SetVCOFrequency, 0x60030015, TUNEVANE_IN(s, sPLL) TUNEVANE_IN(d, dFreq))             \
  TUNEVANE_MEMBER(SetOSCinFrequency, 0x60030016, TUNEVANE_IN(s, sPLL) TUNEVANE_IN(d, dFreq))           \
  TUNEVANE_MEMBER(ShowTunevane, 0x60030017)                                                            \
  TUNEVANE_MEMBER(GetAutoReload, 0x6003001A, TUNEVANE_OUT(b, result))                                  \
  TUNEVANE_MEMBER(SetAutoReload, 0x6003001B, TUNEVANE_IN(b, bValue))                                   \
  TUNEVANE_MEMBER(GetSaveSettings, 0x6003001C, TUNEVANE_OUT(b, result))                                \
  TUNEVANE_MEMBER(SetSaveSettings, 0x6003001D, TUNEVANE_IN(b, bValue))                                 \
  "  <method name=\"Release\">" TUNEVANE_OUT(b, closed) "</method>\n"                                  \
  TUNEVANE_IDENTIFIER(TypeLibraryId)                                                                   \
  TUNEVANE_IDENTIFIER(ClassId)                                                                         \
  TUNEVANE_IDENTIFIER(InterfaceId)                                                                     \
  "</interface>\n"
