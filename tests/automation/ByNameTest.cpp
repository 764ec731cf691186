// By-name access: reading, writing and calling the members of the part controller and the model
// objects, and the collections' items.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ErrorOf.h"
#include "PortTraffic.h"
#include "automation/Dispatch.h"

namespace {

using namespace automation;
using V = std::vector<int>;
using namespace std::string_literals;

// The fixture adds helpers over PortTraffic, whose part and Sent() the tests use, so each test
// reads as a script reaching the part by name.
class ByName : public PortTraffic {
protected:
  // The part as a by-name object; every collection and member in these tests is reached from it.
  Object self{&part};

  // args is Call's own copy, so any rewrite Invoke makes to its arguments is dropped; tests that
  // check rewritten arguments call Invoke with an Args of their own.
  Value Call(const Object& o, std::string_view name, Args args = {}) { return Invoke(o, name, args); }
  // std::get throws std::bad_variant_access if the member reads as anything but an object.
  Object Collection(std::string_view name) { return std::get<Object>(Get(self, name)); }
  Object Of(std::string_view collection, const Value& key) { return Item(Collection(collection), key); }
  // Adds the register through the part's own AddRegister method, passing 0 as its second argument
  // in every case.
  void NewRegister(const std::string& name, double value, bool lowByte = true, const std::string& partner = "") {
    Call(self, "AddRegister", {name, int32_t{0}, value, lowByte, partner});
  }
  // The last argument, true, is passed to AddCounter in every case.
  void NewCounter(const std::string& name, const std::string& reg, int16_t position, int16_t length) {
    Call(self, "AddCounter", {name, reg, position, length, true});
  }
};

// The lowercase key "r0" finds "R0". The value 5 reads back as the double 5.0, and 9 shows as its
// binary "1001".
TEST_F(ByName, RegisterValue) {
  NewRegister("R0", 5);
  const Object reg = Of("Registers", "r0"s);
  EXPECT_EQ(Get(reg, "Value"), Value(5.0));
  Put(reg, "Value", int16_t{9});
  EXPECT_EQ(part.Registers()["R0"]->Value(), 9);
  EXPECT_EQ(Get(reg, "RegisterString"), Value("1001"s));
  EXPECT_EQ(Get(reg, "Parent"), Value(self));
}

// F covers 3 bits starting at bit 1 of R0, so 6 (110) lands as 1100, which is 12.
TEST_F(ByName, FieldValueWritesItsRegister) {
  NewRegister("R0", 0);
  NewCounter("F", "R0", 1, 3);
  const Object field = Of("PrgmBits", "F"s);
  Put(field, "Value", 6.0);
  EXPECT_EQ(Get(field, "Value"), Value(6.0));
  EXPECT_EQ(part.Registers()["R0"]->Value(), 12);
}

// The frequencies go in as a double, a text and an int32 and all convert. VCOFrequency reads back
// as the double 1000.0, and the N counter takes its value from the three frequencies.
TEST_F(ByName, PLLFrequencies) {
  Put(self, "RegisterLength", int16_t{24});
  NewRegister("RR", 0);
  NewRegister("NR", 0);
  NewCounter("R", "RR", 0, 14);
  NewCounter("N", "NR", 0, 18);
  Call(self, "AddPLL", {"PLL1"s, "N"s, "R"s});
  const Object pll = Of("PLLs", int16_t{1});
  Put(pll, "XtalFrequency", 10.0);
  Put(pll, "PDFrequency", "200"s);
  Put(pll, "VCOFrequency", int32_t{1000});
  EXPECT_EQ(Get(pll, "VCOFrequency"), Value(1000.0));
  EXPECT_EQ(Get(Of("PrgmBits", "N"s), "Value"), Value(5000.0));
  EXPECT_EQ(Get(pll, "NCounterName"), Value("N"s));
}

// Invoke is used here, not Call, so that the rewrite of args to "L" can be seen.
TEST_F(ByName, LoadRegisterRewritesItsArgumentInHighByteMode) {
  NewRegister("H", 0xA, false, "L");
  NewRegister("L", 0x5, true, "H");
  Put(self, "HighByte", true);
  Args args{"H"s};
  EXPECT_EQ(Invoke(self, "LoadRegister", args), Value());
  EXPECT_EQ(args, Args{"L"s});
  EXPECT_EQ(Sent(), (V{2, 3, 0, 1, 2, 3, 0, 1, 0, 0, 0,     // H = 1010, no latch pulse
                       0, 1, 2, 3, 0, 1, 2, 3, 0, 4, 0}));  // L = 0101 with it
}

// On 0110, bits 1 and 2 are both set, so GetBits(1, 2) gives 3. One argument too few for GetBits,
// or one too many for ClrBit, fails with WrongArgumentCount.
TEST_F(ByName, OptionalArgumentsMayBeLeftOut) {
  NewRegister("R0", 0b0110);
  const Object reg = Of("Registers", "R0"s);
  EXPECT_EQ(Call(reg, "GetBits", {int16_t{1}, int16_t{2}}), Value(3.0));
  EXPECT_EQ(Call(reg, "GetBits", {int16_t{0}, int16_t{3}, true}), Value(3.0));
  EXPECT_EQ(Call(self, "BinaryStringNot", {"0110"s}), Value("1001"s));
  EXPECT_EQ(ErrorOf([&] { Call(reg, "GetBits", {int16_t{1}}); }), WrongArgumentCount);
  EXPECT_EQ(ErrorOf([&] { Call(reg, "ClrBit", {int16_t{1}, int16_t{2}}); }), WrongArgumentCount);
}

// GetStringArray fills the array passed to it and returns 1. A scalar given where an array is
// expected fails with TypeMismatch.
TEST_F(ByName, ArraysTravelAsArrays) {
  NewRegister("R0", 0);
  NewCounter("F", "R0", 0, 2);
  const Object field = Of("PrgmBits", "F"s);
  Call(field, "SetStringArray", {Array{"a"s, "b"s}});
  Args args{Array{}};
  EXPECT_EQ(Invoke(field, "GetStringArray", args), Value(int16_t{1}));
  EXPECT_EQ(args, (Args{Array{"a"s, "b"s}}));
  EXPECT_EQ(ErrorOf([&] { Call(field, "SetValueArray", {1.0}); }), rt::TypeMismatch);
}

// An item is found by its key, ignoring case, or by its position counted from 1, given as a double
// or an int16. Count works only on collections, and a collection has no member named Count.
TEST_F(ByName, CollectionsByKeyAndPosition) {
  NewRegister("R0", 1);
  NewRegister("R1", 2);
  const Object registers = Collection("Registers");
  EXPECT_EQ(Count(registers), 2);
  EXPECT_EQ(Item(registers, "r1"s), Object{part.Registers()["R1"]});
  EXPECT_EQ(Item(registers, 2.0), Object{part.Registers()["R1"]});
  EXPECT_EQ(Item(registers, int16_t{1}), Object{part.Registers()["R0"]});
  EXPECT_EQ(Count(Collection("BurstCmds")), 0);
  EXPECT_EQ(ClassName(registers), "Collection");
  struct Case {
    Value key;
    int error;
  } cases[] = {{int32_t{3}, rt::SubscriptOutOfRange}, {int16_t{0}, rt::SubscriptOutOfRange},
               {"R9"s, rt::InvalidCall}, {Array{}, rt::TypeMismatch}};
  for (const auto& c : cases) EXPECT_EQ(ErrorOf([&] { Item(registers, c.key); }), c.error) << c.error;
  EXPECT_EQ(ErrorOf([&] { Count(self); }), NoSuchMember);
  EXPECT_EQ(ErrorOf([&] { Get(registers, "Count"); }), NoSuchMember);
}

// A write converts as the member's setter converts what it is given.
TEST_F(ByName, PutConvertsAsTheSetter) {
  // Each case starts from Lines = 7, so the final check shows that no failed write touched Lines.
  NewRegister("R0", 0);
  const Object reg = Of("Registers", "R0"s);
  struct Case {
    const Object* object;
    const char* member;
    Value put;
    int error;
    Value reads;
  } cases[] = {
      {&self, "Lines", 2.5, 0, int16_t{2}},
      {&self, "Lines", 3.5, 0, int16_t{4}},
      {&self, "Lines", -2.5, 0, int16_t{-2}},
      {&self, "Lines", " 12 "s, 0, int16_t{12}},
      {&self, "Lines", "&HFFFF"s, 0, int16_t{-1}},
      {&self, "Lines", true, 0, int16_t{-1}},
      {&self, "Lines", 32767.5, rt::Overflow, {}},
      {&self, "Lines", int32_t{40000}, rt::Overflow, {}},
      {&self, "Lines", "twelve"s, rt::TypeMismatch, {}},
      {&self, "Lines", Value(Object{&part}), rt::TypeMismatch, {}},
      {&reg, "Mask", 2147483647.4, 0, int32_t{2147483647}},
      {&reg, "Mask", 2147483648.0, rt::Overflow, {}},
      {&self, "HighByte", "true"s, 0, true},
      {&self, "HighByte", int16_t{0}, 0, false},
      {&self, "HighByte", "maybe"s, rt::TypeMismatch, {}},
      {&self, "ID", 2.5, 0, "2.5"s},
      {&self, "ID", false, 0, "False"s},
      {&reg, "Value", "1E3"s, 0, 1000.0},
  };
  // Lines, an int16, rounds halves to even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. "&HFFFF"
  // and true both give -1, and 32767.5 rounds to 32768, which overflows. Mask, an int32, takes
  // 2147483647.4 but not 2^31.
  for (const auto& c : cases) {
    Put(self, "Lines", int16_t{7});
    // &c - cases is the index of the case, printed to identify a failing one.
    EXPECT_EQ(ErrorOf([&] { Put(*c.object, c.member, c.put); }), c.error) << c.member << " case " << &c - cases;
    if (c.error == 0) {
      EXPECT_EQ(Get(*c.object, c.member), c.reads) << c.member << " case " << &c - cases;
    }
  }
  EXPECT_EQ(part.Lines(), 7) << "a failed write leaves the value";
}

// 9007199254740992 is 2^53 and is refused, while 2^53 - 1 and 16777216 (2^24) are taken; each
// refusal leaves the value at 6.
TEST_F(ByName, RegisterValueFromAClientIsWholeFrom0UpBelow2To53) {
  NewRegister("R0", 6);
  const Object reg = Of("Registers", "R0"s);
  for (const Value& v : {Value(-1.0), Value(2.5), Value("&HFFFF"s), Value(9007199254740992.0), Value(1e40), Value(-0.5)}) {
    EXPECT_EQ(ErrorOf([&] { Put(reg, "Value", v); }), rt::InvalidPropertyValue) << ToText(v);
    EXPECT_EQ(part.Registers()["R0"]->Value(), 6) << "a refused value leaves the register";
  }
  try {
    Put(reg, "Value", 2.5);
    ADD_FAILURE() << "2.5 was taken";
  } catch (const rt::Error& e) {
    // The message names the register, the value given and the rule it breaks.
    EXPECT_STREQ(e.what(), "Invalid property value: register 'R0' cannot take Value = 2.5, which is no whole number "
                           "from 0 up below 2^53: its part file could not load it back");
  }
  for (const double v : {0.0, 16777216.0, 9007199254740991.0}) {
    Put(reg, "Value", v);
    EXPECT_EQ(Get(reg, "Value"), Value(v));
  }
  // The program's own writes keep the register's lack of a range check.
  part.Registers()["R0"]->Value(2.5);
  EXPECT_EQ(Get(reg, "Value"), Value(2.5));
}

// Look reads a member as Get does but leaves side effects out: Change stays true until a Get reads
// it.
TEST_F(ByName, ALookLeavesWhatAReadChanges) {
  NewRegister("R0", 0);
  const Object reg = Of("Registers", "R0"s);
  Put(reg, "Value", 5.0);
  EXPECT_EQ(Look(reg, "Change"), Value(true));
  EXPECT_EQ(Look(reg, "change"), Value(true));
  EXPECT_EQ(Look(reg, "Value"), Value(5.0)) << "other reads look as they read";
  EXPECT_EQ(Get(reg, "Change"), Value(true));
  EXPECT_EQ(Get(reg, "Change"), Value(false)) << "a read clears it";
  EXPECT_EQ(Look(reg, "Change"), Value(false));
  EXPECT_EQ(ErrorOf([&] { Look(reg, "Mask2"); }), NoSuchMember);
}

// Member names and collection names both match without regard to letter case.
TEST_F(ByName, NamesIgnoreLetterCase) {
  for (const char* name : {"RegisterLength", "REGISTERLENGTH", "registerlength", "rEgIsTeRlEnGtH"}) {
    Put(self, name, int16_t{12});
    EXPECT_EQ(Get(self, name), Value(int16_t{12})) << name;
  }
  NewRegister("R0", 0);
  EXPECT_EQ(Get(Of("REGISTERS", "R0"s), "vaLUE"), Value(0.0));
}

// Each case uses an access the class's interface does not offer. The failure is NoSuchMember, and
// its message names the class and member as "class.member".
TEST_F(ByName, MembersOutsideTheInterfaceAreNotReached) {
  NewRegister("R0", 0);
  NewCounter("F", "R0", 0, 2);
  const Object field = Of("PrgmBits", "F"s);
  struct Case {
    const Object* object;
    const char* member;
    Access access;
    const char* text;
  } cases[] = {
      {&self, "Window", Access::Get, "cPart.Window"},
      {&self, "TriggerMask", Access::Call, "cPart.TriggerMask"},
      {&self, "Shapes", Access::Put, "cPart.Shapes"},        // read only
      {&self, "Registers", Access::Put, "cPart.Registers"},  // collections are not replaced
      {&self, "ClearPLL", Access::Get, "cPart.ClearPLL"},    // a method is called, not read
      {&field, "Units", Access::Get, "cPrgmBits.Units"},     // write only
      {&field, "Reg", Access::Call, "cPrgmBits.Reg"},
      {&field, "", Access::Get, "cPrgmBits."},
  };
  for (const auto& c : cases) {
    try {
      Args args;
      if (c.access == Access::Get) Get(*c.object, c.member);
      else if (c.access == Access::Put) Put(*c.object, c.member, int16_t{1});
      else Invoke(*c.object, c.member, args);
      ADD_FAILURE() << c.text << " was reached";
    } catch (const rt::Error& e) {
      EXPECT_EQ(e.Number(), NoSuchMember) << c.text;
      EXPECT_NE(std::strstr(e.what(), c.text), nullptr) << e.what();
    }
  }
}

// An object holding an empty pointer fails with ObjectNotSet before any member lookup.
TEST_F(ByName, ObjectNotSet) {
  EXPECT_EQ(ErrorOf([] { Get(Object{std::shared_ptr<cRegister>()}, "Value"); }), rt::ObjectNotSet);
}

}  // namespace
