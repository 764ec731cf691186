// The add operations: each makes one model object, writes its defining properties through the
// object's own setters and only then adds it to its collection, so that a failing write or a
// duplicate name leaves the collections as they were. The controls that show the new objects are
// the main window's side of these operations and follow the model side when a window is set.

#include "model/cPLL.h"
#include "model/cPrgmBits.h"
#include "model/cPrgmPin.h"
#include "model/cRegister.h"
#include "part/cPart.h"

void cPart::AddProgramPin(const std::string& name, int16_t Pos) {
  auto pin = std::make_shared<cPrgmPin>();
  pin->ID(name);
  pin->Position(Pos);
  PrgmPins().Add(pin, name);
  if (window_) AddPinControls(name, Pos);
}

void cPart::AddRegister(const std::string& RegName, int32_t lMask, double v, bool bLowByte,
                        const std::string& sHighLowReg) {
  auto reg = std::make_shared<cRegister>();
  reg->ID(RegName);
  reg->Mask(lMask);
  reg->Value(v);
  reg->LowByte(bLowByte);
  reg->HighLowRegister(sHighLowReg);
  Registers().Add(reg, RegName);
  if (window_) AddRegisterRow(RegName);
}

namespace {
// The field of AddProgramBit and AddCounter alike: a check box and a counter differ only in the
// controls that show them.
std::shared_ptr<cPrgmBits> NewField(const std::string& name, const std::string& RegName, int16_t strt, int16_t l,
                                    bool disp) {
  auto field = std::make_shared<cPrgmBits>();
  field->ID(name);
  field->Register(RegName);
  field->Position(strt);
  field->Length(l);
  field->Display(disp);
  return field;
}
}  // namespace

void cPart::AddProgramBit(const std::string& name, const std::string& RegName, int16_t strt, int16_t l, bool disp,
                          const std::optional<std::string>& group) {
  PrgmBits().Add(NewField(name, RegName, strt, l, disp), name);
  if (window_ && disp) AddFieldControls(FieldControl::Bit, name, group);
}

void cPart::AddCounter(const std::string& name, const std::string& RegName, int16_t strt, int16_t l, bool disp,
                       const std::optional<std::string>& group) {
  PrgmBits().Add(NewField(name, RegName, strt, l, disp), name);
  if (window_ && disp) AddFieldControls(FieldControl::Counter, name, group);
}

void cPart::AddList(const std::string& PrgmBitName, const std::optional<std::string>& group) {
  // The window fills its drop-down list from the field's string list; without a window the look-up
  // remains, and with it the failure for a field the part lacks.
  if (window_)
    AddFieldControls(FieldControl::List, PrgmBitName, group);
  else
    PrgmBits()[PrgmBitName];
}

void cPart::AddPLL(const std::string& PLLName, const std::string& NPrgmBits, const std::string& RPrgmBits) {
  auto pll = std::make_shared<cPLL>();
  pll->ID(PLLName);
  pll->NCounter(NPrgmBits);
  pll->RCounter(RPrgmBits);
  PLLs().Add(pll, PLLName);
  if (window_) AddPLLControls(PLLName);
}

// The fraction controls belong to the PLL added last, which the part reader has just named.
void cPart::SetupPLLFraction(const std::string& PLLName, const std::string& num, const std::string& den) {
  // An integer-N PLL (no numerator) is not looked up at all.
  if (!num.empty()) {
    const auto& pll = PLLs()[PLLName];
    pll->Numerator(num);
    pll->Denominator(den);
  }
  if (window_) ShowLastPLLFraction(num, den, true);
}

void cPart::SetupFraction(const std::string& num, const std::string& den) {
  if (window_) ShowLastPLLFraction(num, den, false);
  if (num.empty()) return;
  const auto& pll = PLLs()[PLLs().Count()];
  pll->Numerator(num);
  pll->Denominator(den);
}
