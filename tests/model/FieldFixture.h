/*
 * Test base that adds registers and program-bit fields to a fresh part, registering each under its
 * name, and looks them up again by name. Every register starts with a length of 48 bits.
 * AddRegister sets the mask before the value.
 */
#pragma once
// A fresh part with registers and program-bit fields made the way part building makes them.

#include <memory>
#include <string>

#include "PartFixture.h"
#include "model/cPrgmBits.h"
#include "model/cRegister.h"

class Fields : public FreshPart {
protected:
  Fields() { part.RegisterLength(48); }

  cRegister& AddRegister(const std::string& name, double value = 0, int32_t mask = 0) {
    auto r = std::make_shared<cRegister>();
    r->ID(name);
    r->Mask(mask);
    r->Value(value);
    part.Registers().Add(r, name);
    return *r;
  }

  cPrgmBits& AddField(const std::string& name, const std::string& reg, int16_t pos, int16_t len) {
    auto f = std::make_shared<cPrgmBits>();
    f->ID(name);
    f->Register(reg);
    f->Position(pos);
    f->Length(len);
    part.PrgmBits().Add(f, name);
    return *f;
  }

  cRegister& Reg(const std::string& name) { return *part.Registers()[name]; }
  cPrgmBits& Field(const std::string& name) { return *part.PrgmBits()[name]; }
};
